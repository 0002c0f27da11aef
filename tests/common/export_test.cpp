/*
 * Tests the export helpers: CSV and clipboard text of tables, axis ticks, figures as SVG, PNG and
 * PDF, report PDFs over several pages, whole-file writes, and the save and print dialogs.
 * LocaleScope sets the default QLocale for one scope and restores the earlier default on leaving
 * it, so the expected decimal separators depend on it. Helper drivers answer the file, print and
 * message dialogs as they open. pdfText extracts a PDF's text so its content can be searched.
 */
#include "common/export_figure.h"
#include "common/export_file.h"
#include "common/export_report.h"
#include "common/figure.h"
#include "common/text_table.h"

#include "support/dialog_answerer.h"
#include "support/export_checks.h"
#include "support/file_dialog_driver.h"
#include "support/modal_driver.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

struct LocaleScope {
    explicit LocaleScope(const QLocale &l) { QLocale::setDefault(l); }
    // saved is default-constructed before the constructor body runs, so it holds the default in
    // force before setDefault changes it.
    ~LocaleScope() { QLocale::setDefault(saved); }
    QLocale saved;
};

const QLocale russian(QLocale::Russian, QLocale::Russia);
const QLocale english(QLocale::English, QLocale::UnitedStates);

common::TextTable sampleTable()
{
    // The cells are stored as already formatted Russian strings, with comma decimals and leading
    // zeros, as a view shows them.
    return {{QStringLiteral("τ, с"), QStringLiteral("X"), QStringLiteral("T, K")},
            {{QStringLiteral("000,10"), QStringLiteral("0,095"), QStringLiteral("400,0")},
             {QStringLiteral("001,00"), QStringLiteral("0,632"), QStringLiteral("412,5")}}};
}

}  // namespace

TEST(TextTableExport, CsvOpensInARussianSpreadsheetAsItIs)
{
    LocaleScope ru(russian);
    // Under a Russian default locale, the rows end in CR LF and read back as exactly the strings
    // the table holds.
    const QByteArray csv = common::toCsv(sampleTable());
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(csv.contains("\r\n"));
    const QList<QStringList> rows = csvRows(csv);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], sampleTable().headings);
    EXPECT_EQ(rows[1], sampleTable().rows[0]);
    // The numbers as shown: a Russian spreadsheet reads "001,00" as 1.
    EXPECT_EQ(russian.toDouble(rows[2][0]), 1.0);
    EXPECT_EQ(russian.toDouble(rows[2][2]), 412.5);
}

TEST(TextTableExport, SeparatorFollowsTheDecimalPointAndCellsAreQuotedWhereNeeded)
{
    // Under Russian the separator is a semicolon, so "a;b" and the quoted heading need quoting;
    // under English it is a comma, so "1,5" must be quoted to stay one cell.
    const common::TextTable awkward{{QStringLiteral("a;b"), QStringLiteral("say \"x\"")},
                                    {{QStringLiteral("1,5"), QStringLiteral("plain")}}};
    {
        LocaleScope ru(russian);
        const auto rows = csvRows(common::toCsv(awkward), u';');
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0], awkward.headings);
        EXPECT_EQ(rows[1], awkward.rows[0]);
    }
    {
        LocaleScope en(english);
        const auto rows = csvRows(common::toCsv(awkward), u',');
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1], awkward.rows[0]);  // "1,5" stays one quoted cell
    }
}

