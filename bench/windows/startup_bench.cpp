// Start-up of the three windows: building every control, showing the
// window and painting it the first time, against a bare widget of the same size built
// and painted in the same way, in the same process.

#include "korvel/window.h"
#include "reactor/window.h"
#include "so2/window.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// What the first paint of a window costs: shown on the screen, its platform
// window and backing store made, every visible control drawn once.
void firstPaint(QWidget &window, QImage &canvas)
{
    window.show();
    QApplication::processEvents();
    window.render(&canvas, QPoint(), QRegion(QRect(0, 0, 1, 1)));
}

template <class Make>
void buildAndPaint(benchmark::State &state, Make make)
{
    QSize size;
    {
        auto probe = make();
        size = probe->size();
    }
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto window = make();
        firstPaint(*window, canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}

// A bare widget of the size of `Window`'s design, with the window's own background.
template <class Make>
void bareWidget(benchmark::State &state, Make make)
{
    QSize size;
    {
        auto probe = make();
        size = probe->size();
    }
    buildAndPaint(state, [size] {
        auto bare = std::make_unique<QWidget>();
        bare->resize(size);
        return bare;
    });
}

QTemporaryDir &registerFolder()
{
    static QTemporaryDir folder;
    return folder;
}

auto makeReactor = [] { return std::make_unique<reactor::Form2>(); };
auto makeSo2 = [] { return std::make_unique<so2::Form1>(); };
auto makeKorvel = [] { return std::make_unique<korvel::Form1>(registerFolder().path()); };

void Reactor(benchmark::State &s) { buildAndPaint(s, makeReactor); }
void ReactorBare(benchmark::State &s) { bareWidget(s, makeReactor); }
void So2(benchmark::State &s) { buildAndPaint(s, makeSo2); }
void So2Bare(benchmark::State &s) { bareWidget(s, makeSo2); }
void Korvel(benchmark::State &s) { buildAndPaint(s, makeKorvel); }
void KorvelBare(benchmark::State &s) { bareWidget(s, makeKorvel); }

BENCHMARK(ReactorBare)->Unit(benchmark::kMillisecond);
BENCHMARK(Reactor)->Unit(benchmark::kMillisecond);
BENCHMARK(So2Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(So2)->Unit(benchmark::kMillisecond);
BENCHMARK(KorvelBare)->Unit(benchmark::kMillisecond);
BENCHMARK(Korvel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
