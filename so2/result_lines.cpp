#include "so2/result_lines.h"

#include "common/numberformat.h"

#include <QStringView>
#include <span>

namespace so2 {

namespace {

// One column of a list: the blanks before it and the pattern of its value.
struct Column {
    int blanksBefore;
    QStringView pattern;
};

// clang-format off
constexpr Column equilibriumColumns[] = {{0, u"000.0"}, {3, u"0.0000"}, {3, u"0.00"}};            // T, Xp, Kp
constexpr Column rateColumns[] = {{0, u"000.0"}, {3, u"0.0000"}};                                   // T, W
constexpr Column optimumColumns[] = {{0, u"0.0000"}, {3, u"000.00"}, {3, u"0.000"}};              // X, Topt, W
constexpr Column bedColumns[] = {{0, u"0.000"}, {3, u"0.0000"}, {3, u"000.0"}};                   // tau, X, T
constexpr Column exchangerColumns[] = {{4, u"0"}, {6, u"0.000"}, {5, u"0.000"},                   // bed, Xн, Xк,
                                       {5, u"000.0"}, {5, u"000.0"}, {6, u"0.000"}};              // Tн, Tк, tau
constexpr Column mixedBedColumns[] = {{4, u"0"}, {6, u"0.000"}, {5, u"000.0"}, {5, u"0.000"}};    // bed, X, T, tau
constexpr Column coldGasColumns[] = {{4, u"0"}, {6, u"0.000"}, {5, u"0.000"}, {5, u"000.0"},      // bed, Xн, Xк, Tн,
                                     {5, u"000.0"}, {6, u"0.000"}, {6, u"0.000"}};                // Tк, tau, V
constexpr Column coldAirColumns[] = {{4, u"0"}, {5, u"0.000"}, {5, u"0.000"}, {5, u"000.0"},      // bed, Xн, Xк, Tн,
                                     {5, u"000.0"}, {6, u"0.000"}, {6, u"0.000"},                 // Tк, tau/V, V,
                                     {4, u"0.000"}, {3, u"0.000"}, {3, u"0.000"}};                // tau, SO2, O2
constexpr Column secondStageColumns[] = {{4, u"0"}, {5, u"0.000"}, {5, u"0.000"},                 // bed, Xн, Xк,
                                         {5, u"000.0"}, {5, u"000.0"}, {5, u"0.000"}};            // Tн, Tк, tau
// clang-format on

// Program 5's inlet row starts with a fixed "0.000", whatever the locale;
// the inlet of program 6's mixed beds is the word "Вход" and its X.
const QString bedInletTau = QStringLiteral("0.000");
const QString mixedInletWord = QStringLiteral("Вход");
constexpr int mixedInletBlanks = 4;
constexpr QStringView mixedInletPattern = u"0.000";

std::span<const Column> columnsOf(const State &s, int k)
{
    switch (k) {
    case 1: return equilibriumColumns;
    case 2: return rateColumns;
    case 3: return optimumColumns;
    case 4:
    case 5: return bedColumns;
    case 6:
        if (s.results.bedFlowMode6 == FlowMode::IdealMixing)
            return mixedBedColumns;
        return exchangerColumns;
    case 7: return coldGasColumns;
    case 8: return coldAirColumns;
    case 9: return secondStageColumns;
    default: return {};
    }
}

// The cells of one row: its values through the patterns of the columns they
// stand in (an inlet row of program 5 leaves out the first column).
QStringList rowCells(std::span<const Column> columns, const ListRow &row, int k)
{
    QStringList cells;
    if (row.inlet && k == 6) {
        cells << mixedInletWord;
        for (double v : row.values)
            cells << common::formatNumber(v, mixedInletPattern);
        return cells;
    }
    const std::size_t first = row.inlet ? 1 : 0;
    for (std::size_t i = 0; i < row.values.size() && first + i < columns.size(); ++i)
        cells << common::formatNumber(row.values[i], columns[first + i].pattern);
    return cells;
}

QString rowLine(std::span<const Column> columns, const ListRow &row, int k)
{
    const QStringList cells = rowCells(columns, row, k);
    if (row.inlet && k == 6)
        return cells.join(QString(mixedInletBlanks, u' '));
    QString line = row.inlet ? bedInletTau : QString();
    const std::size_t first = row.inlet ? 1 : 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        line += QString(columns[first + std::size_t(i)].blanksBefore, u' ');
        line += cells[i];
    }
    return line;
}

const std::vector<ListRow> *rowsOf(const State &s, int k)
{
    if (k < 1 || k > 9)
        return nullptr;
    return &s.listRows[std::size_t(k)];
}

}  // namespace

QStringList listLines(const State &s, int k)
{
    QStringList lines;
    if (const std::vector<ListRow> *rows = rowsOf(s, k))
        for (const ListRow &row : *rows)
            lines << rowLine(columnsOf(s, k), row, k);
    if (k >= 1 && k <= 9 && !s.results.listNotes[std::size_t(k)].isEmpty())
        lines << s.results.listNotes[std::size_t(k)];
    return lines;
}

QList<QStringList> listCells(const State &s, int k)
{
    QList<QStringList> cells;
    if (const std::vector<ListRow> *rows = rowsOf(s, k))
        for (const ListRow &row : *rows) {
            QStringList rowText = rowCells(columnsOf(s, k), row, k);
            if (row.inlet && k == 5)
                rowText.prepend(bedInletTau);  // as the list shows it
            cells << rowText;
        }
    if (k >= 1 && k <= 9 && !s.results.listNotes[std::size_t(k)].isEmpty())
        cells << QStringList{s.results.listNotes[std::size_t(k)]};
    return cells;
}

}  // namespace so2
