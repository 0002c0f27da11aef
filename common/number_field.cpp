#include "common/number_field.h"

#include "common/form_contrast.h"
#include "common/localenumber.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QLocale>
#include <QValidator>
#include <QVariant>
#include <algorithm>

namespace common {

namespace {

// Properties of a watched field: its own tooltip, given back when the text
// is a number again, and whether it is marked.
constexpr char ownToolTip[] = "numberFieldToolTip";
constexpr char marked[] = "notANumber";

// The red frame of a marked field, drawn over the field by a child of it.
// Not a style sheet: a widget that once had one keeps the font it had then,
// and would not grow with its scaled form.
class NumberMark : public QWidget {
public:
    explicit NumberMark(QLineEdit *field) : QWidget(field)
    {
        setObjectName(QStringLiteral("numberFieldMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(field->rect());
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == parent())
            setGeometry(static_cast<QWidget *>(watched)->rect());
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        // A red that stands out from the window and the field, light or dark.
        QPainter painter(this);
        const double width = std::max(2.0, height() / 12.0);
        QColor red(0xd3, 0x2f, 0x2f);
        for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base})
            red = readableOn(red, palette().color(ground), 3.2);
        painter.setPen(QPen(red, width));
        painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
};

NumberMark *markOf(QLineEdit *field)
{
    return field->findChild<NumberMark *>(QStringLiteral("numberFieldMark"), Qt::FindDirectChildrenOnly);
}

void showMark(QLineEdit *field, bool on, const QString &message)
{
    if (field->property(marked).toBool() == on)
        return;
    field->setProperty(marked, on);
    NumberMark *mark = markOf(field);
    if (!mark)
        mark = new NumberMark(field);
    mark->setVisible(on);
    if (on) {
        field->setProperty(ownToolTip, field->toolTip());
        // The field's own tooltip (its unit) stays under the message.
        const QString own = field->toolTip();
        field->setToolTip(own.isEmpty() ? message : message + u'\n' + own);
    } else {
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
