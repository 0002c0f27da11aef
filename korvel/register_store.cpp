#include "korvel/register_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace korvel {

namespace {

// A copy that crashed holding the lock leaves it behind: its process id is
// checked at once, and on another machine the lock counts as stale after this.
constexpr int kStaleLockMs = 30000;
constexpr int kLockWaitMs = 10000;

// The folder's permissions alone do not tell (ACLs, read-only media,
// administrators): try to create a file there.
bool folderWritable(const QString &folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return false;
    QTemporaryFile probe(dir.filePath(kResultsFileName + QStringLiteral(".probe-XXXXXX")));
    return probe.open();
}

// A results file that is there but read-only is as good as a closed folder.
bool resultsFileWritable(const QString &folder)
{
    const QFileInfo file(QDir(folder).filePath(kResultsFileName));
    return folderWritable(folder) && (!file.exists() || !file.isFile() || RegisterStore::fileWritable(file));
}

QString freeCopyPath(const QString &folder)
{
    const QString stem = QDir(folder).filePath(
        kResultsFileName + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString path = stem;
    for (int n = 2; QFileInfo::exists(path) && n < 1000; ++n)
        path = stem + u'-' + QString::number(n);
    return path;
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// The folder a register falls back to; never a bare file name, which would
// land wherever the program was started from.
QString fallbackFolderFor(const QString &given)
{
    QString folder = given.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : given;
    return folder.isEmpty() ? QDir::homePath() : folder;
}

common::Notice writeFailure(const QString &path, const QString &reason)
{
    return {QStringLiteral("Файл результатов не записан:\n%1\nПричина: %2").arg(native(path), reason),
            kResultsFileTitle};
}

// The cause a user can act on, rather than what the write call reported last.
QString failureCause(const QString &path, const QString &reported, qint64 bytesNeeded)
{
    const QFileInfo file(path);
    const QStorageInfo volume(file.absolutePath());
    if (volume.isValid() && volume.bytesAvailable() >= 0 && volume.bytesAvailable() < bytesNeeded + 4096)
        return QStringLiteral("на диске нет места (свободно %1 КБ, нужно %2 КБ).")
            .arg(volume.bytesAvailable() / 1024)
            .arg(bytesNeeded / 1024 + 1);
    if (!folderWritable(file.absolutePath()))
        return QStringLiteral("нет прав на запись в папку %1.").arg(native(file.absolutePath()));
    if (file.exists() && !file.isFile())
        return QStringLiteral("на месте файла папка или устройство.");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("файл только для чтения.");
    return reported + u'.';
}

// The damaged file as it may be kept: a clear password of its first line
// replaced by its hash item.
QByteArray withoutClearPassword(const QByteArray &bytes, const QString &hashItem)
{
    if (hashItem.isEmpty())
        return bytes;
    qsizetype end = bytes.indexOf('\n');
    if (end < 0)
        end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\r')
        --end;
    const qsizetype comma = bytes.indexOf(',');
    if (comma < 0 || comma >= end)
        return bytes;
    return bytes.left(comma + 1) + '"' + hashItem.toLatin1() + '"' + bytes.mid(end);
}

// The file keeps the eight fields of a record; a class register's id and
// station would make the window's records differ from the file's.
RegisterChanges withoutClassFields(RegisterChanges changes)
{
    for (QList<RecordFields> *records : {&changes.added, &changes.removed, &changes.replaced}) {
        for (RecordFields &record : *records) {
            record[RecordId].clear();
            record[RecordStation].clear();
        }
    }
    return changes;
}

}  // namespace

std::function<bool(const QFileInfo &)> RegisterStore::fileWritable = [](const QFileInfo &file) {
    return file.isWritable();
};

RegisterStore::RegisterStore(const QString &programFolder, const QString &fallbackFolder, int upgradeIterations)
    : m_programFolder(programFolder), m_fallbackFolder(fallbackFolder), m_folder(programFolder),
      m_upgradeIterations(upgradeIterations)
{
    if (!resultsFileWritable(programFolder)) {
        m_usesFallback = true;
        m_folder = fallbackFolderFor(fallbackFolder);
    }
}

QString RegisterStore::filePath() const { return QDir(m_folder).filePath(kResultsFileName); }

QString RegisterStore::location() const { return native(filePath()); }

QString RegisterStore::storedRecordsPlace() const
{
    // In the fallback folder nothing may be written yet: the records are
    // still where the register was read from.
    for (const QString &path : {filePath(), QDir(m_programFolder).filePath(kResultsFileName)})
        if (QFileInfo(path).isFile())
            return native(path);
    return QString();
}

QStringList RegisterStore::notes() const
{
    if (!m_usesFallback)
        return {};
    if (!m_movedBecause.isEmpty())
        return {QStringLiteral("Запись в папку итогов не удалась, итоги хранятся в %1. Причина: %2")
                    .arg(location(), m_movedBecause)};
    return {
        QStringLiteral("Папка программы или файл ITOG в ней закрыты для записи, итоги хранятся в %1").arg(location())};
}

QString RegisterStore::upgradedPassword(const QString &item)
{
    if (passwordItemKind(item) != PasswordItemKind::Plain)
        return item;
    if (item != m_lastPlain) {
        m_lastPlain = item;
        m_lastPlainHash = hashPasswordItem(item, m_upgradeIterations);
    }
    return m_lastPlainHash;
}

RegisterLoad RegisterStore::load()
{
    RegisterLoad result;
    QString path = filePath();
    if (m_usesFallback && !QFileInfo::exists(path))
        path = QDir(m_programFolder).filePath(kResultsFileName);
    if (!QFileInfo::exists(path)) {
        // A new register: its first password is chosen without an alarm.
        result.data.passwordItem = kNoPasswordYetItem;
        m_lastData = result.data;
        return result;
    }

    result.found = true;
    QFile file(path);
    const bool isFile = QFileInfo(path).isFile();
    if (!isFile || !file.open(QIODevice::ReadOnly)) {
        result.problems << QStringLiteral("Файл %1 не прочитан: %2.")
                               .arg(native(path), isFile ? file.errorString() : QStringLiteral("на его месте не файл"));
        m_moveAsidePending = path == filePath();
        return result;
    }

    // Read whole, or, past the limit, only shown: writing back a part would
    // lose the rest.
    const bool tooLarge = file.size() > m_readLimit;
    QByteArray bytes = file.read(std::min(file.size(), m_readLimit));
    if (tooLarge) {
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
        m_readOnlyReason = QStringLiteral("Файл %1 больше %2 МБ: показано только начало, журнал открыт только для "
                                          "чтения, новые записи в него не вносятся.")
                               .arg(native(path))
                               .arg(m_readLimit >> 20);
        result.readOnlyReason = m_readOnlyReason;
    }

    ParsedRegister parsed = parseRegister(bytes);
    result.problems = std::move(parsed.problems);
    result.data = std::move(parsed.data);
    m_encoding = result.data.encoding;

    const PasswordItemKind kind = passwordItemKind(result.data.passwordItem);
    if (kind == PasswordItemKind::Damaged) {
        result.problems << QStringLiteral("Пароль в файле повреждён.");
        result.data.passwordItem.clear();
    }
    const QString clearPassword = kind == PasswordItemKind::Plain ? result.data.passwordItem : QString();
    result.data.passwordItem = upgradedPassword(result.data.passwordItem);
    result.passwordUpgraded = !clearPassword.isEmpty();

    // A register read from the program's folder is carried into the fallback one.
    m_lastData = result.data;
    if (path == filePath() && !tooLarge) {
        m_lastBytes = bytes;
        if (!result.problems.isEmpty() && !bytes.trimmed().isEmpty())
            m_pendingCopy = withoutClearPassword(bytes, clearPassword.isEmpty() ? QString() : result.data.passwordItem);
    }
    return result;
}

// A copy of a damaged file beside it, created readable by its owner only.
common::Refusal RegisterStore::keepDamagedCopy(const QByteArray &bytes, const QString &clearHash)
{
    const QString copyPath = freeCopyPath(m_folder);
    const QByteArray kept = withoutClearPassword(bytes, clearHash);
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        copy.write(kept) != kept.size() || !copy.flush()) {
        const QString reason = failureCause(copyPath, copy.errorString(), kept.size());
        copy.remove();
        return writeFailure(copyPath, QStringLiteral("копия повреждённого файла не сохранена: ") + reason);
    }
    m_damagedCopyPath = copyPath;
    return std::nullopt;
}

// A file or folder in the file's place that cannot be read is moved aside whole.
common::Refusal RegisterStore::moveAside(const QString &path)
{
    const QString copyPath = freeCopyPath(m_folder);
    if (!QFile::rename(path, copyPath))
        return writeFailure(copyPath, QStringLiteral("не удалось отложить нечитаемый файл %1.").arg(native(path)));
    QFile::setPermissions(copyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_damagedCopyPath = copyPath;
    return std::nullopt;
}

// What the file holds now: this copy's last view when nobody changed it.
RegisterStore::Stored RegisterStore::readForMerge()
{
    Stored stored;
    stored.data.encoding = m_encoding;
    const QString path = filePath();
    if (m_moveAsidePending) {
        if (QFileInfo::exists(path))
            stored.failure = moveAside(path);
        m_moveAsidePending = stored.failure.has_value();
        return stored;
    }
    // Copies never remove the file; one that vanished keeps what this copy saw.
    if (!QFileInfo::exists(path)) {
        stored.data = m_lastData;
        return stored;
    }
    if (!QFileInfo(path).isFile()) {
        stored.failure = writeFailure(path, QStringLiteral("на месте файла папка или устройство."));
        return stored;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        stored.failure = writeFailure(path,
                                      QStringLiteral("файл не прочитан перед записью: %1.").arg(file.errorString()));
        return stored;
    }
    if (file.size() > m_readLimit) {
        stored.failure = writeFailure(path, QStringLiteral("файл вырос больше %1 МБ.").arg(m_readLimit >> 20));
        return stored;
    }
    const QByteArray bytes = file.readAll();
    if (!m_pendingCopy.isEmpty()) {
        // The damaged file read at start-up is kept before it is replaced.
        if (bytes == m_lastBytes) {
            stored.failure = keepDamagedCopy(m_pendingCopy, QString());
            if (stored.failure)
                return stored;
        }
        m_pendingCopy.clear();
    }
    if (bytes == m_lastBytes) {
        stored.data = m_lastData;
        return stored;
    }
    ParsedRegister parsed = parseRegister(bytes);
    const PasswordItemKind kind = passwordItemKind(parsed.data.passwordItem);
    if (kind == PasswordItemKind::Damaged)
        parsed.data.passwordItem.clear();
    parsed.data.passwordItem = upgradedPassword(parsed.data.passwordItem);
    if (!parsed.problems.isEmpty() && !bytes.trimmed().isEmpty()) {
        stored.failure = keepDamagedCopy(bytes, kind == PasswordItemKind::Plain ? parsed.data.passwordItem : QString());
        if (stored.failure)
            return stored;
    }
    stored.data = std::move(parsed.data);
    return stored;
}

common::Refusal RegisterStore::writeFile(const QByteArray &bytes)
{
    const QString path = filePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(path, failureCause(path, file.errorString(), bytes.size()));
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // Taken before cancelling, which would replace it with "cancelled".
        const QString reason = failureCause(path, file.errorString(), bytes.size());
        file.cancelWriting();
        return writeFailure(path, reason);
    }
    return std::nullopt;
}

// A write that fails for any reason moves the register to the user's data
// folder, as a folder closed at the start does: the register as this copy
// last saw it and the changes go there, and nothing is lost.
RegisterSave RegisterStore::saveMerged(const RegisterChanges &changes)
{
    if (!m_readOnlyReason.isEmpty() && !m_usesFallback) {
        // Too large to load whole: the big file stays as it is, new records
        // go to a register of their own in the data folder.
        m_lastData.records.clear();
        moveToFallback(m_readOnlyReason);
    }
    RegisterSave result = saveHere(changes);
    if (result.failure && !m_usesFallback) {
        // Where this copy stands, to come back to when the fallback fails too:
        // the next save then tries the usual folder first again.
        const QString folder = m_folder;
        const QByteArray lastBytes = m_lastBytes, pendingCopy = m_pendingCopy;
        const bool moveAsidePending = m_moveAsidePending;
        const common::Notice first = *result.failure;
        moveToFallback(first.text);
        result = saveHere(changes);
        if (result.failure) {
            result.failure = common::Notice{first.text + QStringLiteral("\n\nЗапасная папка тоже недоступна.\n") +
                                                result.failure->text,
                                            first.title};
            m_folder = folder;
            m_usesFallback = false;
            m_movedBecause.clear();
            m_lastBytes = lastBytes;
            m_pendingCopy = pendingCopy;
            m_moveAsidePending = moveAsidePending;
        }
    }
    return result;
}

void RegisterStore::moveToFallback(const QString &why)
{
    m_movedBecause = why;
    m_usesFallback = true;
    m_folder = fallbackFolderFor(m_fallbackFolder);
    m_lastBytes.clear();
    m_pendingCopy.clear();
    m_moveAsidePending = false;
}

RegisterSave RegisterStore::saveHere(const RegisterChanges &changes)
{
    RegisterSave result;
    // What the save will write: the file as it is and the new lines.
    const qint64 needed = QFileInfo(filePath()).size() + 128 * (changes.added.size() + 1);
    if (!QDir().mkpath(m_folder)) {
        result.failure = writeFailure(filePath(), failureCause(filePath(), QStringLiteral("папка не создана"), needed));
        return result;
    }
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) {
        result.failure = lock.error() == QLockFile::LockFailedError
                             ? writeFailure(filePath(), QStringLiteral("файл занят другой копией программы."))
                             : writeFailure(filePath(), failureCause(filePath() + QStringLiteral(".lock"),
                                                                     QStringLiteral("блокировка не создана"), needed));
        return result;
    }

