/*
 * Starts the so2 program: prepares the Qt application with its identity, opens the main window and
 * runs its event loop.
 */
#include "common/application.h"
#include "common/form_scaling.h"
#include "so2/window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const common::ProgramIdentity identity{QStringLiteral("so2"), QStringLiteral("Окисление SO2"),
                                           common::help::kSo2Description};
    // A command line that gets an answer here ends the run with its status before any window
    // exists.
    if (const auto exitStatus = common::answerCommandLine(argc, argv, identity))
        return *exitStatus;
    QApplication app(argc, argv);
    common::prepareApplication(app, identity);
    so2::Form1 window;
    common::openWindow(&window);
    return app.exec();
}
