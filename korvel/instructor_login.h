#pragma once

#include "korvel/password.h"

#include <QString>
#include <optional>

// The instructor's way into the register panel: the password typed into the
// start view, the first password of a register that has none, and a new
// password typed twice. The window asks and shows; this keeps the state.
namespace korvel {

// What Enter in the password box leads to.
enum class PasswordEntry {
    ReadOnly,          // the password cannot be checked: the list is shown, nothing can be changed
    ChooseFirst,       // no usable password yet: the instructor chooses one
    ConfirmLostFirst,  // a password lost from a register with records: ask before choosing a new one
    Check,             // a hash item: the typed password is checked against it
};

// The outcome of the repetition of a new password.
enum class Repetition {
    NothingPending,  // no new password is waiting
    Mismatch,
    Matches,
};

class InstructorLogin {
public:
    // passwordKnown: the store could read the password item; recordsHeld:
    // records in the register besides a row reserved for a run under way.
    PasswordEntry entry(const QString &passwordItem, bool passwordKnown, int recordsHeld) const;

    // The item was replaced, or lost, or a register with records holds no
    // password although it is not one that never had one: the register could
    // have been changed by anyone.
    bool passwordLost(const QString &passwordItem, bool passwordKnown, int recordsHeld) const;
    void setPasswordDamaged(bool damaged) { passwordDamaged_ = damaged; }

    // The prompt of the first password's dialog.
    static QString firstPasswordPrompt(bool lost);

    // The panel opens: with its options for the right password.
    void open(bool entered) { entered_ = entered; }
    bool entered() const { return entered_; }
    // The next chosen password also opens the options.
    void beginFirstPassword() { choosingFirstPassword_ = true; }

    // The answer of the new-password dialog; false when there is nothing to
    // repeat (cancelled or empty).
    bool offerNewPassword(const std::optional<QString> &answer);
    bool newPasswordPending() const { return !newPassword_.isEmpty(); }
    Repetition repeat(const QString &typed) const;
    // The repeated and confirmed password, no longer pending.
    QString takeNewPassword();
    // A new hash item is in use: the damage is mended, and a first password
    // opens the options. True when the options must now be shown.
    bool passwordChosen();

    // «Вернуться»: the entry and a pending password are forgotten.
    void leave();

private:
    bool entered_ = false;
    bool choosingFirstPassword_ = false;
    bool passwordDamaged_ = false;  // the file's password item was unusable
    QString newPassword_;           // typed once, waiting for its repetition
};

// The thread's work of a password check: the item to keep when `typed` is the
// password of `item` (renewed when it was made with less work than
// `iterations`), nothing when it is not.
std::optional<QString> acceptedPasswordItem(const QString &item, const QString &typed, int iterations);

}  // namespace korvel
