/*
 * Keeps the decisions and pending state of the instructor's password entry. entry picks the branch
 * from the stored item. The other members carry a new password through offerNewPassword, repeat,
 * takeNewPassword and passwordChosen, and leave resets them. acceptedPasswordItem is the separate
 * slow check, and it may also rehash the item.
 */
#include "korvel/instructor_login.h"

namespace korvel {

bool InstructorLogin::passwordLost(const QString &passwordItem, bool passwordKnown, int recordsHeld) const
{
    const PasswordItemKind kind = passwordItemKind(passwordItem);
    // An unreadable item or a usable hash is never counted as lost.
    if (!passwordKnown || kind == PasswordItemKind::Hash)
        return false;
    // A register that never had a password has lost none, records or not.
    return passwordDamaged_ || (kind != PasswordItemKind::NotYet && recordsHeld > 0);
}

PasswordEntry InstructorLogin::entry(const QString &passwordItem, bool passwordKnown, int recordsHeld) const
{
    if (!passwordKnown)
        return PasswordEntry::ReadOnly;
    if (passwordItemKind(passwordItem) == PasswordItemKind::Hash)
        return PasswordEntry::Check;
    // Only None, NotYet, Plain and Damaged items reach here; e.g. an empty item with 3 records is
    // lost, while an empty item with 0 records is lost only when marked damaged.
    return passwordLost(passwordItem, passwordKnown, recordsHeld) ? PasswordEntry::ConfirmLostFirst
                                                                  : PasswordEntry::ChooseFirst;
}

QString InstructorLogin::firstPasswordPrompt(bool lost)
{
    return lost ? QStringLiteral("Введите новый пароль")
                : QStringLiteral("Пароль инструктора ещё не задан.\nВведите новый пароль");
}

bool InstructorLogin::offerNewPassword(const std::optional<QString> &answer)
{
    // A cancelled dialog (nullopt) and an empty answer both clear any password already pending.
    newPassword_ = answer.value_or(QString());
    return !newPassword_.isEmpty();
}

Repetition InstructorLogin::repeat(const QString &typed) const
{
    if (newPassword_.isEmpty())
        return Repetition::NothingPending;
    return typed == newPassword_ ? Repetition::Matches : Repetition::Mismatch;
}

QString InstructorLogin::takeNewPassword()
{
    QString password = newPassword_;
    newPassword_.clear();
    return password;
}

bool InstructorLogin::passwordChosen()
{
    passwordDamaged_ = false;
    // Damage is cleared for any new hash item; only a first password also marks the panel as
    // entered.
    if (!choosingFirstPassword_)
        return false;
    choosingFirstPassword_ = false;
    entered_ = true;
    return true;
}

void InstructorLogin::leave()
{
    newPassword_.clear();
    entered_ = false;
    choosingFirstPassword_ = false;
}

std::optional<QString> acceptedPasswordItem(const QString &item, const QString &typed, int iterations)
{
    if (!passwordMatches(item, typed))
        return std::nullopt;
    // The typed password is rehashed with a fresh salt when the item was made with fewer
    // iterations than asked. An item at or above that count is kept as it is.
    return passwordItemIterations(item) < iterations ? hashPasswordItem(typed, iterations) : item;
}

}  // namespace korvel
