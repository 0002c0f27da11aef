/*
 * Starts the reactor program: answers command-line requests, or else sets up the Qt application,
 * opens the main window and runs the event loop.
 */
#include "reactor/window.h"

#include "common/application.h"
#include "common/form_scaling.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const common::ProgramIdentity identity{QStringLiteral("reactor"), QStringLiteral("Реакторы"),
                                           common::help::kReactorDescription};
    // A returned status means the command line was answered, so the program ends before any
    // application or window exists.
    if (const auto exitStatus = common::answerCommandLine(argc, argv, identity))
        return *exitStatus;
    QApplication app(argc, argv);
    common::prepareApplication(app, identity);
    reactor::Form2 window;
    common::openWindow(&window);
    return app.exec();
}
