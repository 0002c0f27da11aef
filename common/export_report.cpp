/*
 * Lays out one run per A4 page and paints it on a PDF writer or a printer. Each page holds a
 * heading, the inputs, the figure, the table and the notes. writePages scales a painter so one
 * unit is 1/1440 inch and passes each page to ReportWriter. ReportWriter keeps a running vertical
 * position m_y and starts a new device page when an item would cross the bottom margin. reportPdf
 * and printReport differ only in the device; printing to a file goes through reportPdf so the file
 * is written whole.
 */
#include "common/export_report.h"

#include "common/export_figure.h"
#include "common/export_file.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace common {

namespace {

// The page in 1/1440 inch: A4 with margins of 0,7 inch.
constexpr double pageWidth = 11906;
constexpr double pageHeight = 16838;
constexpr double margin = 1000;
// bodyWidth is 11906 − 2000 = 9906 and bottomLimit is 16838 − 1000 = 15838.
constexpr double bodyWidth = pageWidth - 2 * margin;
constexpr double bottomLimit = pageHeight - margin;

QFont textFont(double height, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Sizes are in report units: a height of 200 is 200/1440 inch, about 10 points.
    font.setPixelSize(int(height));
    font.setBold(bold);
    return font;
}

// Lays the pages out on any paged device whose painter is scaled to units
// of 1/1440 inch.
class ReportWriter {
public:
    ReportWriter(QPainter &painter, QPagedPaintDevice &device) : m_painter(painter), m_device(device) {}

    // Every page after the first starts a new device page. m_y is reset in both cases, so each run
    // begins at the top margin.
    void page(const ReportPage &p, bool first)
    {
        if (!first)
            newPage();
        m_y = margin;
        heading(p);
        inputs(p.inputs);
        if (p.figure)
            figure(*p.figure);
        table(p.tableTitle, p.table);
        for (const QString &line : p.notes)
            textLine(line, 200, true);
    }

private:
    void newPage()
    {
        m_device.newPage();
        m_y = margin;
    }

    // A paragraph: long texts wrap at words within the body width.
    void textLine(const QString &text, double height, bool bold = false, Qt::Alignment align = Qt::AlignLeft)
    {
        m_painter.setFont(textFont(height, bold));
        const int flags = int(align | Qt::AlignTop | Qt::TextWordWrap);
        // The text is measured in a rectangle a page tall. Dividing the height by 1.17 font
        // heights estimates the line count, at least one, and each line then takes 1.5 heights. A
        // 200-unit font wrapping to two lines (about 468 high) takes 600.
        const QRectF needed = m_painter.boundingRect(QRectF(margin, 0, bodyWidth, pageHeight), flags, text);
        const double lines = std::max(1.0, std::round(needed.height() / (height * 1.17)));
        const double h = lines * height * 1.5;
        // A paragraph that would cross bottomLimit moves whole to the next page.
        if (m_y + h > bottomLimit)
            newPage();
        m_painter.setPen(Qt::black);
        // The 0.2-height offset lowers the text within its slot.
        m_painter.drawText(QRectF(margin, m_y + height * 0.2, bodyWidth, h), flags, text);
        m_y += h;
    }

