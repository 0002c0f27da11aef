// Start-up of the three windows as a user waits for it: a fresh process starts
// Qt, builds the window, shows it and paints it once, and ends there. The floor
// it is measured against is a fresh process that does the same with plain
// widgets: the labels, fields, buttons and options the window shows at its
// first paint, with their texts, fonts and geometry (floor.h), written down
// from one start of the real window. Each iteration runs one of each; the
// counters are the medians of CPU time (the whole process to its first
// paint), wall time and peak memory, and the ratios window/floor ("_x").
// callgrind-startup.sh counts the instructions of the same starts.

#include "first_paint.h"
#include "process_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace startup_bench {

namespace {

constexpr char paintOnceArgument[] = "--paint-once";

// A home, settings and register of the bench's own, shared by all its starts.
struct Sandbox {
    QTemporaryDir root;
    std::vector<std::string> environment;
    std::string registerFolder;

    Sandbox()
    {
        const QString path = root.path();
        for (const char *sub : {"home", "config", "data", "cache", "runtime", "register", "floors"})
            QDir(path).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(path + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const std::string base = path.toStdString();
        environment = {"QT_QPA_PLATFORM=offscreen",           "HOME=" + base + "/home",
                       "XDG_CONFIG_HOME=" + base + "/config", "XDG_DATA_HOME=" + base + "/data",
                       "XDG_CACHE_HOME=" + base + "/cache",   "XDG_RUNTIME_DIR=" + base + "/runtime"};
        registerFolder = base + "/register";
    }
};

Sandbox &sandbox()
{
    static Sandbox box;
    return box;
}

StartCost start(const std::string &what)
{
    const std::string self = "/proc/self/exe";
    return runProcess(self, {"windows_bench", paintOnceArgument, what, sandbox().registerFolder},
                      sandbox().environment);
}

// The second line a start prints: the CPU time of building and painting, the
// wall time of the same, and the CPU time of the whole process to its first paint, in ms.
struct PaintTimes {
    double buildAndPaintCpuMs = 0;
    double processCpuMs = 0;
};

PaintTimes paintTimes(const StartCost &c)
{
    const std::size_t line = c.output.find('\n');
    PaintTimes t;
    double wallMs = 0;
    if (line == std::string::npos ||
        std::sscanf(c.output.c_str() + line + 1, "%lf %lf %lf", &t.buildAndPaintCpuMs, &wallMs, &t.processCpuMs) != 3)
        return {};
    return t;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Samples {
    std::vector<double> wall, cpu, peak, paintCpu, processCpu;

    void add(const StartCost &c)
    {
        wall.push_back(c.wallMs);
        cpu.push_back(c.cpuMs);
        peak.push_back(c.peakMiB);
        const PaintTimes t = paintTimes(c);
        paintCpu.push_back(t.buildAndPaintCpuMs);
        processCpu.push_back(t.processCpuMs);
    }
};

// The window started once, its visible widgets written down as its floor.
std::string writeFloor(const char *window)
{
    const StartCost described = start(std::string("describe:") + window);
    std::size_t end = described.output.find('\n');
    end = end == std::string::npos ? end : described.output.find('\n', end + 1);
    if (!described.succeeded || end == std::string::npos)
        return {};
    // Named after the program: the floor sets up the application as the program does.
    const QString path = sandbox().root.path() + QStringLiteral("/floors/") + QString::fromLatin1(window);
    QFile file(path);
    const std::string description = described.output.substr(end + 1);
    if (description.empty() || !file.open(QIODevice::WriteOnly) ||
        file.write(description.data(), qint64(description.size())) != qint64(description.size()))
        return {};
    return "floor:" + path.toStdString();
}

void startUp(benchmark::State &state, const char *window)
{
    const std::string floor = writeFloor(window);
    if (floor.empty()) {
        state.SkipWithError("the window did not start");
        return;
    }
    // The first starts read the files from disk.
    start(window);
    start(floor);

    Samples ofWindow, ofFloor;
    bool windowFirst = true;
    for (auto _ : state) {
        // Alternating the order keeps a drift of the machine out of the ratio.
        const StartCost a = start(windowFirst ? window : floor);
        const StartCost b = start(windowFirst ? floor : window);
        const StartCost &w = windowFirst ? a : b;
        const StartCost &plain = windowFirst ? b : a;
        if (!w.succeeded || !plain.succeeded) {
            state.SkipWithError("a start failed");
            return;
        }
        ofWindow.add(w);
        ofFloor.add(plain);
        state.SetIterationTime(w.wallMs / 1e3);
        windowFirst = !windowFirst;
    }
    const auto put = [&state](const char *name, double value) { state.counters[name] = benchmark::Counter(value); };
    // The process to its first paint, as the process's own CPU clock reads it there.
    put("cpu_ms", median(ofWindow.processCpu));
    put("floor_cpu_ms", median(ofFloor.processCpu));
    put("cpu_x", median(ofWindow.processCpu) / median(ofFloor.processCpu));
    // The same as the system counted it for the whole process (it ends at the paint).
    put("rusage_cpu_x", median(ofWindow.cpu) / median(ofFloor.cpu));
    put("wall_ms", median(ofWindow.wall));
    put("wall_x", median(ofWindow.wall) / median(ofFloor.wall));
    put("peak_MiB", median(ofWindow.peak));
    put("peak_x", median(ofWindow.peak) / median(ofFloor.peak));
    // The window's own build and first paint, with Qt already up.
    put("paint_cpu_ms", median(ofWindow.paintCpu));
    put("floor_paint_cpu_ms", median(ofFloor.paintCpu));
    state.SetLabel(floor.substr(floor.rfind('/') + 1));
}

BENCHMARK_CAPTURE(startUp, reactor, "reactor")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, so2, "so2")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, korvel, "korvel")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace startup_bench

int main(int argc, char **argv)
{
    // A start of its own: one window, one paint.
    if (argc >= 4 && std::strcmp(argv[1], startup_bench::paintOnceArgument) == 0) {
        int qtArgc = 1;
        return startup_bench::startAndPaintOnce(qtArgc, argv, argv[2], argv[3]);
    }
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
