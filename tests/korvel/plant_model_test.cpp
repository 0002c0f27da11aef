/*
 * Checks the plant model. computeNormalRegime fills the plant with its normal values and a norm
 * copy. evaluatePlant recomputes the units from the regulator positions in a fixed order, with the
 * compressor first. It then either ends the run, restored or by explosion, or stops at the first
 * unit out of band, names that unit on the panel and asks for more regulation. The tests compare
 * normal values with hand-worked figures and replay every training and control disturbance
 * variant. They also probe verdicts at the band edges and read each unit's panel rows under a
 * decimal-comma locale.
 */
#include "korvel/plant.h"
#include "korvel/run.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace korvel {
namespace {

const QString compressor = QStringLiteral("КОМПРЕССОР");
const QString mixer = QStringLiteral("СМЕСИТЕЛЬ");
// The two spaces are part of the names the panel shows, and the names are compared exactly.
const QString conversion = QStringLiteral("УЗЕЛ  КОНВЕРСИИ");
const QString absorption = QStringLiteral("УЗЕЛ  АБСОРБЦИИ");
const QString purification = QStringLiteral("УЗЕЛ  ОЧИСТКИ");
// The name the report keeps when no unit is out of band.
const QString untouched = QStringLiteral("Нарушение режима");

// A plant after Normal, with some regulators then moved.
State plantWith(std::initializer_list<std::pair<int, double>> moves)
{
    // Only sets the positions. The plant values stay those of the normal regime until
    // evaluatePlant runs, which the Routine tests rely on.
    State s;
    computeNormalRegime(s);
    for (const auto &[n, position] : moves)
        s.run.regulator[n] = position;
    return s;
}

TEST(Normal, EveryUnitInBandWithTheClosedFormValues)
{
    State s;
    computeNormalRegime(s);
    EXPECT_FALSE(s.results.keepRegulating);
    EXPECT_EQ(s.results.endCause, EndCause::Restored);
    EXPECT_EQ(s.panel.report.unitName, untouched);  // nothing reported
    // Reference values worked by hand through the unit balances at 25 °C and
    // all regulators at 1 (relative error of the hand arithmetic below 1e-6):
    //   P     = 199.29 / (25 + 273)                        = 0.6687584 MPa
    //   V     = 59000 · 0.6687584 / 0.73                   = 54050.336 m3/h
    //   Vв    = 54050.336 − 5670                           = 48380.336 m3/h
    //   Vамм  = 22.4 · 33520 · 167 / 1370 / 17             = 5383.9251 m3/h
    //   Tамм  = 0.9 · 22.4 · 33520 · 41.5 / 5383.9251 / 29 − 33 = 146.61625 °C
    //   Cамм  = 100 · 5383.9251 / (48380.336 + 5383.9251)  = 10.013948 %
    //   Tавс  = (5383.9251 · 146.61625 + 48380.336 · 220) / 53764.261 = 212.65139 °C
    //   X0    = 85.81 − 0.24 · 10.013948 − 7.1 · 0.6687584 + 2.875 · 0.48380336 = 80.049402
    //   93 · Cамм = 931.29718 (single precision)
    //   X     = (80.049402 + 0.01625 · (212.65139 + 931.29718)) / (1 + 0.0044225 · 10.013948)
    //         = 94.455448 %
    //   Tконв = 212.65139 + 10.013948 · (0.67 · 94.455448 + 0.93 · 5.544552) = 898.02188 °C
    //   Pt    = 1.52 + 0.0017 · 898.02188                  = 3.0466372 g/h
    //   Tабс  = 898.02188 − 750 − 95                       = 53.021878 °C, mean with the air 39.010939
    //   Cак   = 64.6 + 9.4587198 + 6.687584 − 7.8021878 − 15.5496 = 57.394516 %
    //   Cотх  = 0.24 − 0.13375168 + 0.025 − 0.00744       = 0.12380832 %
    //   G     = 24 · 63 · (94.455448 · 5383.9251 − 0.12380832 · (54050.336 − 10390.976)) / 22.4 / 1e5
    //         = 339.61658 t/day
    //   Tоч   = 39.010939 + 350 = 389.01094 °C, Tтурб = 389.01094 + 310 = 699.01094 °C
    const PlantState &p = s.run.plant;
    // Relative tolerance; for example, 2e-6 · 54050.336 ≈ 0.108 m3/h on the air flow.
    const auto near = [](double actual, double reference) { EXPECT_NEAR(actual, reference, 2e-6 * reference); };
    near(p.airPressure, 0.6687584);
    near(p.airFlow, 54050.336);
    near(p.mixerAirFlow, 48380.336);
    // FLOAT_EQ allows four single-precision steps. These values are the simple differences and
    // sums noted beside them.
    EXPECT_FLOAT_EQ(p.compressorAirTemp, 130);  // 260 - 130
    near(p.ammoniaFlow, 5383.9251);
    near(p.ammoniaTemp, 146.61625);
    EXPECT_FLOAT_EQ(p.mixerAirTemp, 220);  // 130 + 90
    near(p.ammoniaConc, 10.013948);
    near(p.mixtureTemp, 212.65139);
    near(p.conversionDegree, 94.455448);
    near(p.conversionTemp, 898.02188);
    near(p.platinumLoss, 3.0466372);
    near(p.absorberGasTemp, 53.021878);
    near(p.acidConc, 57.394516);
    near(p.tailGasConc, 0.12380832);
    near(p.productivity, 339.61658);
    near(p.purifierInletTemp, 389.01094);
    near(p.turbineInletTemp, 699.01094);
    EXPECT_DOUBLE_EQ(p.boilerPressure, 1.3);  // 0.5 + 0.8
    EXPECT_DOUBLE_EQ(p.absorberWaterFlow, 7.44);
    EXPECT_DOUBLE_EQ(p.purifierGasFlow, 1352);
    EXPECT_DOUBLE_EQ(p.turbineGasFlow, 870);
    EXPECT_DOUBLE_EQ(p.methaneFlow, 2222);        // 1352 + 870
    EXPECT_FLOAT_EQ(p.economiserPressure, 1.3f);  // 1 + 0.3 in single precision

    // The norm copy: the same values, Tконв and Pt rounded to single precision.
    const PlantState &n = s.run.norm;
    // Exact equality: norm holds the evaluated values bit for bit, except the two fields passed
    // through float.
    EXPECT_EQ(n.airPressure, p.airPressure);
    EXPECT_EQ(n.airFlow, p.airFlow);
    EXPECT_EQ(n.compressorAirTemp, p.compressorAirTemp);
    EXPECT_EQ(n.mixtureTemp, p.mixtureTemp);
    EXPECT_EQ(n.ammoniaConc, p.ammoniaConc);
    EXPECT_EQ(n.ammoniaTemp, p.ammoniaTemp);
    EXPECT_EQ(n.mixerAirTemp, p.mixerAirTemp);
    EXPECT_EQ(n.ammoniaFlow, p.ammoniaFlow);
    EXPECT_EQ(n.mixerAirFlow, p.mixerAirFlow);
    // double(float(x)) reproduces that rounding, with 898.02188 kept only to single precision.
    EXPECT_EQ(n.conversionTemp, double(float(p.conversionTemp)));
    EXPECT_EQ(n.boilerPressure, p.boilerPressure);
    EXPECT_EQ(n.absorberGasTemp, p.absorberGasTemp);
    EXPECT_EQ(n.absorberWaterFlow, p.absorberWaterFlow);
    EXPECT_EQ(n.acidConc, p.acidConc);
    EXPECT_EQ(n.tailGasConc, p.tailGasConc);
    EXPECT_EQ(n.purifierInletTemp, p.purifierInletTemp);
    EXPECT_EQ(n.turbineInletTemp, p.turbineInletTemp);
    EXPECT_EQ(n.economiserPressure, p.economiserPressure);
    EXPECT_EQ(n.methaneFlow, p.methaneFlow);
    EXPECT_EQ(n.conversionDegree, p.conversionDegree);
    EXPECT_EQ(n.platinumLoss, double(float(p.platinumLoss)));
    EXPECT_EQ(n.productivity, p.productivity);
}

// The first unit out of band for each disturbance variant, as the variant
// tables list it; an empty name means every unit stays in band.
struct VariantCase {
    // Whether the variant comes from the training table or the control table.
    bool training;
    int variant;
    QString firstUnit;
};

// Names the cases T-1 to T-20 and K-1 to K-28.
void PrintTo(const VariantCase &c, std::ostream *os) { *os << (c.training ? "T-" : "K-") << c.variant; }

class VariantReport : public testing::TestWithParam<VariantCase> {};

TEST_P(VariantReport, NamesTheFirstUnitOutOfBand)
{
    const VariantCase &c = GetParam();
    State s;
    // The tables are filled before the normal regime is computed. Each variant's positions then
    // replace the regulators before a single evaluation.
    FillTables(s);
    computeNormalRegime(s);
    const RegulatorRow &row = c.training ? s.run.trainingTable[c.variant] : s.run.controlTable[c.variant];
    // Regulators and table rows are both indexed from 1 to 10.
    for (int i = 1; i <= 10; ++i)
        s.run.regulator[i] = row[i];
    evaluatePlant(s);
    // No variant ends in an explosion: each either leaves every unit in band or reports one.
    EXPECT_EQ(s.results.endCause, EndCause::Restored);
    if (c.firstUnit.isEmpty()) {
        EXPECT_FALSE(s.results.keepRegulating);
        EXPECT_EQ(s.panel.report.unitName, untouched);
    } else {
        EXPECT_TRUE(s.results.keepRegulating);
        EXPECT_EQ(s.panel.report.unitName, c.firstUnit);
    }
}

// Training 8 and control 27 are the only variants that leave every unit in band. The mixer is the
// first report in 16 of the 48 variants, more than any other unit.
INSTANTIATE_TEST_SUITE_P(
    AllVariants, VariantReport,
    testing::Values(
        VariantCase{true, 1, mixer}, VariantCase{true, 2, mixer}, VariantCase{true, 3, mixer},
        VariantCase{true, 4, mixer}, VariantCase{true, 5, compressor}, VariantCase{true, 6, compressor},
        VariantCase{true, 7, conversion}, VariantCase{true, 8, {}}, VariantCase{true, 9, conversion},
        VariantCase{true, 10, conversion}, VariantCase{true, 11, absorption}, VariantCase{true, 12, mixer},
        VariantCase{true, 13, absorption}, VariantCase{true, 14, absorption}, VariantCase{true, 15, purification},
        VariantCase{true, 16, purification}, VariantCase{true, 17, purification}, VariantCase{true, 18, purification},
        VariantCase{true, 19, purification}, VariantCase{true, 20, purification}, VariantCase{false, 1, compressor},
        VariantCase{false, 2, compressor}, VariantCase{false, 3, compressor}, VariantCase{false, 4, mixer},
        VariantCase{false, 5, mixer}, VariantCase{false, 6, conversion}, VariantCase{false, 7, mixer},
        VariantCase{false, 8, mixer}, VariantCase{false, 9, mixer}, VariantCase{false, 10, purification},
        VariantCase{false, 11, compressor}, VariantCase{false, 12, mixer}, VariantCase{false, 13, purification},
        VariantCase{false, 14, conversion}, VariantCase{false, 15, absorption}, VariantCase{false, 16, purification},
        VariantCase{false, 17, mixer}, VariantCase{false, 18, mixer}, VariantCase{false, 19, compressor},
        VariantCase{false, 20, compressor}, VariantCase{false, 21, purification}, VariantCase{false, 22, mixer},
        VariantCase{false, 23, purification}, VariantCase{false, 24, compressor}, VariantCase{false, 25, compressor},
        VariantCase{false, 26, mixer}, VariantCase{false, 27, {}}, VariantCase{false, 28, mixer}));

TEST(DisturbanceTables, UnlistedPositionsAreNormal)
{
    State s;
    FillTables(s);
    // Training 8 moves only r4; control 27 moves r4 and r7.
    for (int i = 1; i <= 10; ++i) {
        // Every position a variant does not list is 1.0, the normal setting.
        EXPECT_EQ(s.run.trainingTable[8][i], i == 4 ? 1.3 : 1.0) << i;
        EXPECT_EQ(s.run.controlTable[27][i], i == 4 ? 1.2 : i == 7 ? 0.8 : 1.0) << i;
    }
}

// Verdicts at the edges of the bands.
enum class Verdict { Normal, Explosion, Reported };
// Each case moves some regulators away from the normal regime and names the expected verdict; the
// unit is given only for a report.
struct EdgeCase {
    const char *label;
    std::vector<std::pair<int, double>> moves;
    Verdict verdict;
    QString unit;
};

void PrintTo(const EdgeCase &c, std::ostream *os) { *os << c.label; }

class BandEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(BandEdge, GivesTheVerdict)
{
    const EdgeCase &c = GetParam();
    State s;
    computeNormalRegime(s);
    for (const auto &[n, position] : c.moves)
        s.run.regulator[n] = position;
    evaluatePlant(s);
    // An explosion ends regulation without naming a unit. A report keeps regulating and leaves the
    // end cause at Restored.
    switch (c.verdict) {
    case Verdict::Normal:
        EXPECT_FALSE(s.results.keepRegulating);
        EXPECT_EQ(s.results.endCause, EndCause::Restored);
        break;
    case Verdict::Explosion:
        EXPECT_FALSE(s.results.keepRegulating);
        EXPECT_EQ(s.results.endCause, EndCause::Explosion);
        EXPECT_EQ(s.panel.report.unitName, untouched);
        break;
    case Verdict::Reported:
        EXPECT_TRUE(s.results.keepRegulating);
        EXPECT_EQ(s.results.endCause, EndCause::Restored);
        EXPECT_EQ(s.panel.report.unitName, c.unit);
        break;
    }
}

// By the labels, Tв = 260 − 130 · r3. So r3 = 1.07 gives 120.9, inside the compressor band, while
// 1.1 gives 117 and 0.923 gives 140.01, both outside.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BandEdge,
    testing::Values(EdgeCase{"r3_1_07_gives_120_9", {{3, 1.07}}, Verdict::Normal, {}},
                    EdgeCase{"r3_1_1_gives_117", {{3, 1.1}}, Verdict::Reported, compressor},
                    EdgeCase{"r3_0_923_gives_140_01", {{3, 0.923}}, Verdict::Reported, compressor},
                    // 0.9 + 0.3 and 1.1 + 0.3 round to the single-precision bounds 1.2 and 1.4.
                    EdgeCase{"r10_0_9_on_lower_bound", {{10, 0.9}}, Verdict::Normal, {}},
                    EdgeCase{"r10_1_1_on_upper_bound", {{10, 1.1}}, Verdict::Normal, {}},
                    EdgeCase{"r10_0_89_below", {{10, 0.89}}, Verdict::Reported, purification},
                    EdgeCase{"r10_1_11_above", {{10, 1.11}}, Verdict::Reported, purification},
                    // 0.5 + 0.8 * 1.125 is exactly 1.4; 0.5 + 0.8 * 0.875 is 1.2 to the last bit.
                    EdgeCase{"r5_1_125_on_upper_bound", {{5, 1.125}}, Verdict::Normal, {}},
                    EdgeCase{"r5_0_875_on_lower_bound", {{5, 0.875}}, Verdict::Normal, {}},
                    EdgeCase{"r5_0_87_below", {{5, 0.87}}, Verdict::Reported, conversion},
                    EdgeCase{"r5_1_13_above", {{5, 1.13}}, Verdict::Reported, conversion},
                    // Cамм about 13.5 with r1 = 1.4 and 14.3 with r1 = 1.5 (ammonia flow grows with r1).
                    EdgeCase{"r1_1_4_mixer", {{1, 1.4}}, Verdict::Reported, mixer},
                    EdgeCase{"r1_1_5_explosion", {{1, 1.5}}, Verdict::Explosion, {}},
                    // Less air to the mixer: Cамм about 11.06 stops the pass before the absorber.
                    EdgeCase{"r4_r6_1_9_mixer", {{4, 1.9}, {6, 1.9}}, Verdict::Reported, mixer},
                    // The compressor is checked first, so the explosive r1 is never reached.
                    EdgeCase{"compressor_before_explosion", {{3, 1.5}, {1, 1.5}}, Verdict::Reported, compressor}));

