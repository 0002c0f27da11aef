/*
 * Exercises RegisterStore against real files in a fresh temporary folder per test. The store is
 * built from a program folder, a fallback folder and a hash iteration count. A test loads it,
 * through load() or PickUpSave, and then calls saveMerged with a RegisterChanges. The merge
 * rewrites the file on disk from what is stored there, adding or removing only this copy's records
 * and optionally replacing the password item. The cases cover clear-text, Windows-1251, damaged
 * and oversized files, writes that fail and move to the fallback folder, two stores writing at
 * once, and mergeChanges on its own.
 */
#include "korvel/cp1251.h"
#include "korvel/password.h"
#include "korvel/register_store.h"
#include "refusal_checks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace korvel;

// Passed as the third RegisterStore argument everywhere, and it shows up in every written hash
// item, which the checks below expect to start with pbkdf2-sha256$20$.
constexpr int kQuickIterations = 20;  // enough to exercise the hash, quick under the sanitizers

// An unopenable file reads as an empty array, so a missing file fails the byte comparisons instead
// of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns from this helper only, so the calling test carries on after
// a failed open.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A header of record count 2 and a clear-text password, followed by two records of eight quoted
// fields each, with CRLF line ends and UTF-8 bytes.
const QByteArray
    kPlainFile("2,\"учитель\"\r\n"
               "\"14.12.2026\",\"10:15:00\",\"Сидоров С.С.\",\"ХТ-22\",\"4\",\"8\",\"0:05:10\",\"-\"\r\n"
               "\"13.12.2026\",\"9:05:30\",\"Петров П.П.\",\"ХТ-21\",\"0\",\"2\",\"0:01:00\",\"Отказ\"\r\n");

// Every test gets its own QTemporaryDir, which is removed with its contents afterwards, so files
// from one test never reach another.
class RegisterStoreTest : public testing::Test {
protected:
    // What "ВЫХОД" of the older program did: the whole register as this copy holds it.
    static common::Refusal saveAll(RegisterStore &store, const State &state)
    {
        // Only the password item is set, with no records added or removed, so saveMerged rewrites
        // the records already on disk and replaces the password item with the state's one.
        RegisterChanges changes;
        changes.passwordItem = state.records.instructorPassword;
        return store.saveMerged(changes).failure;
    }
    QString itog() const { return dir.filePath(QStringLiteral("ITOG")); }
    // Directories are listed too, so a leftover temporary file, a damaged copy or a folder taking
    // ITOG's place all show up.
    QStringList filesInFolder() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

TEST_F(RegisterStoreTest, MissingFileGivesAnEmptyRegisterWithoutPassword)
{
    // An empty fallback folder string, which none of these loads needs.
    RegisterStore store(dir.path(), QString(), kQuickIterations);
    const RegisterLoad load = store.load();
    EXPECT_FALSE(load.found);
    EXPECT_TRUE(load.problems.isEmpty());
    EXPECT_TRUE(load.data.records.isEmpty());
    // A new register: no password chosen yet, not a password removed.
    EXPECT_EQ(passwordItemKind(load.data.passwordItem), PasswordItemKind::NotYet);
    EXPECT_FALSE(store.usesFallbackFolder());
}

TEST_F(RegisterStoreTest, ClearPasswordOfAnOlderFileIsAcceptedAndWrittenBackHashed)
{
    writeAll(itog(), kPlainFile);
    RegisterStore store(dir.path(), QString(), kQuickIterations);
    State state;
    // PickUpSave loads into the state and returns the load; the password already sits hashed in
    // the state, although the file on disk stays clear text until the first save.
    const RegisterLoad load = PickUpSave(state, store);
    EXPECT_TRUE(load.problems.isEmpty());
    EXPECT_EQ(state.records.count, 2);
    EXPECT_EQ(passwordItemKind(state.records.instructorPassword), PasswordItemKind::Hash);
    EXPECT_TRUE(passwordMatches(state.records.instructorPassword, QStringLiteral("учитель")));

    ASSERT_EQ(saveAll(store, state), std::nullopt);
    const QByteArray written = readAll(itog());
    EXPECT_FALSE(written.contains("учитель"));
    // The count 2 is kept, and the iteration count in the hash item is the 20 from
    // kQuickIterations.
    EXPECT_TRUE(written.startsWith("2,\"pbkdf2-sha256$20$"));
    // The records are written back unchanged.
    EXPECT_EQ(written.mid(written.indexOf("\r\n") + 2), kPlainFile.mid(kPlainFile.indexOf("\r\n") + 2));
    // Nothing but the file itself is left in the folder (the temporary file was renamed).
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("ITOG")});
}

