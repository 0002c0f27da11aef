/*
 * Drives the SO2 window through its buttons and checks what its export actions produce: the
 * results table on the clipboard and as CSV, the plot as SVG and PNG, and the report as PDF, whose
 * text pdfText extracts with pdftotext. Each test picks a program by its radio button, runs it,
 * and then triggers an action by object name. The fixture keeps a temporary directory for every
 * saved file and a DialogAnswerer for message boxes; its count tells whether a run was refused.
 * Exported numbers are checked against the rows of the list widget and the state's equilibrium
 * table.
 */
#include "window_test_support.h"

#include "so2/figure.h"

#include "support/dialog_answerer.h"
#include "support/export_checks.h"
#include "support/file_dialog_driver.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>

using namespace testing_support;

namespace {

// The form is shown from the constructor because the tests ask which widgets are visible, and the
// export button is hidden before a run.
class So2Export : public so2::testing::WindowTest {
protected:
    So2Export() { form.show(); }

    // Selects program `program` by its radio button "Option<k>" and clicks Command3, then
    // Command4; the tests later click Command4 alone to run again after editing a field.
    void run(int program)
    {
        get<QRadioButton>(QStringLiteral("Option%1").arg(program))->click();
        get<QPushButton>(QStringLiteral("Command3"))->click();
        get<QPushButton>(QStringLiteral("Command4"))->click();
    }
    void plot() { get<QPushButton>(QStringLiteral("Command5"))->click(); }
    void trigger(const char *action) { triggerAction(form, action); }
    // Saves through the named action into the temporary directory and returns the path, which the
    // tests read back with fileBytes or QImage.
    QString saveAs(const char *action, const QString &name) { return saveThrough(form, action, dir.filePath(name)); }
    // The rows of List<k> as shown; the CSV, clipboard and report are all compared against them.
    QStringList listLines(int program)
    {
        QStringList lines;
        auto *list = get<QListWidget>(QStringLiteral("List%1").arg(program));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    QTemporaryDir dir;
    DialogAnswerer answers;
};

}  // namespace

// All six actions exist by object name before any run, while the export button stays hidden.
TEST_F(So2Export, EveryResultsActionIsThereWithItsName)
{
    for (const char *name :
         {"copyTableAction", "saveTableAction", "copyPlotAction", "savePlotAction", "printAction", "saveReportAction"})
        EXPECT_NE(form.findChild<QAction *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_FALSE(shown(QStringLiteral("exportMenuButton")));  // the start screen is up
}

TEST_F(So2Export, TableGoesWholeToClipboardAndCsv)
{
    run(1);
    EXPECT_TRUE(shown(QStringLiteral("exportMenuButton")));
    const QStringList lines = listLines(1);
    ASSERT_GT(lines.size(), 5);

    trigger("copyTableAction");
    const QStringList clip = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    // One line more than the list: the header, whose first tab-separated columns are T, K, Xp and
    // Kp.
    ASSERT_EQ(clip.size(), lines.size() + 1);
    EXPECT_TRUE(clip[0].startsWith(QStringLiteral("T, K\tXp\tKp")));

    // The CSV's first row is the header too, so CSV row r + 1 holds list line r; cells are
    // compared as numbers read in the default locale, not as text.
    const auto rows = csvRows(fileBytes(saveAs("saveTableAction", QStringLiteral("eq.csv"))));
    ASSERT_EQ(rows.size(), lines.size() + 1);
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList shownCells = common::splitColumns(lines[r]);
        ASSERT_EQ(rows[r + 1].size(), shownCells.size());
        for (int c = 0; c < shownCells.size(); ++c) {
            bool ok = false;
            EXPECT_EQ(QLocale().toDouble(rows[r + 1][c], &ok), QLocale().toDouble(shownCells[c]));
            EXPECT_TRUE(ok);
        }
    }
}

TEST_F(So2Export, CancelledSaveWritesNothing)
{
    run(1);
    // A driver given std::nullopt picks no file; the dialog must still open once, and the
    // directory must stay empty.
    FileDialogDriver driver(std::nullopt);
    trigger("savePlotAction");
    EXPECT_EQ(driver.opened(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(So2Export, EquilibriumCurveOfTheSvgFollowsTheTable)
{
    run(1);
    // Plotting asks a question first; it is answered Yes before the click.
    answers.press(QMessageBox::Yes);
    plot();
    const auto &s = form.state();
    bool parsed = false;
    const auto lines = svgPolylines(fileBytes(saveAs("savePlotAction", QStringLiteral("eq.svg"))), &parsed);
    ASSERT_TRUE(parsed);
    // The equilibrium curve is the red polyline with exactly one point per table row; rows of
    // eqTable run from 1 to eqCount, column 0 being T and column 1 Xp.
    const auto curve = std::find_if(lines.begin(), lines.end(), [&](const SvgPolyline &p) {
        return p.stroke == so2::plot::red && p.points.size() == s.results.eqCount;
    });
    ASSERT_NE(curve, lines.end());
    // The points are the table's (T, Xp) on linear axes: fixed by the first
    // and the last row, every other row falls on its place.
    const int last = s.results.eqCount;
    // Places a row by linear interpolation between the first and last points: a row whose T lies
    // halfway between the first and last T gets fx = 0.5 and an x halfway between p0 and p1.
    auto expected = [&](int row) {
        const QPointF p0 = curve->points.first(), p1 = curve->points.last();
        const double fx = (s.results.eqTable(0, row) - s.results.eqTable(0, 1)) /
                          (s.results.eqTable(0, last) - s.results.eqTable(0, 1));
        const double fy = (s.results.eqTable(1, row) - s.results.eqTable(1, 1)) /
                          (s.results.eqTable(1, last) - s.results.eqTable(1, 1));
        return QPointF(p0.x() + fx * (p1.x() - p0.x()), p0.y() + fy * (p1.y() - p0.y()));
    };
    for (int row = 1; row <= last; ++row) {
        EXPECT_NEAR(curve->points[row - 1].x(), expected(row).x(), 1.0) << row;
        EXPECT_NEAR(curve->points[row - 1].y(), expected(row).y(), 1.0) << row;
    }
    // Higher temperature, lower equilibrium conversion: y grows downwards.
    EXPECT_GT(curve->points.last().x(), curve->points.first().x());
    EXPECT_GT(curve->points.last().y(), curve->points.first().y());

    const QImage png(saveAs("savePlotAction", QStringLiteral("eq.png")));
    ASSERT_FALSE(png.isNull());
    // A curve point in SVG units is turned into a PNG pixel by dividing by unitsPerPixel and
    // doubling; the pixel there must be clearly red.
    const QPointF mid = curve->points[s.results.eqCount / 2] / common::unitsPerPixel * 2;
    const QColor at = png.pixelColor(mid.toPoint());
    EXPECT_GT(at.red(), 200);
    EXPECT_LT(at.green() + at.blue(), 120);
}

TEST_F(So2Export, BedStaircaseComesWithEquilibriumAndOptimumOnThePage)
{
    run(9);
    ASSERT_FALSE(listLines(9).isEmpty());
    answers.press(QMessageBox::Yes);
    plot();
    const QByteArray pdf = fileBytes(saveAs("saveReportAction", QStringLiteral("report.pdf")));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const auto text = pdfText(pdf);
    ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
    for (const QString &s :
         {QStringLiteral("программа 9"), QStringLiteral("Равновесие Xp(T)"), QStringLiteral("Оптимальные температуры"),
          QStringLiteral("Катализатор"), QStringLiteral("Число слоёв"), QStringLiteral("Tн, K")})
        EXPECT_TRUE(text->contains(s)) << s.toStdString();
    for (const QString &line : listLines(9))
        for (const QString &cell : common::splitColumns(line))
            EXPECT_TRUE(text->contains(cell)) << cell.toStdString();

    // plotFigure is called directly with this one program and the window's state; it must give at
    // least two curves with no bed drawn.
    const common::Figure f = so2::plotFigure(so2::PlotArea::Picture1, {{9, {}, 0, {}, form.state()}}, 0);
    EXPECT_GE(f.curves.size(), 2u);  // equilibrium and optimum even without beds drawn
}

// The report stands beside the table it prints: a later run that was refused,
// or a flow mode chosen without running, changes neither its inputs nor its variant.
TEST_F(So2Export, ReportNamesTheInputsAndFlowModeTheTableWasComputedWith)
{
    run(7);
    ASSERT_EQ(answers.count(), 0);
    // Running again with this cold-gas temperature is refused, which the single answered message
    // confirms.
    get<QLineEdit>(QStringLiteral("Text14"))->setText(QStringLiteral("800"));  // cold gas beyond 670 K
    get<QPushButton>(QStringLiteral("Command4"))->click();
    ASSERT_EQ(answers.count(), 1);
    auto text = pdfText(fileBytes(saveAs("saveReportAction", QStringLiteral("refused.pdf"))));
    ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
    // The report keeps the 490,0 K of the accepted run, not the refused 800.
    EXPECT_TRUE(text->contains(QStringLiteral("490,0 K")));
    EXPECT_FALSE(text->contains(QStringLiteral("800,0 K")));

    // Switches to program 4 with Option10 and the first catalyst, and runs it; the answer count
    // stays at 1, so the run was accepted.
    get<QPushButton>(QStringLiteral("Command2"))->click();
    get<QRadioButton>(QStringLiteral("Option4"))->click();
    get<QPushButton>(QStringLiteral("Command3"))->click();
    get<QRadioButton>(QStringLiteral("Option10"))->click();
    get<QComboBox>(QStringLiteral("Combo1"))->setCurrentIndex(0);
    get<QPushButton>(QStringLiteral("Command4"))->click();
    ASSERT_EQ(answers.count(), 1);
    // Option11 is only chosen, not run: the report must still name the plug-flow variant the table
    // was computed with.
    get<QRadioButton>(QStringLiteral("Option11"))->click();
    text = pdfText(fileBytes(saveAs("saveReportAction", QStringLiteral("switched.pdf"))));
    ASSERT_TRUE(text.has_value());
    // The variant's title may wrap on the page.
    EXPECT_TRUE(text->simplified().contains(QStringLiteral("(идеальное вытеснение)")));
    EXPECT_FALSE(text->simplified().contains(QStringLiteral("(идеальное смешение)")));
}

// The report lists what the digits depend on: no inlet temperature for mixed
// beds, which run at their optimal temperatures, and the constants of a typed catalyst.
TEST_F(So2Export, ReportListsTheInputsTheRunUsed)
{
    run(6);  // mixed beds by default
    ASSERT_EQ(answers.count(), 0);
    auto text = pdfText(fileBytes(saveAs("saveReportAction", QStringLiteral("mixed.pdf"))));
    ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
    EXPECT_FALSE(text->contains(QStringLiteral("T1н")));

    // Option10 leaves mixed beds; catalyst index 3 is the typed one, whose seven constants go into
    // Text15 to Text21 in order.
    get<QRadioButton>(QStringLiteral("Option10"))->click();
    get<QComboBox>(QStringLiteral("Combo1"))->setCurrentIndex(3);  // "Новый"
    const char *typed[] = {"753", "1,4", "176,7", "58,6", "0", "713", "803"};
    for (int c = 0; c < 7; ++c)
        get<QLineEdit>(QStringLiteral("Text%1").arg(15 + c))->setText(QString::fromUtf8(typed[c]));
    get<QPushButton>(QStringLiteral("Command4"))->click();
    ASSERT_EQ(answers.count(), 0);
    text = pdfText(fileBytes(saveAs("saveReportAction", QStringLiteral("typed.pdf"))));
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QStringLiteral("T1н")));
    // Each constant is printed with its unit; simplified() joins the words a line break may split.
    for (const char *constant : {"K* = 1,4 1/с", "E1 = 176,7 кДж/моль", "T23 = 803 K"})
        EXPECT_TRUE(text->simplified().contains(QString::fromUtf8(constant))) << constant;
}