    void rule()
    {
        m_painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 10));
        m_painter.drawLine(QPointF(margin, m_y), QPointF(margin + bodyWidth, m_y));
        m_y += 100;
    }

    void heading(const ReportPage &p)
    {
        textLine(p.program, 300, true);
        if (!p.variant.isEmpty())
            textLine(p.variant, 210);
        textLine(QStringLiteral("Дата и время расчёта: %1")
                     .arg(QLocale().toString(p.when, QStringLiteral("dd.MM.yyyy HH:mm"))),
                 190);
        rule();
    }

    void inputs(const std::vector<ReportInput> &list)
    {
        if (list.empty())
            return;
        textLine(QStringLiteral("Исходные данные"), 220, true);
        // Two columns of "name = value unit".
        constexpr int columns = 2;
        constexpr double height = 180;
        constexpr double row = height * 1.45;
        // Entries fill the left column top to bottom, then the right. With 5 inputs, rows is 3:
        // inputs 0–2 go left and 3–4 right.
        const int rows = int((list.size() + columns - 1) / columns);
        m_painter.setFont(textFont(height));
        m_painter.setPen(Qt::black);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int r = int(i) % rows;
            const int c = int(i) / rows;
            const ReportInput &in = list[i];
            const double x = margin + c * bodyWidth / columns;
            const double y = m_y + r * row;
            // The name gets 2600 units. The value starts there and ends 100 units before the next
            // column.
            m_painter.drawText(QRectF(x, y, 2600, row), Qt::AlignLeft | Qt::AlignVCenter, in.name);
            const QString value = in.unit.isEmpty() ? in.value : in.value + u' ' + in.unit;
            m_painter.drawText(QRectF(x + 2600, y, bodyWidth / columns - 2700, row), Qt::AlignLeft | Qt::AlignVCenter,
                               QStringLiteral("= ") + value);
        }
        m_y += rows * row + 120;
    }

    void figure(const Figure &f)
    {
        QSizeF size = f.size;
        // The figure fits within the body width and 6300 units of height, keeping its proportions,
        // and is centred. If it does not fit below m_y, it starts the next page.
        size.scale(QSizeF(bodyWidth, 6300), Qt::KeepAspectRatio);
        if (m_y + size.height() > bottomLimit)
            newPage();
        const QRectF target(margin + (bodyWidth - size.width()) / 2, m_y, size.width(), size.height());
        paintFigure(m_painter, f, target);
        m_y += size.height() + 150;
    }

    void table(const QString &title, const TextTable &t)
    {
        if (t.rows.isEmpty() && t.headings.isEmpty())
            return;
        if (!title.isEmpty())
            textLine(title, 220, true);
        // The column count is the widest of the headings and all rows, so ragged rows still fit.
        // With no cells there is nothing to draw.
        int columns = int(t.headings.size());
        for (const QStringList &r : t.rows)
            columns = std::max(columns, int(r.size()));
        if (columns == 0)
            return;
        // Columns are equal and at most 1500 units wide: 4 columns get 1500 each, 8 get 9906/8 ≈
        // 1238.
        const double width = std::min(1500.0, bodyWidth / columns);
        constexpr double height = 170;
        constexpr double row = height * 1.3;
        // Each row first checks for room. A body row that starts a new page repeats the headings
        // above itself; the bold headings row does not.
        auto line = [&](const QStringList &cells, bool bold) {
            if (m_y + row > bottomLimit) {
                newPage();
                if (!bold)
                    headings(t.headings, width, row, height);
            }
            m_painter.setFont(textFont(height, bold));
            m_painter.setPen(Qt::black);
            for (int c = 0; c < cells.size(); ++c)
                m_painter.drawText(QRectF(margin + c * width, m_y, width - 80, row), Qt::AlignRight | Qt::AlignVCenter,
                                   cells[c]);
            m_y += row;
        };
        if (!t.headings.isEmpty()) {
            line(t.headings, true);
            m_painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 8));
            // The rule under the headings spans only the used columns.
            m_painter.drawLine(QPointF(margin, m_y), QPointF(margin + columns * width, m_y));
        }
        for (const QStringList &r : t.rows)
            line(r, false);
        m_y += 150;
    }

    void headings(const QStringList &cells, double width, double row, double height)
    {
        m_painter.setFont(textFont(height, true));
        for (int c = 0; c < cells.size(); ++c)
            m_painter.drawText(QRectF(margin + c * width, m_y, width - 80, row), Qt::AlignRight | Qt::AlignVCenter,
                               cells[c]);
        m_y += row;
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    double m_y = margin;
};

// Returns false only when the painter cannot open the device. The offset is applied before scaling
// by resolution/1440, so at 1200 dpi one report unit is 1200/1440 device pixels.
bool writePages(QPagedPaintDevice &device, const std::vector<ReportPage> &pages, int resolution, QRectF paint)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    painter.translate(paint.topLeft());
    painter.scale(resolution / 1440.0, resolution / 1440.0);
    ReportWriter writer(painter, device);
    for (std::size_t i = 0; i < pages.size(); ++i)
        writer.page(pages[i], i == 0);
    return true;
}

}  // namespace

QByteArray reportPdf(const std::vector<ReportPage> &pages, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    setUpPdf(pdf, title, QPageSize(QPageSize::A4));
    // setUpPdf leaves no page margins, so an empty rectangle puts the origin at the page corner.
    writePages(pdf, pages, pdf.resolution(), QRectF());
    return bytes;
}

void printReport(QWidget *parent, const std::vector<ReportPage> &pages, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Full-page mode puts the painter's origin at the paper's corner, so the report's margins are
    // measured from the edge as in the PDF.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const QString file = printedFile(printer); !file.isEmpty()) {
        saveWithMessage(parent, file, reportPdf(pages, title));
        return;
    }
    if (!writePages(printer, pages, printer.resolution(), QRectF()))
        reportPrinterFailure(parent);
}

}  // namespace common