// A name typed into the register opens as text, never as a formula that a
// spreadsheet would run; numbers keep their sign.
TEST(TextTableExport, CsvCellsNeverOpenAsFormulas)
{
    // clang-format off
    const QStringList typed{QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("+1+cmd|' /C calc'!A0"),
                            QStringLiteral("-2+3"), QStringLiteral("@SUM(A1)"), QStringLiteral("-0,250"),
                            QStringLiteral("+3"), QStringLiteral("1,5E-03"), QStringLiteral("-"), QStringLiteral("Иванов")};
    // A cell beginning with =, +, - or @ gets a leading apostrophe unless it reads as a number in
    // the locale's format, as -0,250, +3 and 1,5E-03 do; a lone minus and plain text are written
    // unchanged.
    const QStringList written{QStringLiteral("'=HYPERLINK(\"http://x\")"), QStringLiteral("'+1+cmd|' /C calc'!A0"),
                              QStringLiteral("'-2+3"), QStringLiteral("'@SUM(A1)"), QStringLiteral("-0,250"),
                              QStringLiteral("+3"), QStringLiteral("1,5E-03"), QStringLiteral("-"), QStringLiteral("Иванов")};
    // clang-format on
    LocaleScope ru(russian);
    // {{}, {typed}} is a table with no headings and one row, and only that row is written.
    const auto rows = csvRows(common::toCsv({{}, {typed}}), u';');
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], written);
}

TEST(TextTableExport, ClipboardTextHoldsHeadingsAndEveryRow)
{
    // Clipboard text puts tabs between cells and a newline after each row, the heading row
    // included.
    EXPECT_EQ(common::toClipboardText(sampleTable()),
              QStringLiteral("τ, с\tX\tT, K\n000,10\t0,095\t400,0\n001,00\t0,632\t412,5\n"));
    // splitColumns splits at runs of blanks and drops leading and trailing ones.
    EXPECT_EQ(common::splitColumns(QStringLiteral("  0,000   0,0000   max ")),
              QStringList({QStringLiteral("0,000"), QStringLiteral("0,0000"), QStringLiteral("max")}));
}

