// The results page of the reactor window, and the help and exit controls
// reachable from both pages; places in twips from the top left corner of
// their container.

#include "reactor/plot.h"
#include "reactor/window.h"
#include "reactor/window_layout.h"

#include "common/figure_view.h"
#include "common/form_captions.h"
#include "common/form_scaling.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace reactor {

// Parked beyond the right edge of the window until a calculation shows it.
void Form2::buildResultsPage()
{
    ResultsPage &r = m_results;
    r.page = frame(this, "Frame9", {25500, 720, 14400, 8340}, QStringLiteral("Результаты расчета"));
    QWidget *page = r.page;
    r.tableHeading = place<QLabel>(page, "Label24", {150, 330, 5900, 280},
                                   QStringLiteral("  t        X         Y         S        T"));
    r.table = place<QPlainTextEdit>(page, "Text28", {150, 630, 6050, 7500},
                                    QStringLiteral("0,000   0,0000   0,0000   0,000   0000,00 max"));
    r.table->setReadOnly(true);
    r.table->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    r.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r.plot = place<common::FigureView>(page, "Picture1", {6500, 420, 7515, 5370});

    // The captions of the ends of the axes: fractions on the left, the
    // temperature on the right, the residence time below.
    auto *fractionTop = place<QLabel>(page, "Label37", {6230, 330, 230, 260}, QStringLiteral("1"));
    auto *fractionBottom = place<QLabel>(page, "Label36", {6230, 5560, 230, 260}, QStringLiteral("0"));
    r.tempAxisMax = place<QLabel>(page, "Label30", {14040, 330, 340, 260});
    r.tempAxisMin = place<QLabel>(page, "Label31", {14040, 5560, 340, 260});
    auto *timeZero = place<QLabel>(page, "Label34", {6460, 5830, 400, 260}, QStringLiteral("0"));
    auto *tauName = place<QLabel>(page, "Label29", {9800, 5830, 900, 260}, QStringLiteral("Tay"));
    r.tauAxisEnd = place<QLabel>(page, "Label32", {13150, 5830, 800, 260});
    for (QLabel *end : {fractionTop, fractionBottom, r.tauAxisEnd})
        end->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tauName->setAlignment(Qt::AlignCenter);
    // The figure draws its own axes, with their numbers where the values are:
    // these captions keep their texts but are not drawn beside them.
    for (QLabel *caption : {fractionTop, fractionBottom, r.tempAxisMax, r.tempAxisMin, timeZero, tauName, r.tauAxisEnd})
        common::paintedElsewhere(caption);

    r.convLegend = place<QLabel>(page, "Label26", {6600, 6300, 600, 300}, QStringLiteral("X"));
    r.yieldLegend = place<QLabel>(page, "Label27", {7300, 6300, 600, 300}, QStringLiteral("Y"));
    r.selectLegend = place<QLabel>(page, "Label28", {8000, 6300, 600, 300}, QStringLiteral("S"));
    r.convMinusYieldLegend = place<QLabel>(page, "Label38", {8700, 6300, 800, 300}, QStringLiteral("X-Y"));
    r.tempLegend = place<QLabel>(page, "Label25", {9600, 6300, 600, 300}, QStringLiteral("T"));
    r.coolantLegend = place<QLabel>(page, "Label33", {10300, 6300, 1600, 300}, QStringLiteral("- - -    Tx"));
    r.plotButton = place<QPushButton>(page, "Command7", {6500, 7000, 2400, 560}, QStringLiteral("График"));
    r.backButton = place<QPushButton>(page, "Command6", {12600, 7000, 1400, 560}, QStringLiteral("<<<"));
}

// The table in a fixed-pitch font so that its columns line up; legend and
// temperature scale in the colours of their curves.
void Form2::styleResultsPage()
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_results.tableHeading->setFont(fixed);
    m_results.table->setFont(fixed);

    const ResultsPage &r = m_results;
    const std::pair<QLabel *, QColor> legend[] = {
        {r.convLegend, convColor()},     {r.yieldLegend, yieldColor()},
        {r.selectLegend, selectColor()}, {r.convMinusYieldLegend, convMinusYieldColor()},
        {r.tempLegend, tempColor()},     {r.tempAxisMax, tempColor()},
        {r.tempAxisMin, tempColor()},    {r.coolantLegend, coolantColor()},
    };
    for (const auto &[label, colour] : legend) {
        colourText(label, colour);
        label->setFont(bold(font()));
    }
}

// Help, in red, and exit at the bottom.
void Form2::buildHelpAndExit()
{
    m_helpIcon = place<QLabel>(this, "OLE1", {240, 9180, 620, 620});
    m_helpIcon->setAlignment(Qt::AlignCenter);
    auto *sos = place<QLabel>(this, "Label39", {900, 9300, 1300, 380}, QStringLiteral(" SOS!"));
    m_exitButton = place<QPushButton>(this, "Command4", {13250, 9220, 1400, 520}, QStringLiteral("Выход"));

    QFont sosFont = bold(font());
    sosFont.setPointSizeF(font().pointSizeF() * 1.4);
    sos->setFont(sosFont);
    colourText(sos, Qt::red);
    common::setScalableIcon(m_helpIcon, style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    m_helpIcon->setCursor(Qt::PointingHandCursor);
    for (QWidget *help : std::initializer_list<QWidget *>{sos, m_helpIcon})
        help->setToolTip(QStringLiteral("Помощь. Двойной клик на иконке."));
}

}  // namespace reactor
