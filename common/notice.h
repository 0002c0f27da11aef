#pragma once

#include <QString>

namespace common {

// A refusal or message that a numeric core hands back to its window,
// which shows it as a modal message box with this text and title.
struct Notice {
    QString text;
    QString title;
};

}  // namespace common