TEST_F(RegisterStoreTest, Windows1251FileIsWrittenBackInWindows1251)
{
    // kPlainFile holds UTF-8 bytes; decoding them and re-encoding gives the same text in
    // Windows-1251. encode returns an optional that is dereferenced here.
    const QString text = QString::fromUtf8(kPlainFile);
    writeAll(itog(), *cp1251::encode(text));
    RegisterStore store(dir.path(), QString(), kQuickIterations);
    State state;
    PickUpSave(state, store);
    // Row 0 is the header, so row 1 is the first record, and its column 3 holds the name.
    EXPECT_EQ(state.records.table[1][3], QStringLiteral("Сидоров С.С."));
    ASSERT_EQ(saveAll(store, state), std::nullopt);
    const QByteArray written = readAll(itog());
    // Only the records after the first line are compared, because the header's password item
    // changes on save.
    const QByteArray records = *cp1251::encode(text.mid(text.indexOf(u'\n') + 1));
    EXPECT_TRUE(written.endsWith(records));
}

TEST_F(RegisterStoreTest, DamagedFileIsCopiedAsReadBeforeTheFirstWriteOnly)
{
    // The header claims 7 records, but only two record lines follow, and neither parses as a full
    // record.
    const QByteArray damaged = "7,\"учитель\"\r\n\"14.12.2026\",\"10:15:00\",\"Сидоров\x01\r\n\xFF\xFE junk\r\n";
    writeAll(itog(), damaged);
    RegisterStore store(dir.path(), QString(), kQuickIterations);
    State state;
    const RegisterLoad load = PickUpSave(state, store);
    EXPECT_FALSE(load.problems.isEmpty());
    // Both record lines are kept, however little of them could be read.
    EXPECT_EQ(state.records.count, 2);

    ASSERT_EQ(saveAll(store, state), std::nullopt);
    // A copy path exists only once a save has been made.
    ASSERT_FALSE(store.damagedCopyPath().isEmpty());
    // The copy is the file as read, its clear password replaced by the hash.
    const QByteArray copy = readAll(store.damagedCopyPath());
    EXPECT_FALSE(copy.contains("учитель"));
    EXPECT_TRUE(copy.startsWith("7,\"pbkdf2-sha256$20$"));
    EXPECT_TRUE(
        passwordMatches(QString::fromLatin1(copy.mid(3, copy.indexOf("\"\r\n") - 3)), QStringLiteral("учитель")));
    // From the first CRLF onward the copy matches the damaged file byte for byte, unreadable bytes
    // included.
    EXPECT_EQ(copy.mid(copy.indexOf("\r\n")), damaged.mid(damaged.indexOf("\r\n")));
    // Readable by its owner only.
    EXPECT_FALSE(
        QFile::permissions(store.damagedCopyPath()).testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The copy is placed in the same folder as ITOG.
    EXPECT_EQ(QFileInfo(store.damagedCopyPath()).absolutePath(), QFileInfo(itog()).absolutePath());

    ASSERT_EQ(saveAll(store, state), std::nullopt);
    // The second save makes no new copy, so only ITOG and the first copy remain.
    EXPECT_EQ(filesInFolder().size(), 2);  // ITOG and one copy
}

TEST_F(RegisterStoreTest, DamagedPasswordItemIsReportedAndDropped)
{
    // A count of 0 with a password item shaped like a stored hash that the store does not accept.
    writeAll(itog(), "0,\"pbkdf2-sha256$0$c2FsdA==$AAAA\"\r\n");
    RegisterStore store(dir.path(), QString(), kQuickIterations);
    const RegisterLoad load = store.load();
    EXPECT_TRUE(load.data.passwordItem.isEmpty());
    // The problems are joined with spaces and then searched for the password field's name.
    EXPECT_TRUE(load.problems.join(u' ').contains(QStringLiteral("Пароль")));
}

TEST_F(RegisterStoreTest, FailedWriteMovesTheRegisterToTheFallbackFolder)
{
    writeAll(itog(), kPlainFile);
    // Two levels below the temporary folder, and neither level exists yet.
    const QString fallback = dir.filePath(QStringLiteral("appdata/korvel"));
    RegisterStore store(dir.path(), fallback, kQuickIterations);
    State state;
    PickUpSave(state, store);
    // Something takes the file's place between start-up and exit.
    ASSERT_TRUE(QFile::remove(itog()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ITOG")));
    // The save still succeeds, because it goes to the fallback folder.
    ASSERT_EQ(saveAll(store, state), std::nullopt);
    EXPECT_TRUE(store.usesFallbackFolder());
    EXPECT_TRUE(readAll(QDir(fallback).filePath(QStringLiteral("ITOG"))).contains("Петров П.П."));
    // The notes name the fallback path in native separators, together with the word for a folder.
    const QString note = store.notes().join(u'\n');
    EXPECT_TRUE(note.contains(QDir::toNativeSeparators(fallback)) && note.contains(QStringLiteral("папка")))
        << note.toStdString();
}

TEST_F(RegisterStoreTest, WriteFailureWithNowhereToGoNamesThePathAndLeavesNoTemporaryFile)
{
    writeAll(itog(), kPlainFile);
    const QString fallback = dir.filePath(QStringLiteral("appdata"));
    // A plain file at the fallback path stops the folder from being created there.
    writeAll(fallback, "x");  // the fallback folder cannot be made either
    RegisterStore store(dir.path(), fallback, kQuickIterations);
    State state;
    PickUpSave(state, store);
    ASSERT_TRUE(QFile::remove(itog()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ITOG")));
    // Both places were tried, and the refusal text names each of them.
    const QString failure = korvel_test::textOf(saveAll(store, state));
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(itog())) &&
                failure.contains(QDir::toNativeSeparators(fallback)))
        << failure.toStdString();
    // Only the blocking file and directory are present, and no temporary file is left behind.
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("appdata"), QStringLiteral("ITOG")}));
    EXPECT_FALSE(store.usesFallbackFolder());  // the next save tries the usual folder first
}

