#pragma once

#include <QString>

class QLineEdit;

namespace common {

// A number field checks its text while the student types, without a modal
// box that would take the next keystroke: a text that is not a number marks
// the field in place (a red frame, and `message` as its tooltip, above its
// own); the box comes when the command that reads the field is pressed. An
// empty text is marked too, unless the field may be left empty. A decimal point or comma
// is written as the locale writes it ("1.5" shows as "1,5" in Russian).
enum class EmptyText { NotANumber, Allowed };
void watchNumberField(QLineEdit *field, const QString &message, EmptyText empty = EmptyText::NotANumber);

// True while the watched field is marked.
bool isMarkedAsNotNumber(const QLineEdit *field);

}  // namespace common
