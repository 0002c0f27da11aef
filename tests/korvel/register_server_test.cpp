/*
 * Tests the shared class register held on a database server, run through the ClassRegister
 * fixture, which gives logins, their addresses, raw SQL that returns a SQLSTATE, row counts, a
 * queue folder and a server cluster that can be stopped. The schema tests call SQL directly to
 * check versioning, what each role may do and which records the server accepts. The server tests
 * drive RegisterServer objects, one per station, through load and saveMerged, with RegisterChanges
 * holding added records, removed records, an optional new password item and records being
 * replaced, in that order. Further tests cover the local queue file and twenty writer processes
 * storing at once.
 */
#include "class_register_fixture.h"

#include "korvel/password.h"
#include "korvel/record_id.h"
#include "korvel/register.h"
#include "korvel/register_queue.h"
#include "korvel/register_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

namespace {

using korvel::RecordFields;
using korvel::RegisterChanges;
using korvel::RegisterServer;

// Every field holds a value the server accepts; a nonzero madeMs makes the id from that time so
// tests can fix the order of records, while zero takes a fresh id from the default.
RecordFields record(const QString &name, const QString &station, qint64 madeMs = 0)
{
    RecordFields r;
    r[korvel::RecordDate] = QStringLiteral("13.12.2026");
    r[korvel::RecordTime] = QStringLiteral("9:05:30");
    r[korvel::RecordName] = name;
    r[korvel::RecordGroup] = QStringLiteral("ХТ-21");
    r[korvel::RecordGrade] = QStringLiteral("5");
    r[korvel::RecordAttempts] = QStringLiteral("2");
    r[korvel::RecordElapsed] = QStringLiteral("0.01.00");
    r[korvel::RecordNote] = QStringLiteral("-");
    r[korvel::RecordStation] = station;
    r[korvel::RecordId] = madeMs ? korvel::newRecordId(madeMs) : korvel::newRecordId();
    return r;
}

// Only the added list is filled: no removals, no password change and no replaced records.
RegisterChanges adding(const QList<RecordFields> &records) { return RegisterChanges{records, {}, std::nullopt, {}}; }

// Joining name and station lets one comparison check both the order and which station each record
// came from.
QStringList names(const QList<RecordFields> &records)
{
    QStringList out;
    for (const RecordFields &r : records)
        out << r[korvel::RecordName] + u'@' + r[korvel::RecordStation];
    return out;
}

class ClassRegisterSchema : public korvel_test::ClassRegister {};

TEST_F(ClassRegisterSchema, IsVersionedAndASecondInitChangesNothing)
{
    // The schema's highest recorded version must equal the one this program builds.
    EXPECT_EQ(count(QStringLiteral("SELECT max(version) FROM korvel.schema_version")), korvel::registerSchemaVersion());
    const korvel::SchemaInit again = korvel::initRegisterSchema(addressOf("postgres"), QString());
    EXPECT_EQ(again.failure, std::nullopt);
    EXPECT_TRUE(again.report.contains(QStringLiteral("уже версии"))) << again.report.toStdString();
    // Table rows equal the version number, so the second init added no row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.schema_version")), korvel::registerSchemaVersion());

    // A register made by a newer program is left alone.
    ASSERT_EQ(sqlState("postgres", QStringLiteral("INSERT INTO korvel.schema_version (version) VALUES (?)"),
                       {korvel::registerSchemaVersion() + 1}),
              QString());
    // The extra row makes the stored schema one version ahead of the program, so init must refuse
    // to touch it.
    const korvel::SchemaInit newer = korvel::initRegisterSchema(addressOf("postgres"), QString());
    const QString refused = korvel_test::textOf(newer.failure);
    EXPECT_TRUE(refused.contains(QStringLiteral("новее"))) << refused.toStdString();
    // A station built on the same register reports it unavailable on load, with the same
    // newer-version wording.
    RegisterServer station(addressOf("trainee1"), queueFolder.path());
    EXPECT_TRUE(korvel_test::textOf(station.load().unavailable).contains(QStringLiteral("новее")));
}

TEST_F(ClassRegisterSchema, AnInitByAUserWithoutRightsFailsAndSaysWhy)
{
    // trainee1 has no right to create the schema; only a failure being set is checked, not its
    // text.
    const korvel::SchemaInit init = korvel::initRegisterSchema(addressOf("trainee1"), QString());
    EXPECT_TRUE(init.failure);
}

TEST_F(ClassRegisterSchema, TheServerRefusesWhatARoleMayNotDo)
{
    RegisterServer station(addressOf("trainee1"), queueFolder.path());
    // One stored record gives the UPDATE and DELETE cases a row to act on and the teacher's delete
    // a row to remove.
    ASSERT_EQ(station.saveMerged(adding({record(QStringLiteral("Петров П.П."), QStringLiteral("st1"))})).failure,
              std::nullopt);
    // A subquery picking any one row, so the teacher's delete removes a single record.
    const QString id = QStringLiteral("(SELECT id FROM korvel.records LIMIT 1)");
    const struct {
        const char *user;
        QString statement;
        QString state;  // "42501": insufficient privilege
    } cases[] = {
        {"trainee1", QStringLiteral("DELETE FROM korvel.records"), QStringLiteral("42501")},
        {"trainee1", QStringLiteral("UPDATE korvel.records SET grade = '5'"), QStringLiteral("42501")},
        {"trainee1", QStringLiteral("TRUNCATE korvel.records"), QStringLiteral("42501")},
        {"trainee1", QStringLiteral("UPDATE korvel.settings SET value = ''"), QStringLiteral("42501")},
        {"trainee1", QStringLiteral("DELETE FROM korvel.settings"), QStringLiteral("42501")},
        {"trainee1",
         QStringLiteral("INSERT INTO korvel.records (id, station, stored_at, run_date, run_time, trainee,"
                        " study_group, grade, attempts, elapsed, note) VALUES (gen_random_uuid(), 's',"
                        " now() - interval '1 year', '', '', '', '', '', '', '', '')"),
         QStringLiteral("42501")},
        {"trainee1", QStringLiteral("DROP TABLE korvel.records"), QStringLiteral("42501")},
        // Records enter only through the checking function; the password item is not the trainee's to read.
        {"trainee1",
         QStringLiteral("INSERT INTO korvel.records (id, station, run_date, run_time, trainee, study_group, grade,"
                        " attempts, elapsed, note) VALUES (gen_random_uuid(), 's', '1', '1', 'И', 'Г', '5', '1',"
                        " '0:01:00', '-')"),
         QStringLiteral("42501")},
        {"trainee1", QStringLiteral("SELECT value FROM korvel.settings"), QStringLiteral("42501")},
        {"teacher", QStringLiteral("SELECT value FROM korvel.settings"), QString()},
        {"trainee1", QStringLiteral("SELECT count(*) FROM korvel.records"), QString()},
        // Nobody edits a record, the instructor neither; the instructor deletes.
        {"teacher", QStringLiteral("UPDATE korvel.records SET grade = '5'"), QStringLiteral("42501")},
        {"teacher", QStringLiteral("UPDATE korvel.settings SET value = value"), QString()},
        {"teacher", QStringLiteral("DELETE FROM korvel.records WHERE id = ") + id, QString()},
    };
    // An empty state means the statement succeeded; a failure prints the login and the statement.
    for (const auto &c : cases)
        EXPECT_EQ(sqlState(c.user, c.statement), c.state) << c.user << ": " << c.statement.toStdString();
    // Every trainee statement was refused and the teacher's delete removed the one stored record,
    // so none remain.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 0);
}

QString addRecord(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << u'\'' + field + u'\'';
    // A fresh id and station st1 come first, then the eight fields as quoted literals in
    // RecordDate..RecordNote order.
    return QStringLiteral("SELECT korvel.add_record(gen_random_uuid(), 'st1', %1)").arg(quoted.join(u','));
}

// What the trainer writes passes; anything else is refused for good (23514).
TEST_F(ClassRegisterSchema, TheServerStoresOnlyWhatTheTrainerWrites)
{
    // This set is stored as it stands; each case below changes one field of it.
    const QStringList good = {QStringLiteral("13.12.2026"), QStringLiteral("9:05:30"), QStringLiteral("Иванов И.И."),
                              QStringLiteral("ХТ-21"),      QStringLiteral("4"),       QStringLiteral("7"),
                              QStringLiteral("0:03:10"),    QStringLiteral("-")};
    const struct {
        const char *what;
        int field;  // RecordDate..RecordNote
        const char *value;
        bool stored;
    } cases[] = {
        {"as written", korvel::RecordNote, "-", true},
        {"grade 99", korvel::RecordGrade, "99", false},
        {"grade 5 after 7 attempts", korvel::RecordGrade, "5", false},
        {"attempts -5", korvel::RecordAttempts, "-5", false},
        {"attempts past the limit", korvel::RecordAttempts, "14", false},
        {"a note the trainer never writes", korvel::RecordNote, "Отлично", false},
        {"an elapsed time that is no time", korvel::RecordElapsed, "999:99", false},
        {"a name padded with spaces", korvel::RecordName, "   X", false},
        {"a name longer than its column", korvel::RecordName, "Константинопольский-Задунайский Константин", false},
        {"an empty group", korvel::RecordGroup, "", false},
        {"a group longer than its column", korvel::RecordGroup, "ХТ-21-вечерня", false},
    };
    for (const auto &c : cases) {
        QStringList fields = good;
        // The enum value minus RecordDate gives the field's position in the list, which starts
        // with the date.
        fields[c.field - korvel::RecordDate] = QString::fromUtf8(c.value);
        // 23514 is PostgreSQL's check_violation state, the answer expected for every changed field
        // that is refused.
        EXPECT_EQ(sqlState("trainee1", addRecord(fields)), c.stored ? QString() : QStringLiteral("23514")) << c.what;
    }
    // Only the unchanged case was stored, so one row remains.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 1);
    // The stored row carries the login that called the function, not one chosen by the caller.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records WHERE login = 'trainee1'")), 1);
}

TEST_F(ClassRegisterSchema, OneLoginStoresAtMostItsRateAMinute)
{
    // The per-login limit is set to three records a minute before any add.
    ASSERT_EQ(sqlState("postgres", QStringLiteral("UPDATE korvel.settings SET value = '3' WHERE key = "
                                                  "'records_per_minute'")),
              QString());
    const QStringList fields = {QStringLiteral("13.12.2026"), QStringLiteral("9:05:30"), QStringLiteral("И"),
                                QStringLiteral("Г"),          QStringLiteral("5"),       QStringLiteral("1"),
                                QStringLiteral("0:00:40"),    QStringLiteral("-")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sqlState("trainee1", addRecord(fields)), QString());
    // The fourth add within the minute is refused with 54000, PostgreSQL's program_limit_exceeded
    // state.
    EXPECT_EQ(sqlState("trainee1", addRecord(fields)), QStringLiteral("54000"));
    EXPECT_EQ(sqlState("teacher", addRecord(fields)), QString());  // another login has its own rate
}

class ClassRegisterServer : public korvel_test::ClassRegister {};

// A station reads only what changed since its last read: another station's
// new record, a run's «Отказ» replaced by its end, and a removal all show.
TEST_F(ClassRegisterServer, ReadingAgainSeesEveryChangeOfOtherStations)
{
    // Both trainee1 stations share one login but keep separate queue folders, acting as two
    // machines; the teacher gets a third folder.
    QTemporaryDir otherQueue, teacherQueue;
    RegisterServer reader(addressOf("trainee1"), queueFolder.path());
    RegisterServer writer(addressOf("trainee1"), otherQueue.path());
    RegisterServer teacher(addressOf("teacher"), teacherQueue.path());
    // Made times 60000 ms apart fix which record is newer.
    const RecordFields first = record(QStringLiteral("Аннов А.А."), QStringLiteral("st2"), 1765620000000);
    ASSERT_EQ(writer.saveMerged(adding({first})).failure, std::nullopt);
    ASSERT_EQ(names(reader.load().data.records), QStringList{QStringLiteral("Аннов А.А.@st2")});

    RecordFields run = record(QStringLiteral("Борисов Б.Б."), QStringLiteral("st2"), 1765620060000);
    // A copy of run, so the refusal carries the same RecordId as the finished run that later
    // replaces it.
    RecordFields refusal = run;
    refusal[korvel::RecordGrade] = QStringLiteral("0");
    refusal[korvel::RecordAttempts] = QStringLiteral("0");
    refusal[korvel::RecordNote] = QStringLiteral("Отказ");
    ASSERT_EQ(writer.saveMerged(adding({refusal})).failure, std::nullopt);
    // The refusal is the newer record, so it heads the reader's list.
    EXPECT_EQ(reader.load().data.records.value(0)[korvel::RecordNote], QStringLiteral("Отказ"));
    // The fourth list names the refusal to replace, so run is stored under the same id instead of
    // beside it.
    ASSERT_EQ(writer.saveMerged(RegisterChanges{{run}, {}, std::nullopt, {refusal}}).failure, std::nullopt);
    QList<RecordFields> seen = reader.load().data.records;
    // Still two records: the replacement changed the refusal and added nothing.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0][korvel::RecordNote], QStringLiteral("-"));
    EXPECT_EQ(seen[0][korvel::RecordGrade], QStringLiteral("5"));

    // The teacher must read before removing, since the instructor removes only from what it read.
    teacher.load();
    ASSERT_EQ(teacher.saveMerged(RegisterChanges{{}, {first}, std::nullopt, {}}).failure, std::nullopt);
    EXPECT_EQ(names(reader.load().data.records), QStringList{QStringLiteral("Борисов Б.Б.@st2")});
}

// A run's «Отказ» is replaced by its end under the same id; a stored end is
// never changed again, and a refused record is set aside without stopping the
// records after it.
TEST_F(ClassRegisterServer, ARefusedRecordIsSetAsideAndTheNextOnesArrive)
{
    RegisterServer station(addressOf("trainee1"), queueFolder.path());
    RecordFields run = record(QStringLiteral("Иванов И.И."), QStringLiteral("st1"));
    RecordFields refusal = run;
    refusal[korvel::RecordGrade] = QStringLiteral("0");
    refusal[korvel::RecordAttempts] = QStringLiteral("0");
    refusal[korvel::RecordElapsed] = QStringLiteral("0.00.00");
    refusal[korvel::RecordNote] = QStringLiteral("Отказ");
    ASSERT_EQ(station.saveMerged(adding({refusal})).failure, std::nullopt);
    // The refusal is stored first, then replaced by the finished run, leaving one row with grade
    // 5.
    ASSERT_EQ(station.saveMerged(RegisterChanges{{run}, {}, std::nullopt, {refusal}}).failure, std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records WHERE grade = '5'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 1);

    // The queue file edited to a better grade, then a record of the next run.
    RecordFields forged = run;
    forged[korvel::RecordAttempts] = QStringLiteral("1");
    RecordFields junk = record(QStringLiteral("Петров П.П."), QStringLiteral("st1"));
    // A grade the server's checks refuse.
    junk[korvel::RecordGrade] = QStringLiteral("99");
    // Writes both records straight into the station's queue file, as an edit behind the program's
    // back would.
    ASSERT_EQ(korvel::RegisterQueue(station.queuePath()).add({forged, junk}), std::nullopt);
    const RecordFields next = record(QStringLiteral("Сидоров С.С."), QStringLiteral("st1"));
    // Saving the next record also delivers what waits in the queue; the two refusals do not make
    // the save fail.
    const korvel::RegisterSave save = station.saveMerged(adding({next}));
    EXPECT_EQ(save.failure, std::nullopt);
    EXPECT_EQ(station.queuedCount(), 0);
    // Only the stored run and next are rows; neither queued record got in.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records WHERE attempts = '1'")), 0);
    // Both refused records are kept in a separate refused file and no longer sit in the queue.
    EXPECT_EQ(korvel::RegisterQueue(station.refusedPath()).read().records.size(), 2);
    EXPECT_TRUE(station.notes().join(u'\n').contains(QStringLiteral("не принято сервером: 2")))
        << station.notes().join(u'\n').toStdString();
}

TEST_F(ClassRegisterServer, EveryStationsRecordsNewestFirstEachStoredOnce)
{
    RegisterServer first(addressOf("trainee1"), queueFolder.path());
    QTemporaryDir otherQueue;
    RegisterServer second(addressOf("teacher"), otherQueue.path());
    // Made times one minute apart, with c the newest, fix the expected order c, b, a across both
    // stations.
    const RecordFields a = record(QStringLiteral("Аннов А.А."), QStringLiteral("st1"), 1765620000000);
    const RecordFields b = record(QStringLiteral("Борисов Б.Б."), QStringLiteral("st2"), 1765620060000);
    const RecordFields c = record(QStringLiteral("Вернов В.В."), QStringLiteral("st1"), 1765620120000);
    ASSERT_EQ(first.saveMerged(adding({a})).failure, std::nullopt);
    ASSERT_EQ(second.saveMerged(adding({b})).failure, std::nullopt);
    // a is sent again alongside c; the table count later shows it was stored only once.
    const korvel::RegisterSave save = first.saveMerged(adding({c, a}));  // a again: stored once
    ASSERT_EQ(save.failure, std::nullopt);
    // The save returns the whole register, every station's records, newest first.
    EXPECT_EQ(names(save.stored.records),
              (QStringList{QStringLiteral("Вернов В.В.@st1"), QStringLiteral("Борисов Б.Б.@st2"),
                           QStringLiteral("Аннов А.А.@st1")}));
    EXPECT_EQ(names(second.load().data.records), names(save.stored.records));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 3);
}

