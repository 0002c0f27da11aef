/*
 * Times runSolver on fixed inputs, one benchmark per case. Each case builds a State from its four
 * selectors with defaultsFor, overrides some parameters where it aims at a hard regime, and hands
 * it to runVariant, which passes that one State to runSolver on every iteration and turns a
 * refusal into a skipped benchmark with an error. The cases fall into three groups: the window's
 * defaults for combinations of flow, thermal regime, mode and reaction kind; hand-picked hard
 * inputs; and inputs copied from the slowest kinds of the random set. Registration at the end
 * gives the hard and slowest-kind groups milliseconds and leaves the default-input group in the
 * library's default unit.
 */
#include <benchmark/benchmark.h>

#include "reactor/dispatch.h"

namespace {

using namespace reactor;

// The window's defaults for a variant, as the calculate command hands them over.
State defaultsFor(FlowRegime flow, ThermalRegime heat, CalcMode mode, ReactionKind kind)
{
    // Only the selectors are set; every other field keeps the initial value State gives it.
    State s;
    s.flowRegime = flow;
    s.thermalRegime = heat;
    s.calcMode = mode;
    s.reactionKind = kind;
    return s;
}

// The State is copied in once per benchmark, and the same object goes to runSolver on every
// iteration.
void runVariant(benchmark::State &bench, State s)
{
    for (auto _ : bench) {
        // A refusal tests true when the solver declined the input.
        const common::Refusal refusal = runSolver(s);
        // Marks s.rows as used so the work that fills it cannot be optimised away.
        benchmark::DoNotOptimize(s.rows.data());
        // A refused input is reported as an error instead of as a misleadingly short time; the
        // library ends the loop at its next check.
        if (refusal)
            bench.SkipWithError("the run was refused");
    }
}

// In these names Profile means CalcMode::XTay and Time means TayX, Simple means the SIRR kind,
// Thermal the cooled PT regime, plugFlow DIS and stirredTank MIX.
void plugFlowProfileIsothermalSimple(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR));
}
void plugFlowProfileIsothermalComplex(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP));
}
void plugFlowProfileThermalSimple(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR));
}
void plugFlowProfileThermalComplex(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::COMP));
}
void plugFlowTimeIsothermalSimple(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR));
}
void plugFlowTimeIsothermalComplex(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP));
}
void plugFlowTimeAdiabaticSimple(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR));
}
void plugFlowTimeAdiabaticComplex(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP));
}
// Stirred-tank cases: the isothermal regime with either mode, for the SIRR and COMP kinds.
void stirredTankTimeIsothermalSimple(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR));
}
void stirredTankOutletIsothermalSimple(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR));
}
void stirredTankOutletIsothermalComplex(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP));
}
void stirredTankTimeIsothermalComplex(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP));
}
void TankSteadyStatesAdiabatic(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR));
}
void TankSteadyStatesCooled(benchmark::State &b)
{
    runVariant(b, defaultsFor(FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR));
}
// Slow reaction with a high activation energy and a large adiabatic rise:
// three steady states along the scan.
void TankSteadyStatesThreeStates(benchmark::State &b)
{
    // Starts from the same inputs as TankSteadyStatesAdiabatic and changes three first-step fields
    // and the run length.
    State s = defaultsFor(FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    s.actEnergy1 = 80;
    s.k1Ref = 0.001;
    s.adiabRise1 = 200;
    s.finalTime = 10;
    runVariant(b, s);
}

// Hard cases, where the fixed step fails and the refined solution is printed.
void HardCooledRunaway(benchmark::State &b)
{
    // The two runaways differ only in thermal regime and finalTime: cooled to 3, adiabatic to 10,
    // both with actEnergy1 at 50.
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR);
    s.actEnergy1 = 50;
    s.finalTime = 3;
    runVariant(b, s);
}
void HardAdiabaticComplete(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    s.actEnergy1 = 50;
    s.finalTime = 10;
    runVariant(b, s);
}
// Runaway to a rate constant of about 10^7: stiff after ignition.
void HardStiffRunaway(benchmark::State &b)
{
    // The cooled set-up of HardCooledRunaway with actEnergy1 raised from 50 to 200.
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR);
    s.actEnergy1 = 200;
    s.finalTime = 3;
    runVariant(b, s);
}
void HardComplexRunaway(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::COMP);
    // The chained assignment gives actEnergy1 and actEnergy2 the value 100; actEnergy3 gets the
    // same value on the next line, so all three steps share it.
    s.actEnergy1 = s.actEnergy2 = 100;
    s.actEnergy3 = 100;
    s.finalTime = 3;
    runVariant(b, s);
}
void HardReversibleCooled(benchmark::State &b)
{
    // The window's defaults for the cooled reversible profile, kept among the hard cases.
    runVariant(b, defaultsFor(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV));
}
void HardSixNines(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR);
    s.finalConv = 0.999999;
    runVariant(b, s);
}
void HardNearEquilibrium(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV);
    // Target conversion 0.499, just below the 0,5 named at HardJustShortOfEquilibrium, which moves
    // it closer still to 0.4999.
    s.finalConv = 0.499;
    runVariant(b, s);
}
void HardComplexAdiabaticNearCompletion(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP);
    s.finalConv = 0.9999;
    runVariant(b, s);
}
void HardSteepSteadyStates(benchmark::State &b)
{
    // Adiabatic rise raised to 600, with actEnergy1 60 and k1Ref 0.01, on the mixed tank's
    // steady-state defaults.
    State s = defaultsFor(FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    s.adiabRise1 = 600;
    s.actEnergy1 = 60;
    s.k1Ref = 0.01;
    runVariant(b, s);
}
// A hot spot between table points (797,9 K) and the point where the dense
// output finds it integrated anew.
void HardHotSpotBetweenPoints(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR);
    s.actEnergy1 = 120;
    s.adiabRise1 = 400;
    s.heatExchB = 5;
    s.coolantTemp = 400;
    s.finalTime = 2;
    runVariant(b, s);
}
// Zero-order steps that stop when A runs out, a zero-order R -> S starved of R.
void HardZeroOrderComplexStops(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::COMP);
    // The orders of the second and third steps are set to zero; the first keeps its default.
    s.order2 = 0;
    s.order3 = 0;
    s.inletConv = 0.37;
    s.inletYield = 0.28;
    s.finalTime = 3;
    runVariant(b, s);
}
// Xk a hair short of the equilibrium 0,5.
void HardJustShortOfEquilibrium(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV);
    s.finalConv = 0.4999f;
    runVariant(b, s);
}

