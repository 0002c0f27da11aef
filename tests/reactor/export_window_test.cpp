/*
 * Tests the export actions of the reactor window's results page: copying and saving the table,
 * saving plots as PNG, SVG and PDF, saving and printing the report page, and the series dialog.
 * Each test drives the window through the fixture's click and type helpers and then triggers an
 * action by its object name. Modal dialogs are answered by driver objects, and each driver must be
 * built before the trigger that opens its dialog. Message boxes are recorded by the DialogAnswerer
 * member. Files land in a temporary directory made anew for each test, and they are read back and
 * checked against the numbers parsed from the on-screen table or against the figure the window
 * builds.
 */
#include "window_test_fixture.h"

#include "reactor/figure.h"
#include "reactor/plot.h"

#include "common/export_file.h"
#include "support/export_checks.h"
#include "support/file_dialog_driver.h"
#include "support/modal_driver.h"

#include "common/export_figure.h"
#include "common/figure_view.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>

using namespace testing_support;

namespace {

// Adds to the Russian-locale window fixture a scratch directory, a message-box recorder and
// helpers that read the results table and save through a file dialog.
class ReactorExport : public RussianReactorWindow {
protected:
    // Looks the action up by object name on the form and triggers it.
    void trigger(const char *action) { triggerAction(form, action); }
    // Triggers a save action and chooses `name` in its file dialog.
    QString saveAs(const char *action, const QString &name) { return saveThrough(form, action, dir.filePath(name)); }
    // The rows of the table on the results page, as numbers.
    QList<QList<double>> shownNumbers()
    {
        // Under the Russian locale a cell such as "0,5" parses, so the numbers depend on the
        // default locale in force.
        QList<QList<double>> rows;
        // Runs of CR and LF count as one break and empty lines are skipped, so CRLF and LF tables
        // give the same rows.
        for (const QString &line : table().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
            QList<double> row;
            for (const QString &cell : common::splitColumns(line)) {
                bool ok = false;
                const double v = QLocale().toDouble(cell, &ok);
                // A cell that is not a number is dropped, not stored as zero, so a row may hold
                // fewer values than the table has columns.
                if (ok)
                    row << v;
            }
            // A row is appended even when none of its cells parsed, which keeps one entry per
            // table line.
            rows << row;
        }
        return rows;
    }

    // Each test gets a new, empty directory, so the QDir::isEmpty checks prove that nothing was
    // written.
    QTemporaryDir dir;
    // Counts the message boxes raised. It keeps the title and text of the last one and can be told
    // which button to press.
    DialogAnswerer answers;
};

}  // namespace

