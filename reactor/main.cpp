#include "reactor/window.h"

#include "common/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    common::prepareApplication(app);
    const QString icon = QStringLiteral(":/reactor/icon.svg");
    if (QFile::exists(icon))
        app.setWindowIcon(QIcon(icon));
    reactor::Form2 window;
    window.show();
    return app.exec();
}
