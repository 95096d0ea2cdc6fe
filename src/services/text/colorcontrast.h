#pragma once

// Contrast of colours as WCAG 2 measures it, and the blends the views use to keep dimmed text
// readable on light and dark backgrounds. Pure; any thread.

#include "services/text/colorhex.h"

#include <initializer_list>

namespace Brindlewick {

struct ColorContrast {
    using RGB = ColorHex::RGB;

    // WCAG 2 relative luminance of an sRGB colour (components 0 to 1).
    static double relativeLuminance(const RGB &c);
    // (L1 + 0.05) / (L2 + 0.05) with the lighter first: 1 to 21.
    static double ratio(const RGB &a, const RGB &b);
    // `foreground` at `opacity` painted over an opaque `background`.
    static RGB over(const RGB &foreground, double opacity, const RGB &background);
    // The least opacity, not below `preferred`, at which `foreground` over `background` reaches
    // `minimumRatio` against every colour of `against` (the backgrounds the text may sit on);
    // 1 when even full strength does not.
    static double opacityFor(const RGB &foreground, const RGB &background, double preferred,
                             double minimumRatio, std::initializer_list<RGB> against);
    // Whether a background reads as dark (text on it is light).
    static bool isDark(const RGB &background) { return relativeLuminance(background) < 0.18; }

    // WCAG AA for normal text and for large (at least 18 pt, or 14 pt bold) text.
    static constexpr double normalTextMinimum = 4.5;
    static constexpr double largeTextMinimum = 3.0;
};

} // namespace Brindlewick
