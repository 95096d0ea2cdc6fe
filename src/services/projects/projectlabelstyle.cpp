/*
 * Chooses a project label's fill and text colour. Absent or unparsable colour text gives the
 * default Choice, with no fill and black text. Otherwise the result is the parsed colour with its
 * luminance-based text choice.
 */
#include "services/projects/projectlabelstyle.h"

namespace Brindlewick {

ProjectLabelStyle::Choice ProjectLabelStyle::forColorHex(const std::optional<QString> &colorHex) {
    if (!colorHex)
        return {};
    const std::optional<ColorHex::RGB> rgb = ColorHex::rgb(*colorHex);
    if (!rgb)
        return {};
    return {rgb, prefersBlackText(*rgb)};
}

} // namespace Brindlewick