TEST_F(ClassRegisterServer, ATraineeStationsRemovalIsRefusedAndNothingIsLost)
{
    RegisterServer trainee(addressOf("trainee1"), queueFolder.path());
    const RecordFields kept = record(QStringLiteral("Аннов А.А."), QStringLiteral("st1"));
    ASSERT_EQ(trainee.saveMerged(adding({kept})).failure, std::nullopt);
    const RecordFields added = record(QStringLiteral("Борисов Б.Б."), QStringLiteral("st1"));
    // One change adds a record and removes another; the trainee login may not remove.
    const korvel::RegisterSave save = trainee.saveMerged(RegisterChanges{{added}, {kept}, std::nullopt, {}});
    EXPECT_TRUE(save.refused);
    const QString refused = korvel_test::textOf(save.failure);
    // The refusal names the instructor role, telling the user which login may remove.
    EXPECT_TRUE(refused.contains(QStringLiteral("korvel_instructor"))) << refused.toStdString();
    // The record added with the refused removal is stored all the same.
    EXPECT_EQ(names(save.stored.records),
              (QStringList{QStringLiteral("Борисов Б.Б.@st1"), QStringLiteral("Аннов А.А.@st1")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 2);
    // A refused removal is not queued for retry.
    EXPECT_EQ(trainee.queuedCount(), 0);

    const korvel::RegisterSave password = trainee.saveMerged(
        RegisterChanges{{}, {}, korvel::hashPasswordItem(QStringLiteral("взлом"), 2), {}});
    EXPECT_TRUE(password.refused);
    // The stored password setting stays empty, so the refused item never reached the server.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.settings WHERE key = 'password' AND value <> ''")), 0);
}

TEST_F(ClassRegisterServer, TheInstructorRemovesAndChangesThePasswordOnlyFromWhatItRead)
{
    RegisterServer trainee(addressOf("trainee1"), queueFolder.path());
    QList<RecordFields> records;
    for (int i = 0; i < 5; ++i)
        records << record(QStringLiteral("Студент %1").arg(i), QStringLiteral("st1"));
    ASSERT_EQ(trainee.saveMerged(adding(records)).failure, std::nullopt);
    QTemporaryDir teacherQueue, otherQueue;
    RegisterServer teacher(addressOf("teacher"), teacherQueue.path());
    RegisterServer otherTeacher(addressOf("teacher"), otherQueue.path());
    // Both teacher stations read the same register, including the same password item, before any
    // change.
    teacher.load();
    otherTeacher.load();

    // "Удалить" of one, then "Очистить" of what this station saw: a record
    // added meanwhile by another station stays.
    ASSERT_EQ(teacher.saveMerged(RegisterChanges{{}, {records[2]}, std::nullopt, {}}).failure, std::nullopt);
    // Five stored minus the one removed.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 4);
    // What this station saw is taken before the late record exists, so clearing it cannot reach
    // that record.
    const QList<RecordFields> seen = teacher.load().data.records;
    const RecordFields late = record(QStringLiteral("Поздний П.П."), QStringLiteral("st2"));
    ASSERT_EQ(trainee.saveMerged(adding({late})).failure, std::nullopt);
    // Clearing is a removal of exactly the records read; the late record from st2 stays.
    const korvel::RegisterSave cleared = teacher.saveMerged(RegisterChanges{{}, seen, std::nullopt, {}});
    ASSERT_EQ(cleared.failure, std::nullopt);
    EXPECT_EQ(names(cleared.stored.records), QStringList{QStringLiteral("Поздний П.П.@st2")});

    const QString item = korvel::hashPasswordItem(QStringLiteral("тренер"), 2);
    ASSERT_EQ(teacher.saveMerged(RegisterChanges{{}, {}, item, {}}).failure, std::nullopt);
    // The new password item is read back as it was stored.
    EXPECT_EQ(teacher.load().data.passwordItem, item);
    // A trainee's login may not read it: the station knows no password.
    trainee.load();
    // trainee1 cannot read the settings table, so the station holds no password.
    EXPECT_FALSE(trainee.passwordKnown());
    // A station that read the old item cannot overwrite the new one.
    const korvel::RegisterSave stale = otherTeacher.saveMerged(
        RegisterChanges{{}, {}, korvel::hashPasswordItem(QStringLiteral("другой"), 2), {}});
    EXPECT_TRUE(stale.refused);
    const QString refused = korvel_test::textOf(stale.failure);
    EXPECT_TRUE(refused.contains(QStringLiteral("другой станции"))) << refused.toStdString();
    // The refused save still reports the item that the server holds.
    EXPECT_EQ(stale.stored.passwordItem, item);
}

TEST_F(ClassRegisterServer, RecordsWaitInTheQueueWhileTheServerIsStoppedAndArriveOnce)
{
    RegisterServer station(addressOf("trainee1"), queueFolder.path());
    ASSERT_EQ(station.saveMerged(adding({record(QStringLiteral("До остановки"), QStringLiteral("st1"))})).failure,
              std::nullopt);
    // From here the server cannot be reached until it is started again.
    ASSERT_TRUE(cluster->stop());
    QList<RecordFields> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting << record(QStringLiteral("В очереди %1").arg(i), QStringLiteral("st1"));
        const korvel::RegisterSave save = station.saveMerged(adding({waiting.back()}));
        EXPECT_EQ(save.failure, std::nullopt) << "a queued record is kept, not failed";
        // The shown list is the one record stored before the stop plus every record queued so far:
        // 2, 3, then 4.
        EXPECT_EQ(save.stored.records.size(), 2 + i);  // shown with the server's last records
    }
    // The same record handed over again while it waits: queued once.
    station.saveMerged(adding({waiting[0]}));
    EXPECT_EQ(station.queuedCount(), 3);
    EXPECT_TRUE(station.notes().join(u'\n').contains(QStringLiteral("В очереди: 3")));
    EXPECT_TRUE(station.notes().join(u'\n').contains(QStringLiteral("недоступен")));
    // A removal cannot wait: it fails and is the window's to retry.
    EXPECT_TRUE(station.saveMerged(RegisterChanges{{}, {waiting[1]}, std::nullopt, {}}).failure);
    EXPECT_EQ(station.queuedCount(), 3);

    ASSERT_TRUE(cluster->start());
    // The next record takes the queue along, over a new connection.
    const korvel::RegisterSave save = station.saveMerged(
        adding({record(QStringLiteral("После"), QStringLiteral("st1"))}));
    EXPECT_EQ(save.failure, std::nullopt);
    EXPECT_EQ(station.queuedCount(), 0);
    // Once emptied, the queue file is removed, not left empty.
    EXPECT_FALSE(QFile::exists(station.queuePath()));
    // One record before the stop, three queued, one after: five rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 5);
    // Five different names in five rows show no queued record was stored twice.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT trainee) FROM korvel.records")), 5);
    EXPECT_FALSE(station.notes().join(u'\n').contains(QStringLiteral("недоступен")));
}

TEST_F(ClassRegisterServer, TheNextStartDeliversTheQueueEvenWhatArrivedBefore)
{
    const RecordFields delivered = record(QStringLiteral("Уже на сервере"), QStringLiteral("st1"), 1765620000000);
    const RecordFields waiting = record(QStringLiteral("Ждёт"), QStringLiteral("st1"), 1765620060000);
    {
        RegisterServer station(addressOf("trainee1"), queueFolder.path());
        // delivered is on the server before the queue is written.
        ASSERT_EQ(station.saveMerged(adding({delivered})).failure, std::nullopt);
        // As if the program ended after the server took a record but before
        // the queue was emptied: both wait in the queue.
        korvel::RegisterQueue queue(station.queuePath());
        // The queue also holds delivered, so the next start must send it again without storing it
        // twice.
        ASSERT_EQ(queue.add({delivered, waiting}), std::nullopt);
    }
    RegisterServer nextStart(addressOf("trainee1"), queueFolder.path());
    // Loading at the next start delivers the queue before reading.
    const korvel::RegisterLoad load = nextStart.load();
    EXPECT_EQ(load.unavailable, std::nullopt);
    // waiting was made one minute later, so it comes first.
    EXPECT_EQ(names(load.data.records),
              (QStringList{QStringLiteral("Ждёт@st1"), QStringLiteral("Уже на сервере@st1")}));
    EXPECT_EQ(nextStart.queuedCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), 2);
}