TEST(Routine, BandEdgeQuantities)
{
    // Each block starts again from the normal plant with its own moves.
    State s = plantWith({{3, 1.07}});
    evaluatePlant(s);
    EXPECT_FLOAT_EQ(s.run.plant.compressorAirTemp, 120.9f);  // 260 - 130 * 1.07

    s = plantWith({{1, 1.4}});
    evaluatePlant(s);
    // Cамм = 100 · 1.4 · 5383.9 / (48380.3 + 1.4 · 5383.9) = 753750 / 55917.8 ≈ 13.48.
    EXPECT_NEAR(s.run.plant.ammoniaConc, 13.48, 0.01);  // 1.4 × ammonia flow in the same air

    s = plantWith({{1, 1.5}});
    evaluatePlant(s);
    // With r1 = 1.5: 807589 / 56456.2 ≈ 14.30.
    EXPECT_NEAR(s.run.plant.ammoniaConc, 14.30, 0.01);

    s = plantWith({{4, 1.9}, {6, 1.9}});
    evaluatePlant(s);
    // Vв = 48380.3 − 5103 = 43277.3, so Cамм = 538392.5 / (43277.3 + 5383.9) ≈ 11.06.
    EXPECT_NEAR(s.run.plant.ammoniaConc, 11.06, 0.01);  // 5670 × 0.9 m3/h more air taken away
}

