#include "korvel/register_store.h"

#include "korvel/password.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace korvel {

namespace {

// A results file is a few kilobytes; anything far larger is not one, and
// reading it whole could exhaust memory.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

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

QString freeCopyPath(const QString &folder)
{
    const QString stem = QDir(folder).filePath(kResultsFileName + QStringLiteral(".damaged-") +
                                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString path = stem;
    for (int n = 2; QFileInfo::exists(path) && n < 1000; ++n)
        path = stem + u'-' + QString::number(n);
    return path;
}

QString writeFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Файл результатов не записан:\n%1\n%2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

RegisterStore::RegisterStore(const QString &programFolder, const QString &fallbackFolder)
    : m_programFolder(programFolder), m_folder(programFolder)
{
    if (!folderWritable(programFolder)) {
        m_usesFallback = true;
        m_folder = fallbackFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                            : fallbackFolder;
        // Never a bare file name, which would land wherever the program was started from.
        if (m_folder.isEmpty())
            m_folder = QDir::homePath();
    }
}

QString RegisterStore::filePath() const
{
    return QDir(m_folder).filePath(kResultsFileName);
}

RegisterLoad RegisterStore::load(int upgradeIterations)
{
    RegisterLoad result;
    QString path = filePath();
    if (m_usesFallback && !QFileInfo::exists(path))
        path = QDir(m_programFolder).filePath(kResultsFileName);
    if (!QFileInfo::exists(path))
        return result;

    result.fileFound = true;
    result.readPath = path;
    QFile file(path);
    const bool isFile = QFileInfo(path).isFile();
    if (!isFile || !file.open(QIODevice::ReadOnly)) {
        result.problems << QStringLiteral("Файл %1 не прочитан: %2.")
                               .arg(QDir::toNativeSeparators(path),
                                    isFile ? file.errorString() : QStringLiteral("на его месте не файл"));
        if (path == filePath()) {
            m_unreadablePath = path;
            m_copyPending = true;
        }
        return result;
    }
    const bool truncated = file.size() > kMaxFileBytes;
    const QByteArray bytes = file.read(std::min(file.size(), kMaxFileBytes));

    ParsedRegister parsed = parseRegister(bytes);
    result.data = std::move(parsed.data);
    m_encoding = result.data.encoding;
    result.problems = std::move(parsed.problems);
    if (truncated)
        result.problems << QStringLiteral("Файл длиннее %1 МБ: прочитано только начало.").arg(kMaxFileBytes >> 20);

    switch (passwordItemKind(result.data.passwordItem)) {
    case PasswordItemKind::Plain:
        result.data.passwordItem = upgradedPasswordItem(result.data.passwordItem, upgradeIterations);
        break;
    case PasswordItemKind::Damaged:
        result.problems << QStringLiteral("Пароль в файле повреждён: задайте новый пароль при входе «Тренер».");
        result.data.passwordItem.clear();
        break;
    case PasswordItemKind::None:
    case PasswordItemKind::Hash:
        break;
    }

    if (!result.problems.isEmpty() && !bytes.trimmed().isEmpty()) {
        m_damagedBytes = bytes;
        m_copyPending = true;
        if (truncated)
            m_unreadablePath = path == filePath() ? path : QString();
    }
    return result;
}

QString RegisterStore::keepDamagedCopy()
{
    const QString copyPath = freeCopyPath(m_folder);
    // A file too large or unreadable is moved aside whole rather than copied.
    if (!m_unreadablePath.isEmpty()) {
        if (!QFile::rename(m_unreadablePath, copyPath))
            return writeFailure(copyPath, QStringLiteral("не удалось отложить копию повреждённого файла."));
    } else {
        QSaveFile copy(copyPath);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(m_damagedBytes) != m_damagedBytes.size() || !copy.commit())
            return writeFailure(copyPath, copy.errorString());
    }
    m_damagedCopyPath = copyPath;
    m_copyPending = false;
    return QString();
}

QString RegisterStore::save(const RegisterData &data)
{
    if (!QDir().mkpath(m_folder))
        return writeFailure(filePath(), QStringLiteral("папка не создана."));
    if (m_copyPending) {
        if (QString failure = keepDamagedCopy(); !failure.isEmpty())
            return failure;
    }
    const QByteArray bytes = serializeRegister(data);
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(filePath(), file.errorString());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return writeFailure(filePath(), file.errorString());
    }
    if (!file.commit())
        return writeFailure(filePath(), file.errorString());
    return QString();
}

RegisterLoad PickUpSave(State &state, RegisterStore &store, int upgradeIterations)
{
    RegisterLoad load = store.load(upgradeIterations);
    const auto &records = load.data.records;
    state.registerCount = int(records.size());
    state.registerTable.assign(std::max<std::size_t>(101, std::size_t(records.size()) + 2), RecordFields{});
    state.registerTable[0][0] = QString::number(records.size());
    state.registerTable[0][1] = load.data.passwordItem;
    for (qsizetype i = 0; i < records.size(); ++i)
        state.registerTable[std::size_t(i) + 1] = records[i];
    state.instructorPassword = load.data.passwordItem;
    return load;
}

QString GoSave(const State &state, RegisterStore &store)
{
    RegisterData data;
    data.encoding = store.encoding();
    data.passwordItem = state.instructorPassword;
    const int last = std::min(state.registerCount, int(state.registerTable.size()) - 1);
    for (int i = 1; i <= last; ++i)
        data.records.append(state.registerTable[std::size_t(i)]);
    return store.save(data);
}

}  // namespace korvel