// The slowest kinds of the random set. R fed and consumed about as fast as
// it forms at half order (a quasi-steady R near 10^-6: stiff), the first
// step endothermic; tau(X).
void HardHalfOrderEndothermicTime(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP);
    // Every input is written out with all its digits from a random-set run, so this case
    // reproduces that run; the f suffixes mark values written as float literals.
    s.inletTemp = 322.906189;
    s.inletConv = 0.341516949;
    s.inletYield = 0.07161319;
    s.finalConv = 0.980356157f;
    s.adiabRise1 = -126.229708;
    s.adiabRise2 = 289.996606;
    s.refTemp = 423.395302;
    s.k1Ref = 0.0111061501;
    // k2Ref is zero here, while k1Ref and k3Ref are positive.
    s.k2Ref = 0;
    s.k3Ref = 4.50329869;
    s.actEnergy1 = 33.993074;
    s.actEnergy2 = 79.0899394;
    s.actEnergy3 = 4.15214586f;
    s.order1 = 0.5;
    s.order2 = 1;
    s.order3 = 0.5f;
    runVariant(b, s);
}
// A cooled runaway at half orders: A runs out, R is consumed as it forms.
void HardHalfOrderCooledProfile(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::COMP);
    s.inletTemp = 493.304877;
    s.finalTime = 0.0180194769f;
    s.adiabRise1 = 182.72998;
    s.adiabRise2 = 284.587603;
    s.heatExchB = 19.5414448;
    s.coolantTemp = 487.884216f;
    s.refTemp = 342.790784;
    s.k1Ref = 15.2603161;
    s.k2Ref = 0.0277833665;
    s.k3Ref = 23.2672287;
    s.actEnergy1 = 22.0142351;
    s.actEnergy2 = 44.1480138;
    s.actEnergy3 = 50.400322f;
    s.order1 = 0.5;
    s.order2 = 1;
    s.order3 = 0.5f;
    runVariant(b, s);
}
// Second-order steps, endothermic first step, to Xk 0,99967.
void HardSecondOrderEndothermicTime(benchmark::State &b)
{
    State s = defaultsFor(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP);
    // As in HardHalfOrderEndothermicTime, adiabRise1 is negative and adiabRise2 positive; k2Ref is
    // nonzero here.
    s.inletTemp = 630.631671;
    s.finalConv = 0.999670386f;
    s.adiabRise1 = -65.8993197;
    s.adiabRise2 = 165.576727;
    s.refTemp = 410.821713;
    s.k1Ref = 20.9950123;
    s.k2Ref = 0.936612668;
    s.k3Ref = 21.0071412;
    s.actEnergy1 = 71.9488164;
    s.actEnergy2 = 21.5846143;
    s.actEnergy3 = 87.5511398f;
    s.order1 = 2;
    s.order2 = 2;
    s.order3 = 1;
    runVariant(b, s);
}

