#include "common/application.h"
#include "korvel/window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    common::prepareApplication(app);
    korvel::Form1 window;
    window.setWindowIcon(QIcon(QStringLiteral(":/korvel/icon.svg")));
    window.show();
    return app.exec();
}
