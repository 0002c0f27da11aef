#pragma once

namespace common {

// Loads Qt's own Russian translations (standard dialog buttons "Да", "Нет",
// "Отмена") into the running application. Returns false when they are missing.
bool installRussianQtTranslations();

}  // namespace common