TEST(Routine, StopsAtTheFirstUnitAndKeepsTheLaterQuantities)
{
    // r2 is moved as well, yet the later quantities keep their normal values, because the pass
    // stops at the compressor.
    State s = plantWith({{3, 1.5}, {2, 1.3}});
    const PlantState before = s.run.plant;
    evaluatePlant(s);
    EXPECT_FLOAT_EQ(s.run.plant.compressorAirTemp, 65);      // 260 - 195
    EXPECT_EQ(s.run.plant.ammoniaTemp, before.ammoniaTemp);  // not evaluated
    EXPECT_EQ(s.run.plant.conversionTemp, before.conversionTemp);
}

TEST(Routine, AbsorberGasIsHeldAt40)
{
    // r4 = r6 = 1.2: 898.0 - 750 - 136.8 = 11.2, held at 40; the mixer still in band.
    State s = plantWith({{4, 1.2}, {6, 1.2}});
    evaluatePlant(s);
    EXPECT_DOUBLE_EQ(s.run.plant.absorberGasTemp, 40);
}

TEST(Routine, ExplosionKeepsThePanelAsItWas)
{
    // The mixer report from r1 = 1.4 is on the panel when r1 goes to 1.5. The explosion must leave
    // both the report and the norm line as they were.
    State s = plantWith({{1, 1.4}});
    evaluatePlant(s);
    const UnitReport shown = s.panel.report;
    const QString normLine = s.panel.normLine;
    s.run.regulator[1] = 1.5;
    evaluatePlant(s);
    EXPECT_EQ(s.results.endCause, EndCause::Explosion);
    EXPECT_EQ(s.panel.report.unitName, shown.unitName);
    EXPECT_EQ(s.panel.report.current, shown.current);
    EXPECT_EQ(s.panel.normLine, normLine);
}

