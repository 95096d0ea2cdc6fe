/*
 * Maps the desktop's colour-scheme setting to a palette, switching to the app's own one only when
 * the platform palette is of the other kind.
 */
#include "services/appstate/colorscheme.h"

namespace Brindlewick {

ColorScheme::Preference ColorScheme::fromPortalValue(quint32 value) {
    switch (value) {
    case 1:
        return Preference::dark;
    case 2:
        return Preference::light;
    default:
        return Preference::noPreference;
    }
}

ColorScheme::Palette ColorScheme::paletteFor(Preference preference, bool platformPaletteIsDark) {
    switch (preference) {
    case Preference::dark:
        // A dark preference with a light platform palette gives Palette::dark; with a dark one,
        // the platform palette stays.
        return platformPaletteIsDark ? Palette::platform : Palette::dark;
    case Preference::light:
        return platformPaletteIsDark ? Palette::light : Palette::platform;
    case Preference::noPreference:
        break;
    }
    return Palette::platform;
}

} // namespace Brindlewick
