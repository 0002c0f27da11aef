/*
 * Tests the instructor login and the register's record bookkeeping as plain calls, with no window.
 * The login part covers which way into the password a stored item leads, the choose-and-repeat
 * flow of a first password, leaving, and renewal of an accepted item. The register part covers how
 * a control run's row is begun, finished or stopped, stored, picked, deleted and counted. The
 * ResultsRegister is driven only through free functions.
 */
#include "korvel/instructor_login.h"
#include "korvel/register.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Few iterations: the items only have to be well-formed.
QString hashOf(const QString &password, int iterations = 2)
{
    // A fixed salt keeps items of the same password equal, so a case table can hold them.
    return hashPasswordItem(password, QByteArray("salt"), iterations);
}

struct EntryCase {
    const char *label;
    QString item;
    // False in the server_away cases, where the entry is ReadOnly whatever the item, record count
    // or damage flag.
    bool known;
    int records;
    bool damaged;
    PasswordEntry entry;
};

// Lets a failing case show its label instead of the struct's bytes.
void PrintTo(const EntryCase &c, std::ostream *os) { *os << c.label; }

class PasswordEntries : public testing::TestWithParam<EntryCase> {};

TEST_P(PasswordEntries, LeadWhereTheItemAndTheRegisterSay)
{
    const EntryCase &c = GetParam();
    InstructorLogin login;
    login.setPasswordDamaged(c.damaged);
    EXPECT_EQ(login.entry(c.item, c.known, c.records), c.entry);
    // passwordLost must agree with entry: it is true exactly when the first step is to confirm the
    // loss.
    EXPECT_EQ(login.passwordLost(c.item, c.known, c.records), c.entry == PasswordEntry::ConfirmLostFirst);
}

// An empty item leads to ChooseFirst only with 0 records, and to ConfirmLostFirst with 1 record. A
// damaged item leads to ConfirmLostFirst even with 0 records. A sound hash leads to Check even
// when the damage flag is set.
INSTANTIATE_TEST_SUITE_P(
    Items, PasswordEntries,
    testing::Values(EntryCase{"server_away", hashOf(QStringLiteral("x")), false, 3, false, PasswordEntry::ReadOnly},
                    EntryCase{"server_away_no_item", QString(), false, 3, true, PasswordEntry::ReadOnly},
                    EntryCase{"hash", hashOf(QStringLiteral("x")), true, 3, true, PasswordEntry::Check},
                    EntryCase{"new_register", QString(), true, 0, false, PasswordEntry::ChooseFirst},
                    EntryCase{"records_without_password", QString(), true, 1, false, PasswordEntry::ConfirmLostFirst},
                    EntryCase{"damaged_item_empty_register", QStringLiteral("pbkdf2-sha256$x"), true, 0, true,
                              PasswordEntry::ConfirmLostFirst}));

TEST(InstructorLogin, FirstPasswordOpensTheOptionsOnceChosen)
{
    InstructorLogin login;
    login.setPasswordDamaged(true);
    login.open(false);
    login.beginFirstPassword();
    ASSERT_TRUE(login.offerNewPassword(QStringLiteral("тренер")));
    EXPECT_EQ(login.repeat(QStringLiteral("тренр")), Repetition::Mismatch);
    EXPECT_TRUE(login.newPasswordPending());  // a wrong repetition may be typed again
    EXPECT_EQ(login.repeat(QStringLiteral("тренер")), Repetition::Matches);
    // Taking the password empties the pending slot, so the third repetition finds nothing.
    EXPECT_EQ(login.takeNewPassword(), QStringLiteral("тренер"));
    EXPECT_EQ(login.repeat(QStringLiteral("тренер")), Repetition::NothingPending);
    // passwordChosen is true just once after the choice; the call at the end of this test reads
    // false.
    EXPECT_TRUE(login.passwordChosen());
    EXPECT_TRUE(login.entered());
    // The damage is mended: an empty item of a register with no records is no loss.
    EXPECT_FALSE(login.passwordLost(QString(), true, 0));
    // A later change of password does not open anything again.
    EXPECT_FALSE(login.passwordChosen());
}

TEST(InstructorLogin, CancelledOrEmptyNewPasswordLeavesNothingToRepeat)
{
    InstructorLogin login;
    EXPECT_FALSE(login.offerNewPassword(std::nullopt));
    EXPECT_FALSE(login.offerNewPassword(QString()));
    EXPECT_EQ(login.repeat(QString()), Repetition::NothingPending);
}

TEST(InstructorLogin, LeavingForgetsTheEntryAndThePendingPassword)
{
    InstructorLogin login;
    login.open(true);
    login.beginFirstPassword();
    login.offerNewPassword(QStringLiteral("новый"));
    login.leave();
    EXPECT_FALSE(login.entered());
    EXPECT_FALSE(login.newPasswordPending());
    EXPECT_FALSE(login.passwordChosen());  // no first password is being chosen any more
    EXPECT_FALSE(login.entered());
}

TEST(InstructorLogin, AcceptedItemIsRenewedOnlyWhenMadeWithLessWork)
{
    const QString item = hashOf(QStringLiteral("тренер"), 3);
    // The trailing space makes the password wrong, so nothing is accepted. With the same work
    // factor the stored item comes back unchanged. A higher factor yields a new item with 5
    // iterations that still matches.
    EXPECT_FALSE(acceptedPasswordItem(item, QStringLiteral("тренер "), 3));
    EXPECT_EQ(acceptedPasswordItem(item, QStringLiteral("тренер"), 3), item);
    const auto renewed = acceptedPasswordItem(item, QStringLiteral("тренер"), 5);
    ASSERT_TRUE(renewed);
    EXPECT_EQ(passwordItemIterations(*renewed), 5);
    EXPECT_TRUE(passwordMatches(*renewed, QStringLiteral("тренер")));
}

