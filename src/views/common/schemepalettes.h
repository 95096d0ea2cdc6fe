#pragma once

#include <QPalette>

namespace Brindlewick {

// The palettes the app installs when the desktop asks for dark or light and the platform's own
// palette is of the other kind: neutral greys in the manner of the Fusion style, every text role
// at AA contrast on the background it is drawn on. GUI thread.
QPalette darkSchemePalette();
QPalette lightSchemePalette();
// Whether a palette is a dark one (light text on a dark window).
bool isDarkPalette(const QPalette &palette);

} // namespace Brindlewick