TEST(RegisterQueueFile, TwoCopiesQueueingInTurnsKeepEachOthersRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("queue.json"));
    // Two queue objects on one file stand for two program copies; each add must keep what the
    // other wrote.
    korvel::RegisterQueue one(path), two(path);
    const RecordFields a = record(QStringLiteral("А"), QStringLiteral("s")),
                       b = record(QStringLiteral("Б"), QStringLiteral("s")),
                       c = record(QStringLiteral("В"), QStringLiteral("s"));
    ASSERT_EQ(one.add({a}), std::nullopt);
    ASSERT_EQ(two.add({b}), std::nullopt);
    // a is already queued; the read below lists it once.
    ASSERT_EQ(one.add({c, a}), std::nullopt);
    EXPECT_EQ(names(two.read().records),
              (QStringList{QStringLiteral("А@s"), QStringLiteral("Б@s"), QStringLiteral("В@s")}));
    // Removal is by record id, and the other copy sees it.
    ASSERT_EQ(two.remove({b[korvel::RecordId]}), std::nullopt);
    EXPECT_EQ(names(one.read().records), (QStringList{QStringLiteral("А@s"), QStringLiteral("В@s")}));

    // A damaged file is kept aside before the queue goes on.
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Cut-off JSON that cannot be parsed.
    damaged.write("{\"records\": [ {\"id\": ");
    damaged.close();
    const korvel::QueuedRecords unreadable = one.read();
    EXPECT_TRUE(unreadable.records.isEmpty());
    // An unreadable file gives no records and a fault instead of failing.
    EXPECT_TRUE(unreadable.fault);
    // Adding after the fault starts a fresh queue; the damaged file is moved aside under a name
    // with a suffix.
    ASSERT_EQ(one.add({b}), std::nullopt);
    EXPECT_EQ(names(one.read().records), QStringList{QStringLiteral("Б@s")});
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("queue.json.damaged-*")}).size(), 1);
}

