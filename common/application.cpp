#include "common/application.h"

#include "common/translations.h"

#include <QApplication>

namespace common {

void prepareApplication(QApplication &app)
{
    Q_UNUSED(app);
    installRussianQtTranslations();
}

}  // namespace common