TEST_F(ReactorExport, EveryResultsActionIsThereWithItsName)
{
    // Each action must exist under exactly this object name, because the other tests find them by
    // it.
    for (const char *name : {"copyTableAction", "saveTableAction", "copyPlotAction", "savePlotAction", "printAction",
                             "saveReportAction", "seriesAction"})
        EXPECT_NE(form.findChild<QAction *>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(ReactorExport, BeforeAnyRunNothingIsWritten)
{
    // The driver would choose t.csv, but the assertions below show the dialog never opens.
    FileDialogDriver driver(dir.filePath(QStringLiteral("t.csv")));
    trigger("saveTableAction");
    // Without a run, saving the table raises one message instead of opening the file dialog, and
    // the directory stays empty.
    EXPECT_EQ(driver.opened(), 0);
    EXPECT_EQ(answers.count(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ReactorExport, ClipboardAndCsvHoldTheWholeTableWithHeadings)
{
    click(QStringLiteral("Option9"));  // complex reaction: five columns and marks
    click(QStringLiteral("Command3"));
    const auto shown = shownNumbers();
    // The checks below compare every shown row, so they need a table of a useful length.
    ASSERT_GE(shown.size(), 11);

    trigger("copyTableAction");
    // The clipboard holds tab-separated text with one heading line and then one line per table
    // row, hence the size of the shown table plus one.
    const QStringList clip = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(clip.size(), shown.size() + 1);
    EXPECT_TRUE(clip[0].startsWith(QStringLiteral("τ, с\tX\tY\tS"))) << clip[0].toStdString();

    const QList<QStringList> rows = csvRows(fileBytes(saveAs("saveTableAction", QStringLiteral("table.csv"))));
    ASSERT_EQ(rows.size(), shown.size() + 1);
    // Only the first four headings are compared, because the columns after S depend on the
    // reaction.
    EXPECT_EQ(rows[0].mid(0, 4),
              QStringList({QStringLiteral("τ, с"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("S")}));
    // Each CSV cell, parsed in the default locale, must equal the shown value exactly, so the CSV
    // carries the same digits as the screen.
    for (int r = 0; r < shown.size(); ++r)
        for (int c = 0; c < shown[r].size(); ++c)
            EXPECT_EQ(QLocale().toDouble(rows[r + 1][c]), shown[r][c]) << r << "," << c;
}

TEST_F(ReactorExport, CancelledDialogWritesNothingAndAFailedWriteNamesThePath)
{
    click(QStringLiteral("Command3"));
    {
        // An empty choice makes the driver cancel the file dialog.
        FileDialogDriver driver(std::nullopt);
        trigger("saveTableAction");
        // The driver is scoped to this block, so its count covers this one trigger.
        EXPECT_EQ(driver.opened(), 1);
    }
    // A cancelled save writes no file and raises no message.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(answers.count(), 0);

    // A file in the place of the folder: the write fails and says where.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    // Makes a regular file named "blocker", and an empty result means the write succeeded. A path
    // under it then cannot be created as a folder.
    ASSERT_FALSE(common::writeFileAtomically(blocker, "x").has_value());
    // Choosing a file inside that file makes the save fail.
    FileDialogDriver driver(blocker + QStringLiteral("/table.csv"));
    trigger("saveTableAction");
    ASSERT_EQ(answers.count(), 1);
    // The failure is reported in a box titled "Сохранение" whose text names the blocking path with
    // native separators.
    EXPECT_EQ(answers.last().title, QStringLiteral("Сохранение"));
    EXPECT_TRUE(answers.last().text.contains(QDir::toNativeSeparators(blocker))) << answers.last().text.toStdString();
}

TEST_F(ReactorExport, SavedPlotsHoldTheCurvesOfTheTable)
{
    click(QStringLiteral("Command3"));
    click(QStringLiteral("Command7"));
    // The reference figure is built from the window's state as a single run with no extra options,
    // and its mapping gives the expected coordinates.
    const auto &s = form.state();
    const common::Figure figure = reactor::profileFigure({s}, {});

    // PNG: twice the screen size, the X colour where the curve ends.
    const QImage png(saveAs("savePlotAction", QStringLiteral("plot.png")));
    ASSERT_FALSE(png.isNull());
    // The PNG is drawn at twice the screen scale: figure units divided by unitsPerPixel, times 2.
    EXPECT_EQ(png.width(), qRound(figure.size.width() / common::unitsPerPixel * 2));
    // Point 150 of the stored arrays, mapped into figure units and then scaled to PNG pixels like
    // the width above.
    const QPointF end = figure.map(s.tauArr[150], s.convArr[150]) / common::unitsPerPixel * 2;
    const QColor at = png.pixelColor(end.toPoint());
    // The pixel counts as the X colour when its red, green and blue differences from convColor add
    // up to less than 60, not only on an exact match.
    EXPECT_LT(std::abs(at.red() - reactor::convColor().red()) + std::abs(at.green() - reactor::convColor().green()) +
                  std::abs(at.blue() - reactor::convColor().blue()),
              60);

    // SVG: the X polyline passes through every point of the table.
    bool parsed = false;
    const auto lines = svgPolylines(fileBytes(saveAs("savePlotAction", QStringLiteral("plot.svg"))), &parsed);
    ASSERT_TRUE(parsed);
    const auto curve = std::find_if(lines.begin(), lines.end(), [](const SvgPolyline &p) {
        // The X curve is the polyline stroked in convColor with 201 points, one per stored point.
        return p.stroke == reactor::convColor() && p.points.size() == 201;
    });
    ASSERT_NE(curve, lines.end());
    // For each table row, the curve point nearest in x is compared with the mapped (τ, X) of that
    // row.
    for (const QList<double> &row : shownNumbers()) {
        const QPointF expected = figure.map(row[0], row[1]);
        const auto nearest = std::min_element(curve->points.begin(), curve->points.end(), [&](QPointF a, QPointF b) {
            return std::abs(a.x() - expected.x()) < std::abs(b.x() - expected.x());
        });
        // Two units of slack in x.
        EXPECT_NEAR(nearest->x(), expected.x(), 2.0);
        EXPECT_NEAR(nearest->y(), expected.y(), 4.0);  // the table shows X to 0,001 of 5200 units
    }

    const QByteArray pdf = fileBytes(saveAs("savePlotAction", QStringLiteral("plot.pdf")));
    // The PDF is checked only for its header.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
}

TEST_F(ReactorExport, ReportPageHoldsVariantInputsTableAndPlotText)
{
    // This value must come back in the report as "= 420 K".
    type(QStringLiteral("Text1"), QStringLiteral("420"));
    click(QStringLiteral("Command3"));
    const QByteArray pdf = fileBytes(saveAs("saveReportAction", QStringLiteral("report.pdf")));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const auto text = pdfText(pdf);
    // pdfText needs the external pdftotext tool, and without it the test fails with this hint.
    ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
    EXPECT_TRUE(text->contains(QStringLiteral("Идеальное вытеснение")));
    EXPECT_TRUE(text->contains(QStringLiteral("= 420 K")));
    EXPECT_TRUE(text->contains(QStringLiteral("= 30 кДж/моль")));  // E1 of the default case
    EXPECT_TRUE(text->contains(QStringLiteral("τ, с")));
    // Every table line must appear in the report through its second column.
    for (const QString &line : table().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        EXPECT_TRUE(text->contains(common::splitColumns(line).value(1))) << line.toStdString();
    // pdftotext ends each page with a form feed, so one form feed means the report is a single
    // page.
    EXPECT_EQ(text->count(QChar(u'\f')), 1);
}

TEST_F(ReactorExport, SimpleReactionReportAndSeriesHaveTheOrdersOfItsFactors)
{
    // k (1 - X)^n1 (1 - aX)^n2 / (1 + bX)^n3: with a and b set, n2 and n3
    // change the table, and the window shows their fields for every reaction.
    type(QStringLiteral("Text16"), QLocale().toString(0.5));
    type(QStringLiteral("Text17"), QStringLiteral("2"));
    type(QStringLiteral("Text19"), QStringLiteral("2"));
    type(QStringLiteral("Text20"), QStringLiteral("3"));
    click(QStringLiteral("Command3"));
    // The run must succeed with these inputs before its report can be saved.
    ASSERT_TRUE(resultsShown());
    const auto text = pdfText(fileBytes(saveAs("saveReportAction", QStringLiteral("report.pdf"))));
    ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
    // The text of the PDF spaces its cells as it likes.
    EXPECT_TRUE(text->contains(QRegularExpression(QStringLiteral("n2\\s*=\\s*2")))) << text->toStdString();
    EXPECT_TRUE(text->contains(QRegularExpression(QStringLiteral("n3\\s*=\\s*3")))) << text->toStdString();

    QStringList offered;
    // Answers the dialog named "seriesDialog": it records the data of each seriesParameter item,
    // which holds the object names of the input fields, and then rejects the dialog so nothing
    // runs.
    ModalDriver<QDialog> series(
        [&](QDialog *dialog) {
            const auto *parameter = dialog->findChild<QComboBox *>(QStringLiteral("seriesParameter"));
            for (int i = 0; i < parameter->count(); ++i)
                offered << parameter->itemData(i).toString();
            dialog->reject();
        },
        QStringLiteral("seriesDialog"));
    trigger("seriesAction");
    ASSERT_EQ(series.opened(), 1);
    // Both order fields must be offered as series parameters.
    EXPECT_TRUE(offered.contains(QStringLiteral("Text19"))) << offered.join(u' ').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Text20"))) << offered.join(u' ').toStdString();
}

TEST_F(ReactorExport, RunsDrawnOverAreNamedByWhatDiffersAndFitTheScale)
{
    click(QStringLiteral("Command3"));
    click(QStringLiteral("Command7"));
    type(QStringLiteral("Text4"), QStringLiteral("3"));  // a longer reactor than the plot's scale
    click(QStringLiteral("Command3"));
    // The No answer goes to the message box raised by the next plot click, and with it the second
    // run is drawn over the first, which gives two curves.
    answers.press(QMessageBox::No);
    click(QStringLiteral("Command7"));

    bool parsed = false;
    const auto lines = svgPolylines(fileBytes(saveAs("savePlotAction", QStringLiteral("two.svg"))), &parsed);
    ASSERT_TRUE(parsed);
    std::vector<QPolygonF> curves;
    // Only the two X curves have 201 points, which sets them apart from the axes and other
    // polylines.
    for (const SvgPolyline &p : lines)
        if (p.points.size() == 201)
            curves.push_back(p.points);
    ASSERT_EQ(curves.size(), 2u);
    // Both on one time scale that holds the longer run: its end lies three
    // times as far from τ = 0 as the end of the first, inside the figure.
    const double left = curves[0].first().x();
    EXPECT_NEAR(curves[1].first().x(), left, 1e-6);
    EXPECT_NEAR((curves[1].last().x() - left) / (curves[0].last().x() - left), 3.0, 1e-3);
    // Keeps the longer run's end inside the picture.
    EXPECT_LT(curves[1].last().x(), 9000);
    const auto text = pdfText(fileBytes(saveAs("savePlotAction", QStringLiteral("two.pdf"))));
    ASSERT_TRUE(text.has_value());
    // Each run is named in the legend by τк, the one input that differs between them.
    EXPECT_TRUE(text->contains(QStringLiteral("τк = 1 с")));
    EXPECT_TRUE(text->contains(QStringLiteral("τк = 3 с")));
}

TEST_F(ReactorExport, SavedPlotIsTheFigureOnTheScreen)
{
    click(QStringLiteral("Command3"));
    click(QStringLiteral("Command7"));
    type(QStringLiteral("Text1"), QStringLiteral("420"));
    click(QStringLiteral("Command3"));
    answers.press(QMessageBox::No);
    click(QStringLiteral("Command7"));
    // The figure currently shown in Picture1, holding both runs.
    const common::Figure &shown = form.findChild<common::FigureView *>(QStringLiteral("Picture1"))->figure();
    ASSERT_EQ(shown.curves.size(), 2u);
    const QImage png(saveAs("savePlotAction", QStringLiteral("screen.png")));
    // The saved PNG must equal, pixel for pixel, the on-screen figure rendered at scale 2. Both
    // sides are converted to one format so that only the pixels are compared.
    EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32),
              common::figureImage(shown, 2.0).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(ReactorExport, PrintDialogPrintsTheReportPage)
{
    type(QStringLiteral("Text1"), QStringLiteral("420"));
    click(QStringLiteral("Command3"));
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    {
        // Qt's own print dialog: no printer but the PDF file, whose name is typed.
        ModalDriver<QPrintDialog> printing([&](QPrintDialog *dialog) {
            // The file-name field may be absent, so the printer's output file name is set directly
            // as well.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            if (name)
                name->setText(path);
            dialog->printer()->setOutputFileName(path);
            // Queued, so accept runs from the dialog's own event loop after exec has started.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        trigger("printAction");
        ASSERT_EQ(printing.opened(), 1);
        const QByteArray pdf = fileBytes(path);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        const auto text = pdfText(pdf);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(text->contains(QStringLiteral("= 420 K")));
    }

    // Cancelled: nothing printed.
    QFile::remove(path);
    ModalDriver<QPrintDialog> cancelling(
        [](QPrintDialog *dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); });
    trigger("printAction");
    EXPECT_EQ(cancelling.opened(), 1);
    EXPECT_FALSE(QFile::exists(path));
}

// The range offered is one the dialog reads back: 800 K to 1200 K, never
// "1 200" (refused as no number) nor, for an English system, "1,200" (1,2 K).
TEST_F(ReactorExport, SeriesDialogOffersARangeItReadsBack)
{
    // Runs the same check under the Russian and the US English locale.
    for (const QLocale &locale :
         {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Sets the default locale for the window and for the parsing in this test.
        QLocale::setDefault(locale);
        type(QStringLiteral("Text1"), QStringLiteral("800"));
        QString offered;
        ModalDriver<QDialog> series(
            [&](QDialog *dialog) {
                auto *parameter = dialog->findChild<QComboBox *>(QStringLiteral("seriesParameter"));
                parameter->setCurrentIndex(parameter->findData(QStringLiteral("Text1")));
                // Read after Text1 is selected, so this is the end value the dialog proposes from
                // the 800 entered.
                offered = dialog->findChild<QLineEdit *>(QStringLiteral("seriesEnd"))->text();
                // Two steps give two rows, 800 and 1200.
                dialog->findChild<QSpinBox *>(QStringLiteral("seriesSteps"))->setValue(2);
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            },
            QStringLiteral("seriesDialog"));
        trigger("seriesAction");
        ASSERT_EQ(series.opened(), 1);
        EXPECT_EQ(offered, QStringLiteral("1200"));
        // A refused end value would show up here as a message.
        EXPECT_EQ(answers.count(), 0) << answers.last().text.toStdString();
        auto *summary = form.findChild<QTableWidget *>(QStringLiteral("seriesTable"));
        ASSERT_NE(summary, nullptr);
        ASSERT_EQ(summary->rowCount(), 2);
        // The second row of the summary holds the proposed end, read back as 1200.
        EXPECT_EQ(QLocale().toDouble(summary->item(1, 0)->text()), 1200.0);
        // Clears the recorder so the next locale starts from zero messages.
        answers.clear();
    }
}

TEST_F(ReactorExport, SeriesDialogRunsTheValuesChosen)
{
    ModalDriver<QDialog> series(
        [](QDialog *dialog) {
            auto *parameter = dialog->findChild<QComboBox *>(QStringLiteral("seriesParameter"));
            // Runs a series over Text4 from 1 to 3 in three steps.
            parameter->setCurrentIndex(parameter->findData(QStringLiteral("Text4")));
            dialog->findChild<QLineEdit *>(QStringLiteral("seriesStart"))->setText(QStringLiteral("1"));
            dialog->findChild<QLineEdit *>(QStringLiteral("seriesEnd"))->setText(QStringLiteral("3"));
            dialog->findChild<QSpinBox *>(QStringLiteral("seriesSteps"))->setValue(3);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        },
        QStringLiteral("seriesDialog"));
    trigger("seriesAction");
    ASSERT_EQ(series.opened(), 1);
    auto *summary = form.findChild<QTableWidget *>(QStringLiteral("seriesTable"));
    ASSERT_NE(summary, nullptr);
    // Three steps give values 1, 2 and 3, one summary row each.
    ASSERT_EQ(summary->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(QLocale().toDouble(summary->item(row, 0)->text()), 1.0 + row) << row;
    auto *plot = form.findChild<common::FigureView *>(QStringLiteral("seriesPlot"));
    ASSERT_NE(plot, nullptr);
    // The series plot holds one curve per value.
    EXPECT_EQ(plot->figure().curves.size(), 3u);
}
