#pragma once

#include <cmath>

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

#include "reactor/preparing.h"
#include "reactor/state.h"

namespace reactor_test {

using namespace reactor;

// The window's defaults for one variant, as the calculate command leaves the
// state before it dispatches: derived rise of step 3 and the equilibrium
// auxiliaries in place.
inline State variant(FlowRegime flow, ThermalRegime heat, CalcMode mode, ReactionKind kind)
{
    State s;
    s.flowRegime = flow;
    s.thermalRegime = heat;
    s.calcMode = mode;
    s.reactionKind = kind;
    return s;
}

// Recomputes what the calculate command derives from the inputs.
inline void prepare(State &s)
{
    s.adiabRiseDiff = s.adiabRise2 - s.adiabRise1;
    prepareEquilibrium(s);
}

inline State prepared(FlowRegime flow, ThermalRegime heat, CalcMode mode, ReactionKind kind)
{
    State s = variant(flow, heat, mode, kind);
    prepare(s);
    return s;
}

inline QStringList tableRows(const State &s) { return s.reportText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

// The numbers of one table row (marks such as "maxT" dropped).
inline QList<double> rowNumbers(const QString &row)
{
    QList<double> numbers;
    const QLocale locale;
    for (const QString &cell : row.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = locale.toDouble(cell, &ok);
        if (ok)
            numbers.append(v);
    }
    return numbers;
}

// Tests that compare table text use the window's locale (decimal comma)
// while they live, and give the previous default back afterwards.
class RussianLocaleScope {
public:
    RussianLocaleScope() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocaleScope() { QLocale::setDefault(saved_); }
    RussianLocaleScope(const RussianLocaleScope &) = delete;
    RussianLocaleScope &operator=(const RussianLocaleScope &) = delete;

private:
    QLocale saved_;
};

class RussianLocale : public ::testing::Test {
private:
    RussianLocaleScope locale_;
};

}  // namespace reactor_test
