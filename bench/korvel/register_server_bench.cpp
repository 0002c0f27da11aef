#include "korvel/record_id.h"
#include "korvel/register.h"
#include "korvel/register_connection.h"
#include "korvel/register_schema.h"
#include "korvel/register_server.h"
#include "support/pg_cluster.h"
#include "sample_records.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The class register on a PostgreSQL server of the benchmark's own (fsync
// on, Unix socket): adding one record (its insertion and the reading of the
// whole register that follows, as the window does) and loading a class
// register of 10^4 records.
namespace {

using namespace korvel;

struct Server {
    Server()
    {
        static int argc = 1;
        static char name[] = "korvel_bench";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        cluster = std::make_unique<testing_support::PgCluster>(true);
    }
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<testing_support::PgCluster> cluster;
    int databases = 0;
};

Server &server()
{
    static Server instance;
    return instance;
}

RecordFields recordNo(int i)
{
    RecordFields r = sampleRecord(i);
    stampRecord(r, QStringLiteral("станция-%1").arg(i % 20));
    return r;
}

// A fresh register of `records` records; nullptr (and the benchmark skipped
// with the reason) when no server could be started.
std::unique_ptr<RegisterServer> registerOf(benchmark::State &state, int records, QTemporaryDir &queue)
{
    Server &s = server();
    if (!s.cluster->running()) {
        state.SkipWithError(s.cluster->fault().toLocal8Bit().constData());
        return nullptr;
    }
    const QString database = QStringLiteral("bench_%1").arg(++s.databases);
    s.cluster->createDatabase(database);
    const auto address = parseRegisterAddress(s.cluster->address(QStringLiteral("postgres"), database));
    if (const SchemaInit init = initRegisterSchema(*address, QString()); init.failure) {
        state.SkipWithError(init.failure->text.toLocal8Bit().constData());
        return nullptr;
    }
    // The set-up stores the whole register at once, far past one login's rate.
    {
        QSqlDatabase db = addRegisterConnection(QStringLiteral("bench-setup"), *address, QString());
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("UPDATE korvel.settings SET value = '100000000' WHERE key = "
                                              "'records_per_minute'"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-setup"));
    auto backend = std::make_unique<RegisterServer>(*address, queue.path());
    RegisterChanges fill;
    for (int i = 0; i < records; ++i)
        fill.added << recordNo(i);
    backend->saveMerged(fill);
    return backend;
}

void AddRecordToClassRegister(benchmark::State &state)
{
    QTemporaryDir queue;
    auto backend = registerOf(state, int(state.range(0)), queue);
    if (!backend)
        return;
    int next = int(state.range(0));
    for (auto _ : state) {
        const RegisterSave save = backend->saveMerged(RegisterChanges{{recordNo(next++)}, {}, std::nullopt, {}});
        benchmark::DoNotOptimize(save.stored.records.size());
    }
}

void LoadClassRegister(benchmark::State &state)
{
    QTemporaryDir queue;
    auto backend = registerOf(state, int(state.range(0)), queue);
    if (!backend)
        return;
    for (auto _ : state) {
        const RegisterLoad load = backend->load();
        benchmark::DoNotOptimize(load.data.records.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(AddRecordToClassRegister)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadClassRegister)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
