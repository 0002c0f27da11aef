/*
 * Each call builds a new QSettings under the application's organisation name, or a fallback name
 * when none is set.
 */
#include "common/settings.h"

#include <QCoreApplication>

namespace common {

std::unique_ptr<QSettings> appSettings()
{
    QString organization = QCoreApplication::organizationName();
    if (organization.isEmpty())
        organization = QStringLiteral("chemlab");
    return std::make_unique<QSettings>(organization, QCoreApplication::applicationName());
}

}  // namespace common
