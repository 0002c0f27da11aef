#include "korvel/plant.h"

#include "common/numberformat.h"

#include <QStringList>
#include <initializer_list>

namespace korvel {

namespace {

enum class Unit { Compressor, Mixer, Conversion, Absorption, Purification };

struct Item {
    double value;
    const char16_t *pattern;
    int spacesAfter;
};

QString joinItems(std::initializer_list<Item> items)
{
    QString line;
    for (const Item &item : items)
        line += common::formatNumber(item.value, item.pattern) + QString(item.spacesAfter, u' ');
    return line;
}

// The row of one unit, built the same way from the current plant and from the norm.
QString unitRow(Unit unit, const PlantState &p)
{
    switch (unit) {
    case Unit::Compressor:
        return joinItems({{p.airPressure, u"0.000", 5}, {p.airFlow, u"00000", 6}, {p.compressorAirTemp, u"00", 0}});
    case Unit::Mixer:
        return joinItems({{p.mixtureTemp, u"000", 4},
                          {p.ammoniaConc, u"00.0", 6},
                          {p.ammoniaTemp, u"000", 4},
                          {p.mixerAirTemp, u"000", 5},
                          {p.ammoniaFlow, u"0000", 6},
                          {p.mixerAirFlow, u"00000", 0}});
    case Unit::Conversion:
        return joinItems({{p.conversionTemp, u"000", 6},
                          {p.mixtureTemp, u"000", 5},
                          {p.ammoniaConc, u"00.0", 9},
                          {p.boilerPressure, u"0.0", 0}});
    case Unit::Absorption:
        return joinItems({{p.absorberGasTemp, u"00", 5},
                          {p.absorberWaterFlow, u"0.00", 6},
                          {p.acidConc, u"00.0", 6},
                          {p.tailGasConc, u"0.00", 0}});
    case Unit::Purification:
        return joinItems(
            {{p.purifierInletTemp, u"000", 5}, {p.turbineInletTemp, u"000", 5}, {p.economiserPressure, u"0.00", 0}});
    }
    return {};
}

void report(State &s, Unit unit)
{
    // Names and captions as the panel prints them; the captions mix Latin
    // symbols with the Cyrillic "Тавс" and "Мпа".
    static const char16_t *const names[] = {u"КОМПРЕССОР", u"СМЕСИТЕЛЬ", u"УЗЕЛ  КОНВЕРСИИ", u"УЗЕЛ  АБСОРБЦИИ",
                                            u"УЗЕЛ  ОЧИСТКИ"};
    static const char16_t *const captions[] = {
        u"P,Mпа       V,м3/ч        Tв,С",     u"Tавс  Cамм,%  Tамм  Tв.см   Vамм,м3/ч   Vв,м3/ч",
        u"Tконв   Тавс    Cамм,%    Pк.у,Мпа", u"Tабс   L,м3/ч   Cак,%       Cотх,%",
        u"Tоч     Tтурб    Pэкон,Мпа",
    };
    const int i = int(unit);
    s.panel.report.unitName = QString::fromUtf16(names[i]);
    s.panel.report.captions = QString::fromUtf16(captions[i]);
    s.panel.report.current = unitRow(unit, s.run.plant);
    s.panel.normLine = unitRow(unit, s.run.norm);
}

// Every coefficient and correlation below is the trainer's plant model: a
// static balance of each unit of a nitric acid plant under pressure, tuned so
// that all regulators at 1 give the normal regime. They are not fitted to
// measurements and cite no handbook; the bands are the normal regime's
// operating limits as the trainer's panel enforces them.

// The model runs at one design point: air at 25 °C and evaporator steam of
// the parameter 6 (the steam heat term 528·(6 − p) vanishes).
constexpr double kAmbientAirTemp = 25;  // °C
constexpr double kSteamParameter = 6;

// An inclusive band of a unit's normal regime.
template <class T>
struct Band {
    T low;
    T high;
    bool holds(T value) const { return low <= value && value <= high; }
};

// Single-precision bands compare single-precision quantities.
constexpr Band<float> kCompressorAirTemp{120.0f, 140.0f};  // °C in the compressor's cooler
constexpr Band<float> kAmmoniaConc{9.5f, 10.5f};           // % in the mixture
constexpr float kExplosiveAmmoniaConc = 14.0f;             // % above which the mixture explodes
constexpr Band<double> kAmmoniaTemp{140, 170};             // °C after the heater
constexpr double kLowestMixtureTemp = 180;                 // °C at the gauzes' inlet
constexpr Band<double> kConversionTemp{880, 920};          // °C on the gauzes
constexpr Band<double> kBoilerPressure{1.2, 1.4};          // MPa
constexpr double kLowestAbsorberGasTemp = 40;              // °C: the cooler cannot go below
constexpr double kHighestAbsorberGasTemp = 70;             // °C
constexpr double kLowestAcidConc = 55;                     // % HNO3
constexpr double kHighestTailGasConc = 0.15;               // % NOx after the absorber
constexpr Band<double> kPurifierInletTemp{360, 430};       // °C
constexpr Band<double> kTurbineInletTemp{690, 710};        // °C
constexpr Band<float> kEconomiserPressure{1.2f, 1.4f};     // MPa

}  // namespace

void evaluatePlant(State &s)
{
    const auto &r = s.run.regulator;
    PlantState &p = s.run.plant;
    s.results.keepRegulating = true;
    s.results.endCause = EndCause::Restored;

    // Air compression: the compressor delivers a fixed mass of air, so its
    // volume follows the ambient temperature.
    p.airPressure = 199.29 / (kAmbientAirTemp + 273);
    p.airFlow = 59000 * p.airPressure / 0.73;
    p.extraAirFlow = 5670 * r[4];
    p.mixerAirFlow = p.airFlow - p.extraAirFlow;
    p.compressorAirTemp = float(260 - 130 * r[3]);
    if (!kCompressorAirTemp.holds(p.compressorAirTemp))
        return report(s, Unit::Compressor);

    // Mixture preparation: the evaporator steam sets the ammonia flow,
    // the heater steam its temperature.
    p.steamHeat = 528 * (6 - kSteamParameter) + 33520;
    p.evaporatorSteam = 167 * r[1];
    p.ammoniaFlow = 22.4 * p.steamHeat * p.evaporatorSteam / 1370 / 17;
    p.heaterSteam = 41.5 * r[2];
    p.ammoniaTemp = 0.9 * 22.4 * p.steamHeat * p.heaterSteam / p.ammoniaFlow / 29 - 33;
    p.mixerAirTemp = p.compressorAirTemp + 90.0f;
    p.mixtureTemp = (p.ammoniaFlow * p.ammoniaTemp + p.mixerAirFlow * p.mixerAirTemp) /
                    (p.mixerAirFlow + p.ammoniaFlow);
    p.ammoniaConc = float(100 * p.ammoniaFlow / (p.mixerAirFlow + p.ammoniaFlow));
    if (p.ammoniaConc > kExplosiveAmmoniaConc) {
        s.results.endCause = EndCause::Explosion;
        s.results.keepRegulating = false;
        return;
    }
    if (!(kAmmoniaConc.holds(p.ammoniaConc) && kAmmoniaTemp.holds(p.ammoniaTemp) &&
          p.mixtureTemp >= kLowestMixtureTemp))
        return report(s, Unit::Mixer);

    // Conversion on the platinum gauzes.
    const double conc = p.ammoniaConc;
    p.conversionBase = (85.81 - 0.24 * conc) - 7.1 * p.airPressure + 2.875 * p.mixerAirFlow / 100000;
    const double a = float(93 * conc);
    p.conversionDegree = (p.conversionBase + 0.01625 * (p.mixtureTemp + a)) / (1 + 0.0044225 * conc);
    p.conversionTemp = p.mixtureTemp + conc * (0.67 * p.conversionDegree + 0.93 * (100 - p.conversionDegree));
    p.platinumLoss = 1.52 + 0.0017 * p.conversionTemp;
    p.boilerPressure = 0.5 + 0.8 * r[5];
    p.nitrousOxideConc = conc * p.conversionDegree / 100;
    if (!(kConversionTemp.holds(p.conversionTemp) && kBoilerPressure.holds(p.boilerPressure)))
        return report(s, Unit::Conversion);

    // Absorption: the gas is cooled by extra air and the cooler-condenser.
    p.absorberGasTemp = (p.conversionTemp - 750) - 95 * r[4] * r[6];
    if (p.absorberGasTemp < kLowestAbsorberGasTemp)
        p.absorberGasTemp = kLowestAbsorberGasTemp;
    p.absorptionMeanTemp = (p.absorberGasTemp + kAmbientAirTemp) / 2;
    p.absorberWaterFlow = 7.44 * r[7];
    p.acidConc = 64.6 + p.nitrousOxideConc + 10 * p.airPressure - 0.2 * p.absorptionMeanTemp -
                 2.09 * p.absorberWaterFlow;
    p.tailGasConc = 0.24 - 0.2 * p.airPressure + 0.001 * kAmbientAirTemp - 0.001 * p.absorberWaterFlow;
    p.productivity = float(24 * 63 *
                           (p.conversionDegree * p.ammoniaFlow - p.tailGasConc * (p.airFlow - 1.93 * p.ammoniaFlow)) /
                           22.4 / 100000);
    if (!(p.absorberGasTemp <= kHighestAbsorberGasTemp && p.acidConc >= kLowestAcidConc &&
          p.tailGasConc <= kHighestTailGasConc))
        return report(s, Unit::Absorption);

    // Tail-gas purification: natural gas heats the gas before the catalytic
    // reactor and before the turbine.
    p.purifierGasFlow = 1352 * r[8];
    p.purifierInletTemp = p.absorptionMeanTemp + 350 * r[8];
    p.turbineGasFlow = 870 * r[9];
    p.turbineInletTemp = p.purifierInletTemp + 310 * r[9];
    p.methaneFlow = p.purifierGasFlow + p.turbineGasFlow;
    p.economiserPressure = float(r[10] + 0.3);
    if (!(kPurifierInletTemp.holds(p.purifierInletTemp) && kTurbineInletTemp.holds(p.turbineInletTemp) &&
          kEconomiserPressure.holds(p.economiserPressure)))
        return report(s, Unit::Purification);

    s.results.keepRegulating = false;
}

void computeNormalRegime(State &s)
{
    for (int i = 1; i <= 10; ++i)
        s.run.regulator[i] = 1;
    evaluatePlant(s);

    const PlantState &p = s.run.plant;
    PlantState &n = s.run.norm;
    n.airPressure = p.airPressure;
    n.airFlow = p.airFlow;
    n.compressorAirTemp = p.compressorAirTemp;
    n.mixtureTemp = p.mixtureTemp;
    n.ammoniaConc = p.ammoniaConc;
    n.ammoniaTemp = p.ammoniaTemp;
    n.mixerAirTemp = p.mixerAirTemp;
    n.ammoniaFlow = p.ammoniaFlow;
    n.mixerAirFlow = p.mixerAirFlow;
    n.conversionTemp = float(p.conversionTemp);  // the norm keeps these two in single precision
    n.boilerPressure = p.boilerPressure;
    n.absorberGasTemp = p.absorberGasTemp;
    n.absorberWaterFlow = p.absorberWaterFlow;
    n.acidConc = p.acidConc;
    n.tailGasConc = p.tailGasConc;
    n.purifierInletTemp = p.purifierInletTemp;
    n.turbineInletTemp = p.turbineInletTemp;
    n.economiserPressure = p.economiserPressure;
    n.methaneFlow = p.methaneFlow;
    n.conversionDegree = p.conversionDegree;
    n.platinumLoss = float(p.platinumLoss);
    n.productivity = p.productivity;
}

}  // namespace korvel