class ClassRegisterStations : public korvel_test::ClassRegister {};

// Twenty stations, each a process of its own, add fifty control-run records
// each at the same moment.
TEST_F(ClassRegisterStations, TwentyAtOnceLeaveEveryRecordOnce)
{
    // Twenty stations of fifty records each, 1000 records in all.
    constexpr int kStations = 20, kRecords = 50;
    // One login for the whole class: its rate is raised for this burst.
    ASSERT_EQ(sqlState("postgres", QStringLiteral("UPDATE korvel.settings SET value = '5000' WHERE key = "
                                                  "'records_per_minute'")),
              QString());
    const QString go = queueFolder.filePath(QStringLiteral("go"));
    std::vector<std::unique_ptr<QProcess>> stations;
    std::vector<std::unique_ptr<QTemporaryDir>> queues;
    for (int s = 1; s <= kStations; ++s) {
        queues.push_back(std::make_unique<QTemporaryDir>());
        auto process = std::make_unique<QProcess>();
        // Each writer gets the login's URI, its own station name, the record count, its own queue
        // folder and the path of the go file.
        process->start(QStringLiteral(KORVEL_REGISTER_WRITER), {uri("trainee1"), QStringLiteral("станция-%1").arg(s),
                                                                QString::number(kRecords), queues.back()->path(), go});
        stations.push_back(std::move(process));
    }
    // Each writer prints ready on start; the go file is created only once all twenty did, so they
    // store at the same time.
    for (auto &station : stations) {
        ASSERT_TRUE(station->waitForReadyRead(120000)) << station->readAllStandardError().toStdString();
        ASSERT_EQ(station->readLine().trimmed(), QByteArray("ready"));
    }
    QFile(go).open(QIODevice::WriteOnly);
    for (auto &station : stations) {
        ASSERT_TRUE(station->waitForFinished(300000));
        EXPECT_EQ(station->exitCode(), 0) << station->readAllStandardError().toStdString();
    }
    // Every record is stored, none twice.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records")), kStations * kRecords);
    // 1000 distinct station and trainee pairs confirm that no record was replaced by another.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT (station, trainee)) FROM korvel.records")),
              kStations * kRecords);
    // Each of the twenty stations has exactly its fifty records.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT station FROM korvel.records GROUP BY station"
                                   " HAVING count(*) = 50) AS full_stations")),
              kStations);
}

}  // namespace
