/*
 * Copies a computed converter design into the shared State, as list rows and as the program's own
 * result table. storeDesign builds one list row per bed, preceded by a start row when the beds are
 * mixed. It then fills the table of programs 6 to 9, sets the bed count, and files rows and note
 * under the program number. In each table the first index picks the quantity and the second the
 * bed. rowOf and the tables keep the same column order.
 */
#include "so2/design_store.h"

namespace so2 {

namespace {

// Fills slots 0 to 5 of bed i with the layout every plug-flow table shares; callers then overwrite
// slot 5 or add slots 6 and up.
template <class Table>
void storePlugFlowBed(Table &table, int i, const DesignBed &bed)
{
    table(0, i) = i;
    table(1, i) = bed.xIn;
    table(2, i) = bed.xOut;
    table(3, i) = bed.tIn;
    table(4, i) = bed.tOut;
    table(5, i) = bed.tau;
}

// Bed i is 1-based. The leading false marks a bed row; only the start row that storeDesign pushes
// carries true.
ListRow rowOf(const ConverterDesign &d, int i)
{
    const DesignBed &bed = d.beds[std::size_t(i - 1)];
    const double number = i;
    if (d.mixed())
        return {false, {number, bed.xOut, bed.tOut, bed.tau}};
    switch (d.program) {
    case 7: return {false, {number, bed.xIn, bed.xOut, bed.tIn, bed.tOut, bed.tau, bed.share}};
    case 8:
        // τ per gas volume first, then the volume, τ itself and the fractions a and b, the order
        // of slots 5 to 9 of bedRecords8.
        return {
            false,
            {number, bed.xIn, bed.xOut, bed.tIn, bed.tOut, bed.tau / bed.volume, bed.volume, bed.tau, bed.a, bed.b}};
    default: return {false, {number, bed.xIn, bed.xOut, bed.tIn, bed.tOut, bed.tau}};
    }
}

}  // namespace

void storeDesign(State &s, const ConverterDesign &d)
{
    Results &r = s.results;
    const int n = int(d.beds.size());
    std::vector<ListRow> rows;
    if (d.mixed())
        rows.push_back({true, {d.xStart}});
    for (int i = 1; i <= n; ++i)
        rows.push_back(rowOf(d, i));
    switch (d.program) {
    case 6:
        // Assigning a freshly built table drops whatever an earlier run left in it.
        r.bedRecords6 = ResultTable<7>{7};
        if (d.mixed()) {
            // Column 0 holds the start point, numbered 0, like the start row of the list.
            r.bedRecords6(0, 0) = 0;
            r.bedRecords6(1, 0) = d.xStart;
            for (int i = 1; i <= n; ++i) {
                const DesignBed &bed = d.beds[std::size_t(i - 1)];
                r.bedRecords6(0, i) = i;
                r.bedRecords6(1, i) = bed.xOut;
                r.bedRecords6(2, i) = bed.tOut;
                r.bedRecords6(3, i) = bed.tau;
                // The mixed layout keeps the bed rate in slot 4, where the plug-flow layout has
                // the inlet temperature.
                r.bedRecords6(4, i) = bed.rate;
            }
        } else {
            for (int i = 1; i <= n; ++i)
                storePlugFlowBed(r.bedRecords6, i, d.beds[std::size_t(i - 1)]);
        }
        r.bedCount6 = n;
        r.bedFlowMode6 = d.flowMode;
        break;
    case 7:
        r.bedRecords7 = ResultTable<8>{7};
        for (int i = 1; i <= n; ++i) {
            storePlugFlowBed(r.bedRecords7, i, d.beds[std::size_t(i - 1)]);
            r.bedRecords7(6, i) = d.beds[std::size_t(i - 1)].share;
        }
        r.bedCount7 = n;
        break;
    case 8:
        r.bedRecords8 = ResultTable<11>{7};
        for (int i = 1; i <= n; ++i) {
            const DesignBed &bed = d.beds[std::size_t(i - 1)];
            storePlugFlowBed(r.bedRecords8, i, bed);
            // Overwrites the plug-flow τ in slot 5; τ itself moves to slot 7.
            r.bedRecords8(5, i) = bed.tau / bed.volume;
            r.bedRecords8(6, i) = bed.volume;
            r.bedRecords8(7, i) = bed.tau;
            r.bedRecords8(8, i) = bed.a;
            r.bedRecords8(9, i) = bed.b;
        }
        r.bedCount8 = n;
        break;
    case 9:
        r.bedRecords9 = ResultTable<7>{7};
        for (int i = 1; i <= n; ++i)
            storePlugFlowBed(r.bedRecords9, i, d.beds[std::size_t(i - 1)]);
        r.bedCount9 = n;
        break;
    // Other programs store nothing, and the rows built above are dropped.
    default: return;
    }
    s.listRows[std::size_t(d.program)] = std::move(rows);
    r.listNotes[std::size_t(d.program)] = fewerBedsNote(d);
}

}  // namespace so2
