#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/notice.h"

namespace so2 {

// A result table addressed as (column, row), rows counted from 1 (row 0 is
// the inlet row of some bed tables). It starts with the classic number of
// rows and grows on demand, so a fine step never overruns it; the calculation
// refuses runs beyond maxTableRows before it starts (see prechecks).
template <std::size_t Columns>
struct ResultTable {
    std::vector<std::array<double, Columns>> rows;

    explicit ResultTable(std::size_t initialRows) : rows(initialRows) {}

    // Writable cell; grows the table when the row lies beyond its end.
    double &operator()(std::size_t column, std::size_t row)
    {
        if (row >= rows.size())
            rows.resize(row + 1);
        return rows[row][column];
    }
    // Read-only cell; rows never written read as 0.
    double operator()(std::size_t column, std::size_t row) const { return row < rows.size() ? rows[row][column] : 0.0; }
    static constexpr std::size_t columns() { return Columns; }
};

// Rows a table of programs 1 to 3 may hold; a run asking for more is refused.
inline constexpr int maxTableRows = 5000;

// The remembered inputs of one program (each program uses a subset).
struct ProgramInputs {
    float so2Frac = 0.0f;
    float o2Frac = 0.0f;
    float pressure = 0.0f;      // atm
    std::int16_t catalyst = 0;  // 0 until set
    QString flowMode;           // "IF" or "FM"
    float tStart = 0.0f;        // K
    float tEnd = 0.0f;          // K
    float tStep = 0.0f;         // K
    float x = 0.0f;
    float xStart = 0.0f;
    float xEnd = 0.0f;
    float xStep = 0.0f;
    float adRise = 0.0f;  // adiabatic temperature rise for full conversion, K
    float tau = 0.0f;     // contact time, s
    std::int16_t beds = 0;
    float x1Start = 0.0f;
    float t1Start = 0.0f;  // K
    float xFinal = 0.0f;
    float coldT = 0.0f;  // cold gas / cold air temperature, K
};

struct State {
    // --- selection and control ---
    int programNo = 0;            // 1..9; 0 = nothing chosen yet
    std::int16_t catalystNo = 0;  // 1..4; 0 = none
    QString flowMode;             // "IF", "FM" or empty
    std::int16_t msgAnswer = 0;
    std::array<bool, 10> defaultsLoaded{};  // index 1..9
    float gasConst = 0.00819f;              // kJ/(mol K), as the lab uses it

    // --- catalyst constants in use ---
    float tStar = 0.0f;  // K
    float kStar = 0.0f;  // 1/s
    float e1 = 0.0f;     // kJ/mol
    float e2 = 0.0f;     // kJ/mol
    float e3 = 0.0f;     // kJ/mol
    float t12 = 0.0f;    // K
    float t23 = 0.0f;    // K
    double k12 = 0.0;    // 1/s, middle-regime constant carried to T12
    double k23 = 0.0;    // 1/s, middle-regime constant carried to T23

    // Texts typed for catalyst "Новый": [program 0..10][constant 0..6]
    // (T*, K*, E1, E2, E3, T12, T23).
    std::array<std::array<QString, 7>, 11> newCatalystText{};

    // --- gas and rate model ---
    float feedSO2 = 0.0f;
    float feedO2 = 0.0f;
    double gasSO2 = 0.0;    // a used by the rate model (diluted in the cold-air program)
    double gasO2 = 0.0;     // b used by the rate model
    float pressure = 0.0f;  // atm
    double conv = 0.0;      // x
    double temp = 0.0;      // K
    double rateConst = 0.0;
    double eqConst = 0.0;
    double rate = 0.0;
    double eOverR = 0.0;
    double pO2 = 0.0;
    double eqTerm = 0.0;
    double invRate = 0.0;
    double dInvRateDT = 0.0;
    double airTerm = 0.0;
    double airCriterion = 0.0;
    double tau = 0.0;      // s
    float tauPrev = 0.0f;  // s

    std::array<ProgramInputs, 10> programInputs{};  // index 1..9

    // --- results ---
    ResultTable<4> eqTable{251};  // T, Xp, Kp
    int eqCount = 0;
    ResultTable<3> rateTable{251};  // T, W
    int rateCount = 0;
    ResultTable<4> toptTable{251};  // X, Topt, W
    int toptCount = 0;
    ResultTable<4> bedTauTable{121};  // tau, X, T
    int bedTauCount = 0;
    ResultTable<4> bedConvTable{121};  // tau, X, T
    int bedConvCount = 0;
    ResultTable<7> bedRecords6{7};
    ResultTable<8> bedRecords7{7};
    ResultTable<11> bedRecords8{7};
    ResultTable<7> bedRecords9{7};

    // The beds of the last completed run of programs 6..9 and the flow mode
    // program 6 ran in, kept with the tables so the plot draws what was run.
    int bedCount6 = 0;
    QString bedFlowMode6;
    int bedCount7 = 0;
    int bedCount8 = 0;
    int bedCount9 = 0;
    // Flow mode programs 4 and 5 last ran in.
    QString bedFlowMode4;
    QString bedFlowMode5;

    // Lines of List1..List9 (index 1..9).
    std::array<QStringList, 10> listLines{};

    float plotTauMax = 0.0f;  // s

    // Set by a calculation that had to give up (an iteration cap was hit);
    // the run then left the previous results untouched.
    std::optional<common::Notice> runNotice;

    // --- working quantities of one run ---
    int loopIndex = 0;
    int bedIndex = 0;
    double upperX = 0.0;
    double lowerX = 0.0;
    double rateAtUpper = 0.0;
    double rateAtLower = 0.0;
    double upperT = 0.0;
    double lowerT = 0.0;
    double stepX = 0.0;
    double stepTau = 0.0;
    double critIntegral = 0.0;
    double critIntegralPrev = 0.0;
    float overshootFrac = 0.0f;
    double firstBedEnd = 0.0;
    double firstBedStep = 0.0;
    double bedInletX = 0.0;
    double bedInletT = 0.0;
    double prevOutletT = 0.0;
    double prevOutletRate = 0.0;
    double optA = 0.0;
    double optB = 0.0;
    double dInvRateDX = 0.0;
    double invRateTarget = 0.0;
    double invRateFM = 0.0;
    double mainGasShare = 0.0;
    double cgCritOffset = 0.0;
    double gasVolume = 0.0;
    double gasVolumePrev = 0.0;
    double convSaved = 0.0;
};

}  // namespace so2
