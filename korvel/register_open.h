#pragma once

#include "korvel/register_backend.h"

#include <QString>
#include <memory>

// The register a location names: "postgresql://…" a class register on a
// server, anything else the folder of the results file.
namespace korvel {

struct OpenedRegister {
    std::shared_ptr<RegisterBackend> backend;
    common::Refusal fault;  // a damaged address: why, and that the local file is used instead
};

// `dataFolder` holds a server's queue, and the results file when the address is damaged.
OpenedRegister openRegister(const QString &location, int passwordIterations, const QString &dataFolder);

}  // namespace korvel
