#include "common/application.h"
#include "so2/window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    common::prepareApplication(app);
    app.setWindowIcon(QIcon(QStringLiteral(":/so2/icon.svg")));
    so2::Form1 window;
    window.show();
    return app.exec();
}