TEST(RegisterRecord, ControlRunFromStartToItsStoredRecord)
{
    ResultsRegister reg;
    beginRunRecord(reg, QStringLiteral("14.12.2026"), QStringLiteral("10:15:00"), QStringLiteral("Сидоров С.С."),
                   QStringLiteral("ХТ-22"));
    // beginRunRecord counts the row at once, yet recordsHeld(reg, true) is still 0 for the
    // unfinished row.
    EXPECT_EQ(reg.count, 1);  // the row is counted while the run goes on
    EXPECT_EQ(recordsHeld(reg, true), 0);
    // Attempts are passed as a number and stored as text: 8 becomes "8".
    finishRunRecord(reg, QStringLiteral("4"), 8, QStringLiteral("0:05:10"), QStringLiteral("-"));
    insertCurrentRecord(reg);
    const RecordFields *stored = recordAt(reg, 1);
    ASSERT_NE(stored, nullptr);
    // Between an empty first field and two empty last fields come the eight values in order, date
    // through note; these calls leave the empty fields unset.
    const RecordFields expected{{{},
                                 QStringLiteral("14.12.2026"),
                                 QStringLiteral("10:15:00"),
                                 QStringLiteral("Сидоров С.С."),
                                 QStringLiteral("ХТ-22"),
                                 QStringLiteral("4"),
                                 QStringLiteral("8"),
                                 QStringLiteral("0:05:10"),
                                 QStringLiteral("-"),
                                 {},
                                 {}}};
    EXPECT_EQ(*stored, expected);
    // The table's first row begins with its number, 1.
    EXPECT_EQ(reg.table[0][0], QStringLiteral("1"));
}

// The limits are checked on the trimmed text: the record keeps that text, so a
// name padded past the column (and past the server's limit) is never stored.
TEST(RegisterRecord, NameAndGroupAreStoredAsChecked)
{
    const QString padded = QString(90, u' ') + QStringLiteral("X");
    const QString group = QStringLiteral("  ХТ-21 ");
    // Once trimmed, the name is the single letter X and within every limit, so there is no
    // refusal.
    ASSERT_FALSE(traineeDataRefusal(padded, group));
    ResultsRegister reg;
    beginRunRecord(reg, {}, {}, padded, group);
    EXPECT_EQ(reg.currentRecord[RecordName], QStringLiteral("X"));
    EXPECT_EQ(reg.currentRecord[RecordGroup], QStringLiteral("ХТ-21"));
}

struct StopCase {
    bool regulating;
    const char *attempts;
    const char *elapsed;
};

class StoppedRun : public testing::TestWithParam<StopCase> {};

TEST_P(StoppedRun, IsARefusalWithTheAttemptsAndTimeSoFar)
{
    ResultsRegister reg;
    // Stopped with 3 attempts after 0:01:40. While regulating, those values are kept. Otherwise
    // attempts are "0" and elapsed is "0.00.00", written with dots rather than colons.
    stopRunRecord(reg, GetParam().regulating, 3, QStringLiteral("0:01:40"));
    EXPECT_EQ(reg.currentRecord[RecordGrade], QStringLiteral("0"));
    EXPECT_EQ(reg.currentRecord[RecordAttempts], QString::fromLatin1(GetParam().attempts));
    EXPECT_EQ(reg.currentRecord[RecordElapsed], QString::fromLatin1(GetParam().elapsed));
    EXPECT_EQ(reg.currentRecord[RecordNote], QStringLiteral("Отказ"));
}

// Stopped before the disturbance: no attempt and no time yet.
INSTANTIATE_TEST_SUITE_P(Phases, StoppedRun,
                         testing::Values(StopCase{true, "3", "0:01:40"}, StopCase{false, "0", "0.00.00"}));

TEST(RegisterPanelBookkeeping, DeletionNeedsAPickedRecordAndNamesIt)
{
    ResultsRegister reg;
    for (const char *name : {"Петров П.П.", "Сидоров С.С."}) {
        beginRunRecord(reg, {}, {}, QString::fromUtf8(name), QStringLiteral("ХТ-21"));
        insertCurrentRecord(reg);
    }
    const auto refusal = deletionRefusal(reg);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Выберите запись в списке, затем нажмите «Удалить»."));
    EXPECT_EQ(refusal->title, QStringLiteral("ИТОГИ"));
    // Row 2 is Петров, who was inserted first, so the later record comes first in the rows.
    selectRecord(reg, 2);
    EXPECT_FALSE(deletionRefusal(reg));
    EXPECT_EQ(deletionQuestion(*recordAt(reg, 2)), QStringLiteral("Удалить запись: Петров П.П., ХТ-21?"));
    const auto removed = deleteSelectedRecord(reg);
    ASSERT_TRUE(removed);
    EXPECT_EQ((*removed)[RecordName], QStringLiteral("Петров П.П."));
    EXPECT_EQ(recordCountText(reg.count, 0), QStringLiteral("Записей: 1"));
    // The second argument is the queued count: it is left out with 0 and shown with 2.
    EXPECT_EQ(recordCountText(reg.count, 2), QStringLiteral("Записей: 1; в очереди: 2"));
    EXPECT_EQ(clearingQuestion(reg.count), QStringLiteral("Удалить все 1 записей?"));
    // clearRegister returns the removed records (here the one left) and resets the pick to row 0.
    EXPECT_EQ(clearRegister(reg).size(), 1);
    EXPECT_EQ(reg.selectedRow, 0);
}

}  // namespace
}  // namespace korvel
