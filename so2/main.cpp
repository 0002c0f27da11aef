#include "common/application.h"
#include "common/form_scaling.h"
#include "so2/window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const common::ProgramIdentity identity{
        QStringLiteral("so2"), QStringLiteral("Окисление SO2"),
        QStringLiteral("каталитическое окисление SO2 в SO3: равновесие, скорость, оптимальные температуры, "
                       "слой катализатора и многослойные контактные аппараты.")};
    if (const auto exitStatus = common::answerCommandLine(argc, argv, identity))
        return *exitStatus;
    QApplication app(argc, argv);
    common::prepareApplication(app, identity);
    so2::Form1 window;
    common::openWindow(&window);
    return app.exec();
}