TEST_F(RegisterStoreTest, UnwritableProgramFolderFallsBackToTheGivenFolder)
{
    // A program "folder" that is a plain file cannot take a results file.
    const QString notAFolder = dir.filePath(QStringLiteral("program"));
    // A program folder that is really a plain file.
    writeAll(notAFolder, "x");
    const QString fallback = dir.filePath(QStringLiteral("appdata/korvel"));
    RegisterStore store(notAFolder, fallback, kQuickIterations);
    // The fallback is chosen when the store is constructed, before any load.
    EXPECT_TRUE(store.usesFallbackFolder());
    EXPECT_EQ(store.filePath(), QDir(fallback).filePath(QStringLiteral("ITOG")));
    State state;
    PickUpSave(state, store);
    ASSERT_EQ(saveAll(store, state), std::nullopt);  // the folder is created on the way
    // An empty register is written as count 0, followed by the not-yet password item and no record
    // lines.
    EXPECT_EQ(readAll(store.filePath()), "0,\"" + kNoPasswordYetItem.toLatin1() + "\"\r\n");
}

TEST_F(RegisterStoreTest, FolderOccupiedByADirectoryNamedLikeTheFileIsMovedAsideNotLost)
{
    // A directory with content of its own stands where the file should be.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ITOG/inside")));
    RegisterStore store(dir.path(), QString(), kQuickIterations);
    State state;
    const RegisterLoad load = PickUpSave(state, store);
    // A directory in ITOG's place counts as found but damaged.
    EXPECT_TRUE(load.found);
    EXPECT_FALSE(load.problems.isEmpty());
    ASSERT_EQ(saveAll(store, state), std::nullopt);
    EXPECT_TRUE(QFileInfo(itog()).isFile());
    // The old directory was moved to the damaged-copy path, and its subfolder came with it.
    EXPECT_TRUE(QFileInfo(store.damagedCopyPath() + QStringLiteral("/inside")).isDir());
}

// Only the date and the name are set; every other field keeps its RecordFields default.
RecordFields recordNamed(const QString &name)
{
    RecordFields r;
    r[RecordDate] = QStringLiteral("13.12.2026");
    r[RecordName] = name;
    return r;
}