    Stored stored = readForMerge();
    if (stored.failure) {
        result.failure = std::move(stored.failure);
        return result;
    }
    RegisterData merged = mergeChanges(std::move(stored.data), withoutClassFields(changes));
    FileEncoding written = merged.encoding;
    const QByteArray bytes = serializeRegister(merged, &written);
    merged.encoding = written;
    if (common::Refusal failure = writeFile(bytes)) {
        result.failure = std::move(failure);
        return result;
    }
    m_encoding = written;
    m_lastBytes = bytes;
    m_lastData = merged;
    result.stored = std::move(merged);
    return result;
}

void takeRegister(State &state, const RegisterData &data)
{
    const auto &records = data.records;
    // "Пуск !" of a control run counted a row for the record it will insert
    // at its disturbance.
    const bool rowReserved = state.run.active && state.run.mode == TrainerMode::Control &&
                             state.run.phase == RunPhase::Begin;
    state.records.count = int(records.size()) + (rowReserved ? 1 : 0);
    state.records.table.assign(std::max<std::size_t>(101, std::size_t(state.records.count) + 2), RecordFields{});
    state.records.table[0][0] = QString::number(records.size());
    state.records.table[0][1] = data.passwordItem;
    for (qsizetype i = 0; i < records.size(); ++i)
        state.records.table[std::size_t(i) + 1] = records[i];
    state.records.instructorPassword = data.passwordItem;
}

RegisterLoad PickUpSave(State &state, RegisterBackend &backend)
{
    RegisterLoad load = backend.load();
    takeRegister(state, load.data);
    return load;
}

}  // namespace korvel
