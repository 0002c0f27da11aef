#pragma once

// Core test set-up for so2: catalysts, gases and the program defaults as the
// window loads them, without a window.

#include <QLocale>

#include "so2/kinetics.h"
#include "so2/state.h"

namespace so2_testing {

enum Catalyst { SVD = 1, IK4 = 2, Classic = 3 };

// The constants the catalyst list puts into the fields (T*, K*, E1, E2, E3, T12, T23).
inline void useCatalyst(so2::State &state, int catalyst)
{
    struct Constants {
        float tStar, kStar, e1, e2, e3, t12, t23;
    };
    static const Constants table[] = {
        {753.0f, 1.35f, 176.7f, 58.6f, 0.0f, 713.0f, 803.0f},   // "СВД"
        {753.0f, 1.45f, 126.4f, 55.2f, 0.0f, 693.0f, 803.0f},   // "ИК-4"
        {753.0f, 1.45f, 58.6f, 58.6f, 58.6f, 300.0f, 1100.0f},  // "'Классический'"
    };
    const Constants &c = table[catalyst - 1];
    state.catalystNo = std::int16_t(catalyst);
    so2::RateModel &m = state.kinetics;
    m.tStar = c.tStar;
    m.kStar = c.kStar;
    m.e1 = c.e1;
    m.e2 = c.e2;
    m.e3 = c.e3;
    m.t12 = c.t12;
    m.t23 = c.t23;
    so2::computeBoundaryConstants(m);
}

inline void useGas(so2::State &s, float a, float b, float pressure = 1.0f)
{
    s.kinetics.feedSO2 = a;
    s.kinetics.feedO2 = b;
    s.kinetics.gasSO2 = a;
    s.kinetics.gasO2 = b;
    s.kinetics.pressure = pressure;
}

// The converter inputs of a case-table row (any row with these members)
// for its program: adiabatic rise, beds, first-bed start, final conversion
// and the cold gas or air temperature.
template <class Row>
void useBedInputs(so2::State &s, const Row &c)
{
    so2::ProgramInputs &in = s.programInputs[c.program];
    in.adRise = c.adRise;
    in.beds = std::int16_t(c.beds);
    in.x1Start = c.x1Start;
    in.t1Start = c.t1Start;
    in.xFinal = c.xFinal;
    in.coldT = c.coldT;
}

// A state as the run leaves it for `program` with its default inputs.
inline so2::State programDefaults(int program, so2::FlowMode flowMode = so2::FlowMode::None)
{
    so2::State s;
    s.programNo = program;
    so2::ProgramInputs &in = s.programInputs[program];
    in.flowMode = flowMode;
    s.flowMode = flowMode;
    // clang-format off
    switch (program) {
    case 1: useGas(s, 0.1f, 0.1f); in.tStart = 700; in.tEnd = 900; in.tStep = 10; break;
    case 2: useGas(s, 0.1f, 0.1f); useCatalyst(s, SVD); in.x = 0.7f; in.tStart = 700; in.tEnd = 900; in.tStep = 10; break;
    case 3: useGas(s, 0.1f, 0.1f); useCatalyst(s, SVD); in.xStart = 0.5f; in.xEnd = 0.99f; in.xStep = 0.01f; break;
    case 4: useGas(s, 0.1f, 0.1f); useCatalyst(s, SVD); in.adRise = 200; in.xStart = 0; in.xEnd = 0.6f; in.tStart = 720; break;
    case 5: useGas(s, 0.1f, 0.1f); useCatalyst(s, SVD); in.adRise = 200; in.xStart = 0; in.tStart = 720; in.tau = 0.6f; break;
    case 6: useGas(s, 0.075f, 0.11f); useCatalyst(s, SVD); in.adRise = 214; in.beds = 4; in.x1Start = 0; in.t1Start = 713; in.xFinal = 0.97f; break;
    case 7: useGas(s, 0.075f, 0.11f); useCatalyst(s, SVD); in.adRise = 214; in.beds = 5; in.x1Start = 0; in.t1Start = 713; in.xFinal = 0.97f; in.coldT = 490; break;
    case 8: useGas(s, 0.085f, 0.11f); useCatalyst(s, IK4); in.adRise = 243; in.beds = 4; in.x1Start = 0; in.t1Start = 693; in.xFinal = 0.97f; in.coldT = 490; break;
    case 9: useGas(s, 0.015f, 0.06f); useCatalyst(s, IK4); in.adRise = 43; in.beds = 2; in.x1Start = 0; in.xFinal = 0.9f; break;
    }
    // clang-format on
    return s;
}

// The flow mode of a case table's code ("IF", "FM" or "").
inline so2::FlowMode flowModeOf(const char *code) { return so2::flowModeFromCode(QString::fromLatin1(code)); }

// Line texts are compared with the decimal comma of the lab's computers.
struct RussianLocale {
    RussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocale() { QLocale::setDefault(QLocale::system()); }
};

}  // namespace so2_testing
