#pragma once

#include <QString>

namespace Brindlewick {

// The application identifier: subsystem of every log category, name of the application's data
// folder and the desktop file id.
inline QString applicationIdentifier() {
    return QStringLiteral("io.brindlewick.Brindlewick");
}

} // namespace Brindlewick
