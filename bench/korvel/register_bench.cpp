#include "korvel/register_store.h"
#include "sample_records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Loading and saving results registers of 10^4 and 10^5 records: the file is
// read whole and parsed; a save locks the file, re-reads it, merges one new
// record and replaces the file.
namespace {

using namespace korvel;

RegisterData registerOf(int records)
{
    RegisterData data;
    data.passwordItem = hashPasswordItem(QStringLiteral("тренер"), QByteArray("salt"), 2);
    data.records.reserve(records);
    for (int i = 0; i < records; ++i)
        data.records.append(sampleRecord(i));
    return data;
}

void writeRegister(const QString &folder, int records)
{
    QFile file(QDir(folder).filePath(kResultsFileName));
    file.open(QIODevice::WriteOnly);
    file.write(serializeRegister(registerOf(records)));
}

void LoadRegister(benchmark::State &state)
{
    QTemporaryDir dir;
    writeRegister(dir.path(), int(state.range(0)));
    for (auto _ : state) {
        RegisterStore store(dir.path(), QString(), 2);
        RegisterLoad load = store.load();
        benchmark::DoNotOptimize(load.data.records.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One record added by this copy while another copy has changed the file, so
// the whole file is read, parsed, merged and written.
void SaveRegisterChangedByAnotherCopy(benchmark::State &state)
{
    QTemporaryDir dir;
    writeRegister(dir.path(), int(state.range(0)));
    RegisterStore store(dir.path(), QString(), 2);
    store.load();
    RegisterStore other(dir.path(), QString(), 2);
    other.load();
    RegisterChanges change;
    change.added.append(registerOf(1).records.front());
    for (auto _ : state) {
        state.PauseTiming();
        other.saveMerged(RegisterChanges{
            {}, {}, QStringLiteral("pbkdf2-sha256$2$c2FsdA==$rk0Mla9rRtMtCt/5KPBt0CowP47zwlHf1uLYWpVHTEM="), {}});
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.saveMerged(change).failure);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One record added when nobody else wrote the file since this copy did.
void SaveRegister(benchmark::State &state)
{
    QTemporaryDir dir;
    writeRegister(dir.path(), int(state.range(0)));
    RegisterStore store(dir.path(), QString(), 2);
    store.load();
    RegisterChanges change;
    change.added.append(registerOf(1).records.front());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.saveMerged(change).failure);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(LoadRegister)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveRegister)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveRegisterChangedByAnotherCopy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
