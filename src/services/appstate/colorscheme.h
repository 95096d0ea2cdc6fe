#pragma once

// The desktop's light or dark preference and which palette the app shows for it. Pure; any thread.

#include <QtGlobal>

namespace Brindlewick {

struct ColorScheme {
    // The freedesktop appearance setting "color-scheme".
    enum class Preference { noPreference, dark, light };
    // 1 prefers dark, 2 prefers light; 0 and values a newer desktop may add mean no preference.
    static Preference fromPortalValue(quint32 value);

    enum class Palette { platform, dark, light };
    // The desktop's choice wins over a platform palette of the other kind; without a choice, or
    // when the platform palette already matches, the platform's palette (and its colours) stays.
    static Palette paletteFor(Preference preference, bool platformPaletteIsDark);
};

} // namespace Brindlewick
