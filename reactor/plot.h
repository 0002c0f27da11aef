#pragma once

#include "common/notice.h"
#include "reactor/state.h"

#include <QColor>
#include <QLineF>
#include <QString>
#include <optional>
#include <vector>

namespace reactor {

// The picture box of the profiles, in twips from its top left corner.
inline constexpr double plotBoxWidth = 7515;
inline constexpr double plotBoxHeight = 5370;
// The plot area inside it: time from x = 100 to 7450, fractions and
// temperatures from y = 5300 (bottom) to 0 (top).
inline constexpr double plotLeft = 100;
inline constexpr double plotSpan = 7350;
inline constexpr double plotBottom = 5300;

// One straight segment in twips, with its colour and line width in pixels.
struct PlotLine {
    QLineF line;
    QColor color;
    int width = 2;
};

// Colours of the curves, written as the &H00BBGGRR& values of the window.
QColor colorFromBgr(unsigned bgr);
QColor axisColor();            // vertical axis and X: brown
QColor convColor();            // X
QColor yieldColor();           // Y: green
QColor selectColor();          // S: olive
QColor convMinusYieldColor();  // X - Y: light blue
QColor tempColor();            // T: red
QColor coolantColor();         // Tx: magenta

// Data to twips.
double plotX(double tau, double tauAxisMax);
double plotYFraction(double v);
double plotYTemp(double temp, double tempAxisMin, double tempAxisMax);

// A plot needs the results of a run and a time axis; a run that ended at
// residence time 0 has none.
std::optional<common::Notice> plotRefusal(const State &s);

// What "График" changes around the picture, worked out from the state.
struct PlotLabels {
    bool clearPicture = false;          // new plot: clear, hide the legend first
    bool showTauCaption = false;        // Label32
    std::optional<QString> tauCaption;  // nothing: Label32 keeps its text
    bool showYieldLegend = false;       // Label27, Label38, Label28
    bool showTempAxis = false;          // Label30, Label25, Label31
    QString tempMinCaption;             // Label31
    QString tempMaxCaption;             // Label30
    bool showCoolantLegend = false;     // Label33
};

// Caption of the end of the time axis: the finest pattern that the size
// allows, whole numbers from 10000 up, a power of ten beyond ten million.
std::optional<QString> tauAxisCaption(double tauAxisMax);

// Scales and legend for a new plot (PlotAnswer::NewPlot) or for drawing over
// the plot on screen (any other answer); updates the plot state in s.
PlotLabels preparePlot(State &s);

// The curves of the last run on the current scales, in drawing order.
std::vector<PlotLine> plotLines(const State &s);

}  // namespace reactor