// The report of each unit on a system with a decimal comma.
struct PanelCase {
    const char *label;
    std::vector<std::pair<int, double>> moves;
    QString name;
    // Column headings of the reported unit, spaced as the panel shows them.
    QString captions;
    // Current values in each unit's own formats. For example, P has three decimals (0,669), most
    // temperatures and flows are whole numbers (212.65 shows as 213), and the mixer's Cамм has two
    // integer digits (07,2).
    QString current;
    // The same row filled with the unit's normal values.
    QString norm;
};

void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.label; }

class PanelTexts : public testing::TestWithParam<PanelCase> {
protected:
    // The Russian locale makes the panel print decimal commas. saved_ was taken from the default
    // locale when the fixture was built, before this change, and TearDown restores it.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(saved_); }
    QLocale saved_;
};

TEST_P(PanelTexts, RowsOfTheReportedUnit)
{
    const PanelCase &c = GetParam();
    // Starts from the normal plant, so the norm line shows the unit's normal values; for example,
    // 130 appears beside the compressor's current 65.
    State s = plantWith({});
    for (const auto &[n, position] : c.moves)
        s.run.regulator[n] = position;
    evaluatePlant(s);
    EXPECT_EQ(s.panel.report.unitName, c.name);
    EXPECT_EQ(s.panel.report.captions, c.captions);
    EXPECT_EQ(s.panel.report.current, c.current);
    EXPECT_EQ(s.panel.normLine, c.norm);
}

