#pragma once

#include <cmath>

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

#include "reactor/preparing.h"
#include "reactor/solvers_table.h"
#include "reactor/state.h"

namespace reactor_test {

using namespace reactor;

// The default case of the laboratory work for one variant: feed at 400 K with
// X0 = Y0 = 0, tк 1, Xк 0,8; K1 = 1, K2 = 0,2, K3 = 1 at T* = 400 K with E 30,
// 20 and 10 kJ/mol, first order throughout; adiabatic rises 150 K (A -> R) and
// 100 K (A -> S); B = 1,5, coolant 500 K; for the reversible reaction Kp = 1,
// Qp = 30 kJ/mol, A + B <=> R + S from 0,1 of A and 0,1 of B. The tests'
// closed forms are worked out for these values.
inline State variant(FlowRegime flow, ThermalRegime heat, CalcMode mode, ReactionKind kind)
{
    State s;
    s.flowRegime = flow;
    s.thermalRegime = heat;
    s.calcMode = mode;
    s.reactionKind = kind;
    return s;
}

inline QStringList tableRows(const State &s) { return reportText(s).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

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
