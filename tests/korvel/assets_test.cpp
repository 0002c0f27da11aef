// The trainer's pictures and documents: every resource is intact; the scheme panel shows a
// drawn picture in every state; every description page opens and can be read to its end;
// the introduction and the indicator names are in place.

#include "korvel/window_picture.h"
#include "support/asset_checks.h"
#include "window_fixture.h"

#include <QFrame>
#include <QIcon>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>

#include <algorithm>

namespace {

using testing_support::readText;

TEST(KorvelAssets, EveryResourceIsIntact) { testing_support::expectResourcesIntact(QStringLiteral(":/korvel")); }

TEST(KorvelAssets, EveryNamedPictureAndDocumentExists)
{
    QStringList names{QStringLiteral("icon.svg")};
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("Image%1.svg").arg(i);
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("OLE%1.html").arg(i);
    for (const QString &name : names)
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/korvel/") + name)) << name.toStdString();
    EXPECT_FALSE(QIcon(QStringLiteral(":/korvel/icon.svg")).pixmap(32, 32).isNull());
}

// The control runs show the same scheme as the training runs.
TEST(KorvelAssets, ControlSchemeIsTheTrainingScheme)
{
    EXPECT_EQ(readText(QStringLiteral(":/korvel/Image1.svg")), readText(QStringLiteral(":/korvel/Image5.svg")));
}

// Labels of a scheme picture that are whole numbers (apparatus and valve numbers), and
// whether it carries the numerals of the subsystems I..V.
QList<int> numberLabels(const QString &file)
{
    QList<int> numbers;
    const QRegularExpression text(QStringLiteral("<text[^>]*>(\\d+)</text>"));
    for (auto it = text.globalMatch(readText(QStringLiteral(":/korvel/") + file)); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool hasSubsystemNumerals(const QString &file)
{
    const QString svg = readText(QStringLiteral(":/korvel/") + file);
    for (const char *numeral : {">I<", ">II<", ">III<", ">IV<", ">V<"})
        if (!svg.contains(QLatin1String(numeral)))
            return false;
    return true;
}

// The four states of the scheme: plain; apparatus numbered 1..16; the same with the
// subsystems I..V; and with the ten numbered regulator valves added.
TEST(KorvelAssets, SchemeStatesCarryTheirLabels)
{
    EXPECT_TRUE(numberLabels(QStringLiteral("Image2.svg")).isEmpty());
    const QList<int> apparatus = numberLabels(QStringLiteral("Image3.svg"));
    const QSet<int> distinct(apparatus.begin(), apparatus.end());
    QSet<int> oneToSixteen;
    for (int n = 1; n <= 16; ++n)
        oneToSixteen.insert(n);
    EXPECT_EQ(distinct, oneToSixteen);
    EXPECT_EQ(numberLabels(QStringLiteral("Image4.svg")), apparatus);

    QList<int> valves = numberLabels(QStringLiteral("Image5.svg"));
    for (int n : apparatus)
        EXPECT_TRUE(valves.removeOne(n)) << n;
    EXPECT_EQ(valves, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    EXPECT_FALSE(hasSubsystemNumerals(QStringLiteral("Image2.svg")));
    EXPECT_FALSE(hasSubsystemNumerals(QStringLiteral("Image3.svg")));
    EXPECT_TRUE(hasSubsystemNumerals(QStringLiteral("Image4.svg")));
    EXPECT_TRUE(hasSubsystemNumerals(QStringLiteral("Image5.svg")));
}

using korvel::testing_window::TrainerWindow;

class KorvelWindowAssets : public TrainerWindow {
protected:
    // The one scheme picture in view, which must be drawn.
    QString shownScheme()
    {
        QStringList shown;
        static const QRegularExpression imageName(QStringLiteral("^Image\\d$"));
        for (QWidget *w : form->findChildren<QWidget *>(imageName)) {
            if (!w->isVisibleTo(form.get()))
                continue;
            shown << w->objectName();
            auto *picture = dynamic_cast<korvel::SvgPicture *>(w);
            EXPECT_TRUE(picture && picture->hasPicture()) << w->objectName().toStdString() << " shows no picture";
        }
        EXPECT_LE(shown.size(), 1) << shown.join(QLatin1Char(' ')).toStdString();
        return shown.value(0);
    }
};

TEST_F(KorvelWindowAssets, WhatIsItShowsSchemeAndIntroduction)
{
    click("Command2");
    EXPECT_EQ(shownScheme(), QStringLiteral("Image2"));
    EXPECT_TRUE(child<QTextBrowser>("OLE1")->toPlainText().contains(QStringLiteral("УКЛ-0,73")));
    click("Command6");
}

TEST_F(KorvelWindowAssets, RunsShowTheSchemeWithRegulators)
{
    click("Command3");
    click("Command8");
    EXPECT_EQ(shownScheme(), QStringLiteral("Image5"));
    click("Command9");
    click("Command4");
    type("Text2", QStringLiteral("Иванов И.И."));
    type("Text3", QStringLiteral("ХТ-11"));
    click("Command8");
    EXPECT_EQ(shownScheme(), QStringLiteral("Image1"));
    click("Command9");
}

// Every page opens with its picture; the pages that do not scroll fit the page area, and
// the bar of the others reaches the end of the document.
TEST_F(KorvelWindowAssets, EveryDescriptionPageCanBeReadToItsEnd)
{
    const char *const expectedScheme[] = {"Image3", "Image3", "Image4", "Image5", "Image5", "Image5"};
    click("Command7");
    auto *area = child<QFrame>("Frame6");
    auto *bar = child<QScrollBar>("VScroll1");
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        click(QStringLiteral("Option%1").arg(page).toLatin1().constData());
        EXPECT_EQ(shownScheme(), QString::fromLatin1(expectedScheme[page - 1]));
        auto *document = child<QTextBrowser>(QStringLiteral("OLE%1").arg(page + 1).toLatin1().constData());
        ASSERT_TRUE(document->isVisibleTo(form.get()));
        EXPECT_FALSE(document->toPlainText().trimmed().isEmpty());
        bar->setValue(bar->minimum());
        const int bottom = document->y() + int(document->document()->size().height());
        EXPECT_LE(bottom, area->contentsRect().bottom() + 2) << "the end of the page cannot be reached";
    }
    click("Option7");
}

// The indicator names stand one per row, in the order of the two value lists.
TEST_F(KorvelWindowAssets, IndicatorNamesAreInListOrder)
{
    const QStringList expected{
        QStringLiteral("Производительность, т.HNO3/сут"),
        QStringLiteral("Расход NH3, м3/ч"),
        QStringLiteral("Расход воздуха, м3/ч"),
        QStringLiteral("Концентрация NH3, %"),
        QStringLiteral("Расход Н2O, м3/ч"),  // Cyrillic Н, Latin O, as the panel shows it
        QStringLiteral("Расход СН4, м3/ч"),  // Cyrillic С and Н
        QStringLiteral("Концентрация кислоты, %"),
        QStringLiteral("Степень конверсии NH3, %"),
        QStringLiteral("Содержание NO после абс., %"),
        QStringLiteral("Потери Pt, г/ч"),
    };
    const QString text = child<QTextBrowser>("OLE8")->toPlainText();
    EXPECT_EQ(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

}  // namespace