// Normal values by hand: P = 199.29 / 298 = 0.669, V = 54050, Tавс = 212.7,
// Cамм = 10.01, Tамм = 146.6, Vамм = 5384, Vв = 48380, Tконв = 898.0,
// Tабс = 53.0, Cак = 57.39, Cотх = 0.124, Tоч = 389.0, Tтурб = 699.0.
INSTANTIATE_TEST_SUITE_P(
    EachUnit, PanelTexts,
    testing::Values(
        // r3 = 1.5: Tв = 260 - 195 = 65.
        PanelCase{"compressor",
                  {{3, 1.5}},
                  compressor,
                  QStringLiteral("P,Mпа       V,м3/ч        Tв,С"),
                  QStringLiteral("0,669     54050      65"),
                  QStringLiteral("0,669     54050      130")},
        // r1 = 0.7: Vамм = 0.7 × 5384 = 3769, Tамм = (146.6 + 33) / 0.7 - 33 = 224, Cамм = 7.2, Tавс = 220.3.
        PanelCase{"mixer",
                  {{1, 0.7}},
                  mixer,
                  QStringLiteral("Tавс  Cамм,%  Tамм  Tв.см   Vамм,м3/ч   Vв,м3/ч"),
                  QStringLiteral("220    07,2      224    220     3769      48380"),
                  QStringLiteral("213    10,0      147    220     5384      48380")},
        // r5 = 0.6: Pк.у = 0.5 + 0.48 = 0.98.
        PanelCase{"conversion",
                  {{5, 0.6}},
                  conversion,
                  QStringLiteral("Tконв   Тавс    Cамм,%    Pк.у,Мпа"),
                  QStringLiteral("898      213     10,0         1,0"),
                  QStringLiteral("898      213     10,0         1,3")},
        // r6 = 0.4: Tабс = 898.0 - 750 - 38 = 110.0, Cак = 57.39 - 0.2 × (110.0 - 53.0) / 2 = 51.7.
        PanelCase{"absorption",
                  {{6, 0.4}},
                  absorption,
                  QStringLiteral("Tабс   L,м3/ч   Cак,%       Cотх,%"),
                  QStringLiteral("110     7,44      51,7      0,12"),
                  QStringLiteral("53     7,44      57,4      0,12")},
        // r8 = 1.3: Tоч = 389.0 + 105 = 494.0, Tтурб = 494.0 + 310 = 804.0.
        PanelCase{"purification",
                  {{8, 1.3}},
                  purification,
                  QStringLiteral("Tоч     Tтурб    Pэкон,Мпа"),
                  QStringLiteral("494     804     1,30"),
                  QStringLiteral("389     699     1,30")}));

}  // namespace
}  // namespace korvel