TEST_F(RegisterStoreTest, RegisterPastTheReadLimitIsOpenedReadOnlyAndNeverWrittenShorter)
{
    RegisterData big;
    for (int i = 0; i < 50; ++i)
        big.records << recordNamed(QStringLiteral("Студент %1").arg(i));
    // Fifty records serialized in the same format the store reads.
    const QByteArray bytes = serializeRegister(big);
    writeAll(itog(), bytes);
    const QString fallback = dir.filePath(QStringLiteral("appdata"));
    RegisterStore store(dir.path(), fallback, kQuickIterations);
    // Half the byte count, so that only part of the file can be read.
    store.setReadLimit(bytes.size() / 2);
    const RegisterLoad load = store.load();
    EXPECT_FALSE(load.readOnlyReason.isEmpty());
    EXPECT_TRUE(load.readOnlyReason.contains(QDir::toNativeSeparators(itog())));
    EXPECT_GT(load.data.records.size(), 0);
    // Some records are read, but fewer than the 50 in the file.
    EXPECT_LT(load.data.records.size(), 50);

    // A new record is never refused: it goes to a register of its own in the
    // fallback folder, and the large file is left as it is.
    RegisterChanges change;
    change.added << recordNamed(QStringLiteral("Новый"));
    EXPECT_EQ(store.saveMerged(change).failure, std::nullopt);
    // The oversized file is left byte for byte as it was.
    EXPECT_EQ(readAll(itog()), bytes);
    const QByteArray moved = readAll(QDir(fallback).filePath(QStringLiteral("ITOG")));
    // The new register counts only the one new record.
    EXPECT_TRUE(moved.startsWith("1,")) << moved.toStdString();
    EXPECT_TRUE(moved.contains("Новый"));
    EXPECT_TRUE(store.notes().join(u'\n').contains(QDir::toNativeSeparators(fallback)));
}

TEST_F(RegisterStoreTest, TwoCopiesWritingAtOnceKeepEveryRecordOnce)
{
    // Each thread uses its own store on the same folder, and every save reads and merges what the
    // other thread wrote. Without that, additions would overwrite each other and fewer than 60
    // records would remain.
    constexpr int kEach = 30;
    const auto copy = [this](const QString &who) {
        RegisterStore store(dir.path(), QString(), kQuickIterations);
        store.load();
        for (int i = 0; i < kEach; ++i) {
            RegisterChanges change;
            change.added << recordNamed(QStringLiteral("%1 %2").arg(who).arg(i));
            EXPECT_EQ(store.saveMerged(change).failure, std::nullopt);
        }
    };
    std::thread first(copy, QStringLiteral("Первый"));
    std::thread second(copy, QStringLiteral("Второй"));
    first.join();
    second.join();

    RegisterStore reader(dir.path(), QString(), kQuickIterations);
    const RegisterLoad load = reader.load();
    EXPECT_TRUE(load.problems.isEmpty());
    QStringList names;
    for (const RecordFields &r : load.data.records)
        names << r[RecordName];
    // There are 60 names, and still 60 once duplicates are dropped, so no record was lost or
    // written twice.
    EXPECT_EQ(names.size(), 2 * kEach);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 2 * kEach);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("ITOG")});  // the lock is gone too
}

// Record names before the merge, names added and removed by this copy, the expected result, and a
// label printed on failure.
struct MergeCase {
    const char *what;
    QStringList stored;
    QStringList added;
    QStringList removed;
    QStringList result;
};

const MergeCase kMergeCases[] = {
    {"added go on top, newest first", {"Б", "В"}, {"А2", "А1"}, {}, {"А2", "А1", "Б", "В"}},
    {"removed by content, wherever it moved", {"Н", "А", "Б"}, {}, {"А"}, {"Н", "Б"}},
    {"one removal takes one of two equal records", {"А", "А", "Б"}, {}, {"А"}, {"А", "Б"}},
    {"already removed by the other copy", {"Б"}, {}, {"А"}, {"Б"}},
    {"clearing takes only the records this copy saw", {"Новый", "А", "Б"}, {}, {"А", "Б"}, {"Новый"}},
};

class RegisterMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(RegisterMerge, AppliesOnlyThisCopysChanges)
{
    // Builds records that differ only by name, so the merge compares and removes them by their
    // content.
    const auto records = [](const QStringList &names) {
        QList<RecordFields> list;
        for (const QString &name : names)
            list << recordNamed(name);
        return list;
    };
    RegisterData stored;
    stored.records = records(GetParam().stored);
    stored.passwordItem = QStringLiteral("stored");
    // No password item is set here, so the stored one must pass through unchanged.
    RegisterChanges changes{records(GetParam().added), records(GetParam().removed), std::nullopt, {}};
    const RegisterData merged = mergeChanges(stored, changes);
    QStringList names;
    for (const RecordFields &r : merged.records)
        names << r[RecordName];
    EXPECT_EQ(names, GetParam().result) << GetParam().what;
    EXPECT_EQ(merged.passwordItem, QStringLiteral("stored"));
    // A password item that is set replaces the stored one, while the records merge in the same
    // way.
    changes.passwordItem = QStringLiteral("new");
    EXPECT_EQ(mergeChanges(stored, changes).passwordItem, QStringLiteral("new"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RegisterMerge, testing::ValuesIn(kMergeCases));

}  // namespace
