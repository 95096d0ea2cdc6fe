#pragma once

#include "base/localization.h"

#include <QString>

namespace Brindlewick {

// The application identifier: subsystem of every log category, name of the application's data
// folder and the desktop file id.
inline QString applicationIdentifier() {
    return QStringLiteral("io.brindlewick.Brindlewick");
}

// How the application may be used, as the About window states it (the text key of L). The
// install's metainfo says LicenseRef-proprietary; when a licence is chosen, this text, the
// metainfo and the package's copyright change together.
inline const char *applicationLicenceKey() {
    return BW_KEY("© Brindlewick の作者。すべての権利を留保します（無断での複製・再配布を禁じます）。");
}

} // namespace Brindlewick
