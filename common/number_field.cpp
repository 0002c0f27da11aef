#include "common/number_field.h"

#include "common/localenumber.h"

#include <QLineEdit>
#include <QLocale>
#include <QValidator>
#include <QVariant>

namespace common {

namespace {

// Properties of a watched field: its own tooltip and style, given back when
// the text is a number again, and whether it is marked.
constexpr char ownToolTip[] = "numberFieldToolTip";
constexpr char ownStyle[] = "numberFieldStyle";
constexpr char marked[] = "notANumber";

// A red that reads on light and on dark backgrounds.
const QString markStyle = QStringLiteral("QLineEdit { border: 2px solid #d32f2f; border-radius: 2px; }");

void showMark(QLineEdit *field, bool on, const QString &message)
{
    if (field->property(marked).toBool() == on)
        return;
    field->setProperty(marked, on);
    if (on) {
        field->setProperty(ownToolTip, field->toolTip());
        field->setProperty(ownStyle, field->styleSheet());
        field->setStyleSheet(field->styleSheet() + markStyle);
        // The field's own tooltip (its unit) stays under the message.
        const QString own = field->toolTip();
        field->setToolTip(own.isEmpty() ? message : message + u'\n' + own);
    } else {
        field->setStyleSheet(field->property(ownStyle).toString());
        field->setToolTip(field->property(ownToolTip).toString());
    }
}

// Writes the decimal separator the locale's way as it is typed: "1.5"
// becomes "1,5" in a Russian window. It refuses no keystroke.
class SeparatorOfTheLocale : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        const QString point = QLocale().decimalPoint();
        if (point == QLatin1String(","))
            input.replace(u'.', u',');
        else if (point == QLatin1String("."))
            input.replace(u',', u'.');
        return Acceptable;
    }
};

}  // namespace

void watchNumberField(QLineEdit *field, const QString &message, EmptyText empty)
{
    auto check = [field, message, empty](const QString &text) {
        const bool allowedEmpty = empty == EmptyText::Allowed && text.trimmed().isEmpty();
        showMark(field, !allowedEmpty && !isLocaleNumber(text), message);
    };
    if (!field->validator())
        field->setValidator(new SeparatorOfTheLocale(field));
    QObject::connect(field, &QLineEdit::textChanged, field, check);
    check(field->text());
}

bool isMarkedAsNotNumber(const QLineEdit *field) { return field->property(marked).toBool(); }

}  // namespace common