TEST(FigureAxes, TicksAreRoundAndCoverTheRange)
{
    struct Case {
        double min, max;
        std::vector<double> ticks;
    } cases[] = {
        {0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},  {0, 1.1, {0, 0.2, 0.4, 0.6, 0.8, 1.0}}, {390, 560, {400, 450, 500, 550}},
        {700, 900, {700, 750, 800, 850, 900}}, {0, 55, {0, 10, 20, 30, 40, 50}},
    };
    for (const Case &c : cases) {
        const auto ticks = common::niceTicks(c.min, c.max);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.min << ".." << c.max;
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
    // An empty range or a NaN bound gives no ticks.
    EXPECT_TRUE(common::niceTicks(1, 1).empty());
    EXPECT_TRUE(common::niceTicks(0, std::nan("")).empty());
    LocaleScope ru(russian);
    // The step sets the decimals: step 0.2 shows one decimal with a Russian comma, and step 50
    // shows none.
    EXPECT_EQ(common::tickText(0.4, 0.2), QStringLiteral("0,4"));
    EXPECT_EQ(common::tickText(450, 50), QStringLiteral("450"));
}

namespace {

common::Figure sampleFigure()
{
    common::Figure f = common::makeFigure({0, 2, QStringLiteral("τ, с")}, {0, 1, QStringLiteral("X")}, std::nullopt, 1);
    QPolygonF curve;
    // Five points on X = τ/2 over axes 0 to 2 and 0 to 1 run the curve from one corner of the plot
    // to the other, mapped into figure units.
    for (double t : {0.0, 0.5, 1.0, 1.5, 2.0})
        curve << f.map(t, t / 2);
    f.curves.push_back({curve, QColor(0, 128, 64), 2});
    common::addLegend(f, {{QStringLiteral("X"), QColor(0, 128, 64)}});
    return f;
}

}  // namespace

TEST(FigureExport, SvgKeepsTheCurveAsAPolylineInPlotUnits)
{
    const common::Figure f = sampleFigure();
    bool parsed = false;
    const auto lines = svgPolylines(common::figureSvg(f, QStringLiteral("test")), &parsed);
    ASSERT_TRUE(parsed);
    // The curve is picked out by its colour and its five points from any other polyline in the
    // SVG.
    const auto curve = std::find_if(lines.begin(), lines.end(), [](const SvgPolyline &p) {
        return p.stroke == QColor(0, 128, 64) && p.points.size() == 5;
    });
    ASSERT_NE(curve, lines.end());
    for (int i = 0; i < 5; ++i) {
        // A tolerance of one unit: the SVG keeps the figure's own coordinates with no scaling.
        EXPECT_NEAR(curve->points[i].x(), f.curves[0].points[i].x(), 1.0);
        EXPECT_NEAR(curve->points[i].y(), f.curves[0].points[i].y(), 1.0);
    }
}

TEST(FigureExport, PngIsTwiceTheScreenSizeAndShowsTheCurveColour)
{
    const common::Figure f = sampleFigure();
    const QImage image = QImage::fromData(common::figurePng(f), "PNG");
    ASSERT_FALSE(image.isNull());
    // Figure units divided by unitsPerPixel give screen pixels, and the PNG is twice that size.
    EXPECT_EQ(image.width(), qRound(f.size.width() / common::unitsPerPixel * 2));
    // The point (1, 0.5) lies on the curve, so its pixel at PNG scale must be the curve's colour.
    const QPointF mid = f.map(1.0, 0.5) / common::unitsPerPixel * 2;
    EXPECT_EQ(image.pixelColor(mid.toPoint()), QColor(0, 128, 64));
}

TEST(FigureExport, PdfIsAPdfWithItsTextAsText)
{
    LocaleScope ru(russian);
    const QByteArray pdf = common::figurePdf(sampleFigure(), QStringLiteral("test"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const auto text = pdfText(pdf);
    ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
    EXPECT_TRUE(text->contains(QStringLiteral("τ, с")));
    // "0,6" is a tick label in Russian format; finding it shows the labels are kept as text, not
    // drawn as shapes.
    EXPECT_TRUE(text->contains(QStringLiteral("0,6")));
}

TEST(ReportExport, OnePageHoldsInputsTableAndDate)
{
    LocaleScope ru(russian);
    common::ReportPage page;
    page.program = QStringLiteral("Реакторы");
    page.variant = QStringLiteral("Идеальное вытеснение");
    page.inputs = {{QStringLiteral("Tн"), QStringLiteral("400"), QStringLiteral("K")}};
    page.tableTitle = QStringLiteral("Профиль");
    page.table = sampleTable();
    page.figure = sampleFigure();
    page.when = QDateTime(QDate(2026, 3, 14), QTime(10, 30));
    const QByteArray pdf = common::reportPdf({page}, QStringLiteral("Отчёт"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const auto text = pdfText(pdf);
    ASSERT_TRUE(text.has_value());
    // The report shows the program, the input as "= value unit", a table cell and the timestamp in
    // day.month.year hour:minute form.
    for (const QString &s : {QStringLiteral("Реакторы"), QStringLiteral("Tн"), QStringLiteral("= 400 K"),
                             QStringLiteral("412,5"), QStringLiteral("14.03.2026 10:30")})
        EXPECT_TRUE(text->contains(s)) << s.toStdString();
    // pdftotext ends each page with a form feed, so the count is the page count.
    EXPECT_EQ(text->count(QChar(u'\f')), 1);  // one page

    // A table longer than a page goes on under its headings.
    for (int i = 0; i < 120; ++i)
        page.table.rows << QStringList{QString::number(i), QStringLiteral("0,5"), QStringLiteral("400,0")};
    const auto longText = pdfText(common::reportPdf({page}, QStringLiteral("Отчёт")));
    ASSERT_TRUE(longText.has_value());
    EXPECT_GE(longText->count(QChar(u'\f')), 2);
    EXPECT_TRUE(longText->contains(QStringLiteral("119")));
    // With 120 more rows the table runs onto later pages, its last row 119 is still there, and the
    // heading "T, K" appears at least three times because it repeats above each continued part.
    EXPECT_GE(longText->count(QStringLiteral("T, K")), 3);
}

TEST(SafeWrite, WritesWholeFilesAndNamesThePathOfAFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    // An empty optional means success; on failure it carries an error text.
    EXPECT_FALSE(common::writeFileAtomically(path, "abc").has_value());
    EXPECT_EQ(fileBytes(path), QByteArray("abc"));

    const QString nowhere = dir.filePath(QStringLiteral("missing/table.csv"));
    const auto failure = common::writeFileAtomically(nowhere, "abc");
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->contains(QDir::toNativeSeparators(nowhere)));
    // A missing folder gives an error naming the path in native form, and no file is left behind.
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    // A folder in the file's place: refused, the folder stays.
    const auto onFolder = common::writeFileAtomically(dir.path(), "abc");
    // Giving the directory's own path as the file is refused, and the directory is left as it was.
    ASSERT_TRUE(onFolder.has_value());
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(SafeWrite, TheSaveDialogIsQtsOwnAndRemembersItsFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.png"));
    {
        // A driver with no path cancels the dialog, so an empty string comes back; the driver also
        // reports that Qt's own dialog was used, not the native one.
        FileDialogDriver driver(std::nullopt);
        EXPECT_TRUE(common::chooseSaveFile(nullptr, QStringLiteral("Сохранить"), {QStringLiteral("PNG (*.png)")},
                                           QStringLiteral("plot.png"))
                        .isEmpty());
        EXPECT_EQ(driver.opened(), 1);
        EXPECT_FALSE(driver.native());
    }
    {
        FileDialogDriver driver(path);
        EXPECT_EQ(common::chooseSaveFile(nullptr, QStringLiteral("Сохранить"), {QStringLiteral("PNG (*.png)")},
                                         QStringLiteral("plot.png")),
                  path);
    }
    // The folder of the last chosen file becomes the remembered export folder.
    EXPECT_EQ(QDir(common::exportFolder()), QDir(dir.path()));

    // An existing file is chosen only after the dialog's question.
    ASSERT_FALSE(common::writeFileAtomically(path, "old").has_value());
    DialogAnswerer answers;
    // The file already exists, so the dialog asks before overwriting; the answer Yes is given
    // once, and the path is then returned.
    answers.press(QMessageBox::Yes);
    FileDialogDriver driver(path);
    EXPECT_EQ(common::chooseSaveFile(nullptr, QStringLiteral("Сохранить"), {QStringLiteral("PNG (*.png)")},
                                     QStringLiteral("plot.png")),
              path);
    EXPECT_EQ(answers.count(), 1);
}

// Printed to a PDF file from Qt's print dialog: the file is written whole,
// and a failure is shown rather than passed over.
TEST(SafeWrite, PrintingToAFileWritesItWholeOrSaysWhyNot)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("папка с отчётами"));
    ASSERT_TRUE(QDir().mkpath(folder));
    common::ReportPage page;
    page.program = QStringLiteral("Реакторы");
    page.table = sampleTable();
    auto printTo = [&](const QString &path, const std::function<void()> &print) {
        // Fills both the dialog's file name field and the printer's output name, then accepts
        // through a queued call, so accept arrives once the dialog's event loop is running.
        ModalDriver<QPrintDialog> printing([&](QPrintDialog *dialog) {
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                name->setText(path);
            dialog->printer()->setOutputFileName(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        print();
        EXPECT_EQ(printing.opened(), 1);
    };
    const std::function<void()> prints[] = {[&] { common::printReport(nullptr, {page}, QStringLiteral("Отчёт")); },
                                            [&] { common::printFigure(nullptr, sampleFigure(), QStringLiteral("X")); }};
    for (const auto &print : prints) {
        DialogAnswerer answers;
        const QString path = QDir(folder).filePath(QStringLiteral("отчёт.pdf"));
        QFile::remove(path);
        printTo(path, print);
        // A successful print shows no message box and leaves a whole PDF.
        EXPECT_EQ(answers.count(), 0);
        EXPECT_TRUE(fileBytes(path).startsWith("%PDF"));

        const QString nowhere = QDir(folder).filePath(QStringLiteral("нет такой папки/отчёт.pdf"));
        printTo(nowhere, print);
        // A path inside a missing folder gives exactly one message, which names the path, and no
        // file.
        ASSERT_EQ(answers.count(), 1);
        EXPECT_TRUE(answers.last().text.contains(QDir::toNativeSeparators(nowhere)))
            << answers.last().text.toStdString();
        EXPECT_FALSE(QFile::exists(nowhere));
    }
}
