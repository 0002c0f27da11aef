#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringView>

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

// How the gas flows through a bed of programs 4 to 6.
enum class FlowMode {
    None,         // not chosen yet
    PlugFlow,     // ideal displacement
    IdealMixing,  // a stirred bed
};

// The code a flow mode is remembered by between sessions ("IF", "FM"; empty for none).
inline QString flowModeCode(FlowMode mode)
{
    switch (mode) {
    case FlowMode::PlugFlow: return QStringLiteral("IF");
    case FlowMode::IdealMixing: return QStringLiteral("FM");
    case FlowMode::None: break;
    }
    return {};
}
// The flow mode of such a code; None for any other text.
inline FlowMode flowModeFromCode(QStringView code)
{
    if (code == u"IF")
        return FlowMode::PlugFlow;
    if (code == u"FM")
        return FlowMode::IdealMixing;
    return FlowMode::None;
}

// The remembered inputs of one program (each program uses a subset).
struct ProgramInputs {
    float so2Frac = 0.0f;
    float o2Frac = 0.0f;
    float pressure = 0.0f;      // atm
    std::int16_t catalyst = 0;  // 0 until set
    FlowMode flowMode = FlowMode::None;
    float tStart = 0.0f;  // K
    float tEnd = 0.0f;    // K
    float tStep = 0.0f;   // K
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

// What the rate model computes with: the catalyst's constants and the gas.
// A run that dilutes the gas (cold air) works on its own copy.
struct RateModel {
    float gasConst = 0.00819f;  // kJ/(mol K), as the lab uses it

    // Catalyst: the middle regime passes through (T*, K*); E1 below T12,
    // E2 between T12 and T23, E3 above T23.
    float tStar = 0.0f;  // K
    float kStar = 0.0f;  // 1/s
    float e1 = 0.0f;     // kJ/mol
    float e2 = 0.0f;     // kJ/mol
    float e3 = 0.0f;     // kJ/mol
    float t12 = 0.0f;    // K
    float t23 = 0.0f;    // K
    double k12 = 0.0;    // 1/s, middle-regime constant carried to T12
    double k23 = 0.0;    // 1/s, middle-regime constant carried to T23

    // Gas: the feed as typed, and the fractions a and b the rate sees
    // (the feed, or the feed diluted by air).
    float feedSO2 = 0.0f;
    float feedO2 = 0.0f;
    double gasSO2 = 0.0;
    double gasO2 = 0.0;
    float pressure = 0.0f;  // atm

    // Back to the undiluted feed.
    void useFeed()
    {
        gasSO2 = double(feedSO2);
        gasO2 = double(feedO2);
    }
};

// The tables of the last completed run of each program and what they were
// computed with, kept so that the plot draws what was run, whatever the
// fields hold now.
struct Results {
    ResultTable<4> eqTable{251};  // T, Xp, Kp
    int eqCount = 0;
    ResultTable<3> rateTable{251};  // T, W
    int rateCount = 0;
    ResultTable<4> toptTable{251};  // X, Topt, W
    int toptCount = 0;
    ResultTable<4> bedTauTable{121};  // tau, X, T (program 4)
    int bedTauCount = 0;
    FlowMode bedFlowMode4 = FlowMode::None;
    ResultTable<4> bedConvTable{121};  // tau, X, T (program 5)
    int bedConvCount = 0;
    FlowMode bedFlowMode5 = FlowMode::None;
    float plotTauMax = 0.0f;  // s, contact time of the last bed of program 4 or 5

    // Multi-bed designs, one row per bed: program 6 (i, Xн, Xк, Tн, Tк, tau)
    // in plug flow, (i, X, T, tau, W) with inlet row 0 in ideal mixing;
    // 7 (..., V); 8 (..., tau/V, V, tau, a, b); 9 (i, Xн, Xк, Tн, Tк, tau).
    ResultTable<7> bedRecords6{7};
    int bedCount6 = 0;
    FlowMode bedFlowMode6 = FlowMode::None;
    ResultTable<8> bedRecords7{7};
    int bedCount7 = 0;
    ResultTable<11> bedRecords8{7};
    int bedCount8 = 0;
    ResultTable<7> bedRecords9{7};
    int bedCount9 = 0;
    // The line under a converter's table (fewer beds than asked), index 6..9.
    std::array<QString, 10> listNotes{};
};

// One row of a result list: the numbers of its columns, in the order the
// list shows them (listLines in result_lines.h writes them).
struct ListRow {
    // The inlet row of program 5 (contact time 0, X, T) and of program 6's
    // mixed beds (X alone), written apart from the bed rows.
    bool inlet = false;
    std::vector<double> values;
};

// The answer to the last message box, as the window keeps it.
enum class MessageAnswer : std::int16_t { None = 0, Refused = 1, Yes = 6, No = 7 };

struct State {
    // --- selection ---
    int programNo = 0;            // 1..9; 0 = nothing chosen yet
    std::int16_t catalystNo = 0;  // 1..4; 0 = none
    FlowMode flowMode = FlowMode::None;

    // --- inputs ---
    std::array<ProgramInputs, 10> programInputs{};  // index 1..9
    // Texts typed for catalyst "Новый": [program 0..10][constant 0..6]
    // (T*, K*, E1, E2, E3, T12, T23).
    std::array<std::array<QString, 7>, 11> newCatalystText{};
    RateModel kinetics;  // catalyst and gas of the run

    // --- results ---
    Results results;
    // Rows of List1..List9 (index 1..9).
    std::array<std::vector<ListRow>, 10> listRows{};

    // --- what the window keeps ---
    MessageAnswer msgAnswer = MessageAnswer::None;
    std::array<bool, 10> defaultsLoaded{};  // index 1..9: defaults loaded once
};

}  // namespace so2
