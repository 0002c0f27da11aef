#pragma once

#include <optional>

#include <QString>

namespace common {

// A refusal or message that a numeric core hands back to its window,
// which shows it as a modal message box with this text and title.
struct Notice {
    QString text;
    QString title;
};

// What a routine that may refuse hands back: empty when it went through.
// A routine that also computes a value returns a struct holding the value
// and a Refusal.
using Refusal = std::optional<Notice>;

}  // namespace common
