#pragma once

#include <QSettings>
#include <memory>

namespace common {

// The settings of the running program: under the application's
// organisation, or "chemlab" where the program set none.
std::unique_ptr<QSettings> appSettings();

}  // namespace common
