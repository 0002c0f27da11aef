#include "first_paint.h"

#include "common/application.h"
#include "korvel/window.h"
#include "reactor/window.h"
#include "so2/window.h"

#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace startup_bench {

namespace {

// Ends the event loop once the window has been painted the first time.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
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
    const QStringList size = what.section(QLatin1Char(':'), 1).split(QLatin1Char('x'));
    auto bare = std::make_unique<QWidget>();
    bare->resize(size.value(0).toInt(), size.value(1).toInt());
    // The least any window with a caption pays: the font database and one font.
    if (what.startsWith(QLatin1String("caption:")))
        (new QLabel(QStringLiteral("Подпись"), bare.get()))->move(10, 10);
    return bare;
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
    const QString name = QString::fromLatin1(what);
    if (!name.contains(QLatin1Char(':')))
        common::prepareApplication(app, common::ProgramIdentity{name, name, {}});
    // Qt is up: from here on the cost is the window's own, built and painted once.
    const double cpuBefore = processCpuMs();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window = makeWindow(name, QString::fromLocal8Bit(folder));
    new FirstPaint(window.get());
    window->show();
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(3); });
    const int status = QApplication::exec();
    const double cpuMs = processCpuMs() - cpuBefore;
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore).count();
    std::printf("%dx%d\n%.3f %.3f\n", window->width(), window->height(), cpuMs, wallMs);
    return status;
}

}  // namespace startup_bench
