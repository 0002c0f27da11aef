#pragma once

class QApplication;

namespace common {

// Settings every program's main() applies before it opens its window:
// Qt's Russian texts for standard buttons.
void prepareApplication(QApplication &app);

}  // namespace common
