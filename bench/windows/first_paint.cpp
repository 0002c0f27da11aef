#include "first_paint.h"

#include "floor.h"

#include "common/application.h"
#include "korvel/window.h"
#include "reactor/window.h"
#include "so2/window.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace startup_bench {

namespace {

// Calls `painted` once the window has been painted the first time.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, std::function<void()> painted) : QObject(window), m_painted(std::move(painted))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(
                qApp, [this] { m_painted(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_painted;
    bool m_seen = false;
};

std::unique_ptr<QWidget> makeWindow(const QString &what, const QString &folder)
{
    if (what == QLatin1String("reactor"))
        return std::make_unique<reactor::Form2>();
    if (what == QLatin1String("so2"))
        return std::make_unique<so2::Form1>();
    if (what == QLatin1String("korvel"))
        return std::make_unique<korvel::Form1>(folder);
    if (what.startsWith(QLatin1String("floor:"))) {
        QFile file(what.section(QLatin1Char(':'), 1));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        return buildFloor(QString::fromUtf8(file.readAll()));
    }
    return nullptr;
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int startAndPaintOnce(int argc, char **argv, const char *what, const char *folder)
{
    // Settings go to a place of the bench's own, never to a user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QString name = QString::fromLatin1(what);
    const bool describing = name.startsWith(QLatin1String("describe:"));
    if (describing)
        name = name.section(QLatin1Char(':'), 1);
    // A program's set-up (names, icon, Qt's Russian texts) is paid by the floor as well:
    // the ratio is the window's.
    const QString program = name.startsWith(QLatin1String("floor:")) ? name.section(QLatin1Char('/'), -1) : name;
    common::prepareApplication(app, common::ProgramIdentity{program, program, {}});
    // Qt is up: from here on the cost is the window's own, built and painted once.
    const double cpuBefore = processCpuMs();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window = makeWindow(name, QString::fromLocal8Bit(folder));
    if (!window)
        return 4;
    // The process ends at its first paint: what follows (quitting, which
    // saves the window's geometry, and Qt's teardown) is no part of the start
    // a user waits for.
    new FirstPaint(window.get(), [&] {
        const double processMs = processCpuMs();
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore).count();
        std::printf("%dx%d\n%.3f %.3f %.3f\n", window->width(), window->height(), processMs - cpuBefore, wallMs,
                    processMs);
        if (describing)
            std::printf("%s", describeVisibleWidgets(window.get()).toUtf8().constData());
        // To see that a floor looks like its window: STARTUP_BENCH_GRAB=file.png.
        if (const QString grab = qEnvironmentVariable("STARTUP_BENCH_GRAB"); !grab.isEmpty())
            window->grab().save(grab);
        std::fflush(stdout);
        _exit(0);
    });
    window->show();
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(3); });
    return QApplication::exec();
}

}  // namespace startup_bench
