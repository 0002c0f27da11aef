#include "first_paint.h"

#include "common/application.h"
#include "korvel/window.h"
#include "reactor/window.h"
#include "so2/window.h"

#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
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

}  // namespace

int startAndPaintOnce(int argc, char **argv, const char *what, const char *folder)
{
    // Settings go to a place of the bench's own, never to a user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const QString name = QString::fromLatin1(what);
    if (!name.contains(QLatin1Char(':')))
        common::prepareApplication(app, common::ProgramIdentity{name, name, QString()});
    std::unique_ptr<QWidget> window = makeWindow(name, QString::fromLocal8Bit(folder));
    new FirstPaint(window.get());
    window->show();
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(3); });
    const int status = QApplication::exec();
    std::printf("%dx%d\n", window->width(), window->height());
    return status;
}

}  // namespace startup_bench
