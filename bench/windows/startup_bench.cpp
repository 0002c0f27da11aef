// Start-up of the three windows as a user waits for it: a fresh process starts
// Qt, builds the window, shows it and paints it once, against a fresh process
// that does the same with a bare widget of the same size. Each iteration runs
// one of each; the counters are the medians of their wall time, CPU time and
// peak memory, and the ratios window/bare. A third start, the bare widget with
// one caption, shows what any window that draws text pays for its fonts.
// Each start also reports the CPU time of its own build and first paint, with
// Qt already up (the "paint_" counters): the window's work without the cost
// of starting a process and Qt.

#include "first_paint.h"
#include "process_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <benchmark/benchmark.h>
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
        for (const char *sub : {"home", "config", "data", "cache", "runtime", "register"})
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

// The second line a start prints: the CPU time of building and painting, in ms.
double buildAndPaintCpuMs(const StartCost &c)
{
    const std::size_t line = c.output.find('\n');
    return line == std::string::npos ? 0.0 : std::atof(c.output.c_str() + line + 1);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Samples {
    std::vector<double> wall, cpu, peak, paintCpu;

    void add(const StartCost &c)
    {
        wall.push_back(c.wallMs);
        cpu.push_back(c.cpuMs);
        peak.push_back(c.peakMiB);
        paintCpu.push_back(buildAndPaintCpuMs(c));
    }
};

void startUp(benchmark::State &state, const char *window)
{
    // The first start reads the files from disk and names the size of the bare widget.
    const StartCost first = start(window);
    std::string size = first.output.substr(0, first.output.find('\n'));
    if (!first.succeeded || size.find('x') == std::string::npos) {
        state.SkipWithError("the window did not start");
        return;
    }
    const std::string bare = "bare:" + size;
    const std::string captioned = "caption:" + size;
    start(bare);
    start(captioned);

    Samples ofWindow, ofBare, ofCaptioned;
    bool windowFirst = true;
    for (auto _ : state) {
        // Alternating the order keeps a drift of the machine out of the ratio.
        const StartCost a = start(windowFirst ? window : bare);
        const StartCost b = start(windowFirst ? bare : window);
        const StartCost c = start(captioned);
        const StartCost &w = windowFirst ? a : b;
        const StartCost &plain = windowFirst ? b : a;
        if (!w.succeeded || !plain.succeeded || !c.succeeded) {
            state.SkipWithError("a start failed");
            return;
        }
        ofWindow.add(w);
        ofBare.add(plain);
        ofCaptioned.add(c);
        state.SetIterationTime(w.wallMs / 1e3);
        windowFirst = !windowFirst;
    }
    const auto put = [&state](const char *name, double value) { state.counters[name] = benchmark::Counter(value); };
    put("wall_ms", median(ofWindow.wall));
    put("cpu_ms", median(ofWindow.cpu));
    put("peak_MiB", median(ofWindow.peak));
    put("bare_wall_ms", median(ofBare.wall));
    put("bare_cpu_ms", median(ofBare.cpu));
    put("bare_peak_MiB", median(ofBare.peak));
    put("wall_x", median(ofWindow.wall) / median(ofBare.wall));
    put("cpu_x", median(ofWindow.cpu) / median(ofBare.cpu));
    put("peak_x", median(ofWindow.peak) / median(ofBare.peak));
    // What one caption alone costs over the bare widget: fonts found and loaded.
    put("caption_cpu_x", median(ofCaptioned.cpu) / median(ofBare.cpu));
    put("cpu_x_captioned", median(ofWindow.cpu) / median(ofCaptioned.cpu));
    put("paint_cpu_ms", median(ofWindow.paintCpu));
    put("bare_paint_cpu_ms", median(ofBare.paintCpu));
    put("caption_paint_cpu_ms", median(ofCaptioned.paintCpu));
    put("paint_cpu_x", median(ofWindow.paintCpu) / median(ofBare.paintCpu));
    state.SetLabel(size);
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
