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
    s.report.unitName = QString::fromUtf16(names[i]);
    s.report.captions = QString::fromUtf16(captions[i]);
    s.report.current = unitRow(unit, s.plant);
    s.panelLine = unitRow(unit, s.norm);
}

bool within(double low, double value, double high) { return low <= value && value <= high; }
bool withinSingle(float low, float value, float high) { return low <= value && value <= high; }

}  // namespace

void evaluatePlant(State &s)
{
    const auto &r = s.regulator;
    PlantState &p = s.plant;
    s.airTemp = 25;
    s.steamParam = 6;
    s.keepRegulating = 1;
    s.endCause = 0;

    // Air compression: the compressor delivers a fixed mass of air, so its
    // volume follows the ambient temperature.
    p.airPressure = 199.29 / (s.airTemp + 273);
    p.airFlow = 59000 * p.airPressure / 0.73;
    p.extraAirFlow = 5670 * r[4];
    p.mixerAirFlow = p.airFlow - p.extraAirFlow;
    p.compressorAirTemp = float(260 - 130 * r[3]);
    if (!withinSingle(120.0f, p.compressorAirTemp, 140.0f))
        return report(s, Unit::Compressor);

    // Mixture preparation: the evaporator steam sets the ammonia flow,
    // the heater steam its temperature.
    p.steamHeat = 528 * (6 - s.steamParam) + 33520;
    p.evaporatorSteam = 167 * r[1];
    p.ammoniaFlow = 22.4 * p.steamHeat * p.evaporatorSteam / 1370 / 17;
    p.heaterSteam = 41.5 * r[2];
    p.ammoniaTemp = 0.9 * 22.4 * p.steamHeat * p.heaterSteam / p.ammoniaFlow / 29 - 33;
    p.mixerAirTemp = p.compressorAirTemp + 90.0f;
    p.mixtureTemp = (p.ammoniaFlow * p.ammoniaTemp + p.mixerAirFlow * p.mixerAirTemp) /
                    (p.mixerAirFlow + p.ammoniaFlow);
    p.ammoniaConc = float(100 * p.ammoniaFlow / (p.mixerAirFlow + p.ammoniaFlow));
    if (p.ammoniaConc > 14.0f) {
        // Above the lower explosive limit of ammonia in air.
        s.endCause = 1;
        s.keepRegulating = 0;
        return;
    }
    if (!(withinSingle(9.5f, p.ammoniaConc, 10.5f) && within(140, p.ammoniaTemp, 170) && p.mixtureTemp >= 180))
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
    if (!(within(880, p.conversionTemp, 920) && within(1.2, p.boilerPressure, 1.4)))
        return report(s, Unit::Conversion);

    // Absorption: the gas is cooled by extra air and the cooler-condenser.
    p.absorberGasTemp = (p.conversionTemp - 750) - 95 * r[4] * r[6];
    if (p.absorberGasTemp < 40)
        p.absorberGasTemp = 40;
    p.absorptionMeanTemp = (p.absorberGasTemp + s.airTemp) / 2;
    p.absorberWaterFlow = 7.44 * r[7];
    p.acidConc = 64.6 + p.nitrousOxideConc + 10 * p.airPressure - 0.2 * p.absorptionMeanTemp -
                 2.09 * p.absorberWaterFlow;
    p.tailGasConc = 0.24 - 0.2 * p.airPressure + 0.001 * s.airTemp - 0.001 * p.absorberWaterFlow;
    p.productivity = float(24 * 63 *
                           (p.conversionDegree * p.ammoniaFlow - p.tailGasConc * (p.airFlow - 1.93 * p.ammoniaFlow)) /
                           22.4 / 100000);
    if (!(p.absorberGasTemp <= 70 && p.acidConc >= 55 && p.tailGasConc <= 0.15))
        return report(s, Unit::Absorption);

    // Tail-gas purification: natural gas heats the gas before the catalytic
    // reactor and before the turbine.
    p.purifierGasFlow = 1352 * r[8];
    p.purifierInletTemp = p.absorptionMeanTemp + 350 * r[8];
    p.turbineGasFlow = 870 * r[9];
    p.turbineInletTemp = p.purifierInletTemp + 310 * r[9];
    p.methaneFlow = p.purifierGasFlow + p.turbineGasFlow;
    p.economiserPressure = float(r[10] + 0.3);
    if (!(within(360, p.purifierInletTemp, 430) && within(690, p.turbineInletTemp, 710) &&
          withinSingle(1.2f, p.economiserPressure, 1.4f)))
        return report(s, Unit::Purification);

    s.keepRegulating = 0;
}

void computeNormalRegime(State &s)
{
    for (int i = 1; i <= 10; ++i)
        s.regulator[i] = 1;
    evaluatePlant(s);

    const PlantState &p = s.plant;
    PlantState &n = s.norm;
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
