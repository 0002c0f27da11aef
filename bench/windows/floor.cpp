/*
 * Turns a shown window into text and text back into plain widgets. describeVisibleWidgets walks
 * the tree from the window down, writing one tab-separated line per visible widget with its depth,
 * kind, geometry, font, state and escaped text. buildFloor reads those lines and creates a stock
 * Qt widget of the same kind under the widget one depth above. whatItIs and make are the two
 * halves of the kind mapping, so they must agree on the kind names.
 */
#include "floor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <vector>

namespace startup_bench {

namespace {

// A line: depth, kind, x y w h, font, state, text (tabs and line ends escaped).
QString escaped(QString text)
{
    // Backslashes are doubled before line ends and tabs are replaced, so an escape can't be
    // confused with a backslash already in the text: a label reading C:\new is written C:\\new,
    // and unescaped reads it back as C:\new rather than C: and a line break.
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

QString unescaped(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end is kept as it is. After a backslash, any character but
        // n and t stands for itself, which is how a doubled backslash becomes one.
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const QChar next = text[++i];
        result += next == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                  : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                             : next;
    }
    return result;
}

struct Seen {
    QString kind;
    QString text;
    int state = 0;  // a label's alignment, an option's check
};

Seen whatItIs(const QWidget *widget)
{
    // Radio buttons and check boxes are also QAbstractButton, so they must be tested before the
    // generic button case or their check state would be lost.
    if (const auto *radio = qobject_cast<const QRadioButton *>(widget))
        return {QStringLiteral("radio"), radio->text(), radio->isChecked() ? 1 : 0};
    if (const auto *check = qobject_cast<const QCheckBox *>(widget))
        return {QStringLiteral("check"), check->text(), check->isChecked() ? 1 : 0};
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return {QStringLiteral("button"), button->text()};
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return {QStringLiteral("field"), field->text()};
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return {QStringLiteral("combo"), combo->currentText()};
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return {QStringLiteral("label"), label->text(), int(label->alignment())};
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return {QStringLiteral("group"), group->title()};
    // A document shows its beginning, as far as its view reaches; the rest is below the fold.
    if (const auto *document = qobject_cast<const QTextEdit *>(widget)) {
        // The character position under the viewport's bottom-right corner marks how much of the
        // document is on screen, and the text is cut there.
        const int shown = document->cursorForPosition(document->viewport()->rect().bottomRight()).position();
        return {QStringLiteral("text"), document->toPlainText().left(shown)};
    }
    return {QStringLiteral("box"), QString()};
}

void describe(const QWidget *widget, int depth, QStringList &lines)
{
    const Seen seen = whatItIs(widget);
    const QRect g = widget->geometry();
    lines << QStringLiteral("%1\t%2\t%3 %4 %5 %6\t%7\t%8\t%9")
                 .arg(depth)
                 .arg(seen.kind)
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(widget->font().toString())
                 .arg(seen.state)
                 .arg(escaped(seen.text));
    // A button's or a field's insides are its own; a combo's list is not shown.
    if (seen.kind != QLatin1String("box") && seen.kind != QLatin1String("group"))
        return;
    // Only plain boxes and group boxes get this far. A child that is a window of its own, such as
    // a dialog, is left out, and each kept child is written one depth below its parent.
    for (const QObject *child : widget->children()) {
        const auto *sub = qobject_cast<const QWidget *>(child);
        // Shown: not hidden, not covered by a panel above it, not scrolled out of view.
        if (sub && !sub->isWindow() && sub->isVisible() && !sub->visibleRegion().isEmpty())
            describe(sub, depth + 1, lines);
    }
}

// Any QAbstractButton other than a radio or check was written as button and comes back as a
// QPushButton. A combo gets only the one item that was current, and an unknown kind becomes an
// empty QWidget.
QWidget *make(const QString &kind, const QString &text, int state, QWidget *parent)
{
    if (kind == QLatin1String("radio")) {
        auto *radio = new QRadioButton(text, parent);
        radio->setChecked(state != 0);
        return radio;
    }
    if (kind == QLatin1String("check")) {
        auto *check = new QCheckBox(text, parent);
        check->setChecked(state != 0);
        return check;
    }
    if (kind == QLatin1String("button"))
        return new QPushButton(text, parent);
    if (kind == QLatin1String("field"))
        return new QLineEdit(text, parent);
    if (kind == QLatin1String("combo")) {
        auto *combo = new QComboBox(parent);
        combo->addItem(text);
        return combo;
    }
    if (kind == QLatin1String("label")) {
        auto *label = new QLabel(text, parent);
        label->setAlignment(Qt::Alignment(state));
        return label;
    }
    if (kind == QLatin1String("group"))
        return new QGroupBox(text, parent);
    if (kind == QLatin1String("text")) {
        auto *document = new QLabel(text, parent);
        document->setWordWrap(true);
        document->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return document;
    }
    return new QWidget(parent);
}

}  // namespace

QString describeVisibleWidgets(QWidget *window)
{
    QStringList lines;
    describe(window, 0, lines);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::unique_ptr<QWidget> buildFloor(const QString &description)
{
    std::unique_ptr<QWidget> window;
    std::vector<QWidget *> parents;  // by depth
    for (const QString &line : description.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Escaping keeps tabs out of the text, so a line has exactly six fields: depth, kind, the
        // four box numbers as one field, font, state and text. A line with any other count is
        // skipped.
        if (fields.size() != 6)
            continue;
        const auto depth = std::size_t(fields[0].toInt());
        const QStringList box = fields[2].split(QLatin1Char(' '));
        QWidget *widget = nullptr;
        if (depth == 0) {
            window = std::make_unique<QWidget>();
            widget = window.get();
        } else if (depth <= parents.size()) {
            widget = make(fields[1], unescaped(fields[5]), fields[4].toInt(), parents[depth - 1]);
        } else {
            continue;
        }
        // parents holds the last widget seen at each depth. Cutting it to depth before adding
        // drops the deeper entries: depths 0, 1, 2, 1 give [W], [W,A], [W,A,B] and then [W,C], so
        // C hangs under W. A line more than one depth below the last kept one has no parent and
        // was skipped above.
        parents.resize(depth);
        parents.push_back(widget);
        QFont font;
        font.fromString(fields[3]);
        widget->setFont(font);
        widget->setGeometry(box.value(0).toInt(), box.value(1).toInt(), box.value(2).toInt(), box.value(3).toInt());
    }
    // The children are owned by the window through Qt's parent chain, so dropping the returned
    // pointer deletes them all. The pointer is null if no depth-0 line was read.
    return window;
}

}  // namespace startup_bench
