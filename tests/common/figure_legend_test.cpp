// The legend of a report figure: every name whole, wrapped at its blanks
// where its column is too narrow, inside the figure, with its whole
// description as the entry's tip — on the screen and in the files alike.

#include "common/export_figure.h"
#include "common/figure.h"
#include "common/figure_view.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

common::Figure figureWithLegend(const std::vector<common::LegendEntry> &entries)
{
    common::Figure f = common::makeFigure({0, 1, QStringLiteral("τ, с")}, {0, 1, QStringLiteral("X")}, std::nullopt,
                                          int(entries.size()), {6000, 4300});
    common::addLegend(f, entries);
    return f;
}

// The texts of the legend: those below the axis band.
std::vector<common::FigureText> legendTexts(const common::Figure &f)
{
    std::vector<common::FigureText> out;
    for (const common::FigureText &t : f.texts)
        if (t.at.y() > f.plotArea.bottom() + 600)
            out.push_back(t);
    return out;
}

// Whether any pixel of the painted figure lies right of its own width or
// below its own height: painted on a canvas twice its size, what is cut
// from a PNG shows up there.
bool inkOutsideTheFigure(const common::Figure &f)
{
    const QSize own = (f.size / common::unitsPerPixel).toSize();
    QImage canvas(own * 2, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    common::paintFigure(painter, f, QRectF(QPointF(0, 0), QSizeF(own)));
    painter.end();
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if ((x >= own.width() + 1 || y >= own.height() + 1) && QColor(canvas.pixel(x, y)).lightness() < 200)
                return true;
    return false;
}

TEST(FigureLegend, NamesAreWholeWrappedAndInsideTheFigure)
{
    const QString shared = QStringLiteral(
        "Идеальное вытеснение, адиабатический, расчёт X(τ), простая необратимая реакция");
    const struct {
        const char *what;
        std::vector<QString> names;
        qsizetype lines;  // legend lines in all
    } cases[] = {
        {"short names side by side", {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("T")}, 3},
        {"two long names differing at the end",
         {shared + QStringLiteral(", Tн = 400 K"), shared + QStringLiteral(", Tн = 420 K")},
         -1},
        {"one word longer than a column", {QString(60, u'Щ')}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<common::LegendEntry> entries;
        for (const QString &name : c.names)
            entries.push_back({name, Qt::darkBlue});
        const common::Figure f = figureWithLegend(entries);
        const std::vector<common::FigureText> texts = legendTexts(f);
        if (c.lines >= 0) {
            EXPECT_EQ(qsizetype(texts.size()), c.lines);
        }
        // Read in order, the lines give back every name whole.
        QString all;
        for (const common::FigureText &t : texts)
            all += t.text + u' ';
        QString expected;
        for (const QString &name : c.names)
            expected += name + u' ';
        EXPECT_EQ(all.simplified(), expected.simplified());
        // The differing ends are there to read.
        for (const QString &name : c.names)
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const common::FigureText &t) {
                return name.endsWith(t.text);
            })) << name.toStdString();
        // Each entry's tip holds its whole name.
        ASSERT_EQ(f.tips.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(f.tips[i].text, c.names[i]);
        if (QString(c.what).startsWith(QLatin1String("one word")))
            continue;  // a word wider than the figure cannot fit; it is kept whole
        EXPECT_FALSE(inkOutsideTheFigure(f));
    }
}

TEST(FigureLegend, TipOfAnEntryIsFoundWhereItIsDrawn)
{
    common::FigureView view;
    view.resize(600, 500);
    common::Figure f = figureWithLegend({{QStringLiteral("Tн = 400 K"), Qt::darkBlue, Qt::SolidLine, false, 2.5,
                                          QStringLiteral("Tн = 400 K; Идеальное вытеснение")},
                                         {QStringLiteral("Tн = 420 K"), Qt::darkRed}});
    view.setFigure(f);
    for (const common::FigureTip &tip : view.figure().tips)
        EXPECT_EQ(view.tipAt(view.toWidget(tip.area.center())), tip.text);
    EXPECT_EQ(view.figure().tips.front().text, QStringLiteral("Tн = 400 K; Идеальное вытеснение"));
    EXPECT_TRUE(view.tipAt(view.toWidget(f.plotArea.center())).isEmpty());
}

}  // namespace