// Hard and slowest-kind cases report in milliseconds; the library runs benchmarks in registration
// order, so these come first.
BENCHMARK(HardHalfOrderEndothermicTime)->Unit(benchmark::kMillisecond);
BENCHMARK(HardHalfOrderCooledProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(HardSecondOrderEndothermicTime)->Unit(benchmark::kMillisecond);
BENCHMARK(HardHotSpotBetweenPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(HardZeroOrderComplexStops)->Unit(benchmark::kMillisecond);
BENCHMARK(HardJustShortOfEquilibrium)->Unit(benchmark::kMillisecond);
BENCHMARK(HardCooledRunaway)->Unit(benchmark::kMillisecond);
BENCHMARK(HardAdiabaticComplete)->Unit(benchmark::kMillisecond);
BENCHMARK(HardStiffRunaway)->Unit(benchmark::kMillisecond);
BENCHMARK(HardComplexRunaway)->Unit(benchmark::kMillisecond);
BENCHMARK(HardReversibleCooled)->Unit(benchmark::kMillisecond);
BENCHMARK(HardSixNines)->Unit(benchmark::kMillisecond);
BENCHMARK(HardNearEquilibrium)->Unit(benchmark::kMillisecond);
BENCHMARK(HardComplexAdiabaticNearCompletion)->Unit(benchmark::kMillisecond);
BENCHMARK(HardSteepSteadyStates)->Unit(benchmark::kMillisecond);
// Default-input cases keep the library's default unit, nanoseconds, so their figures do not read
// on the same scale as the millisecond ones above.
BENCHMARK(plugFlowProfileIsothermalSimple);
BENCHMARK(plugFlowProfileIsothermalComplex);
BENCHMARK(plugFlowProfileThermalSimple);
BENCHMARK(plugFlowProfileThermalComplex);
BENCHMARK(plugFlowTimeIsothermalSimple);
BENCHMARK(plugFlowTimeIsothermalComplex);
BENCHMARK(plugFlowTimeAdiabaticSimple);
BENCHMARK(plugFlowTimeAdiabaticComplex);
BENCHMARK(stirredTankTimeIsothermalSimple);
BENCHMARK(stirredTankOutletIsothermalSimple);
BENCHMARK(stirredTankOutletIsothermalComplex);
BENCHMARK(stirredTankTimeIsothermalComplex);
BENCHMARK(TankSteadyStatesAdiabatic);
BENCHMARK(TankSteadyStatesCooled);
// Registered with the default-input group even though it overrides four fields.
BENCHMARK(TankSteadyStatesThreeStates);

}  // namespace
