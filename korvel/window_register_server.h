#pragma once

#include "korvel/register_backend.h"

#include <QString>
#include <memory>

class QWidget;

namespace korvel {

// The register the window's location names, read for the window. A server
// that wants a password not kept in ~/.pgpass gets it from a masked prompt
// (kept in memory only); a damaged address or a server that cannot be used
// is said once, and the window goes on with the local file or the queue.
struct WindowRegister {
    std::shared_ptr<RegisterBackend> backend;
    RegisterLoad load;
};
WindowRegister openWindowRegister(QWidget *window, const QString &location, int passwordIterations);

}  // namespace korvel
