#pragma once

#include "common/picture_view.h"

#include <QString>

namespace korvel {

using common::SvgPicture;

// The text of a stored document, or an empty text when it is missing.
QString storedDocument(const QString &resource);

}  // namespace korvel
