/*
 * Implements WCAG 2 relative luminance and contrast ratio, alpha blending over an opaque
 * background, and a search for the smallest opacity that meets a contrast minimum. opacityFor
 * combines the others: it blends with over and checks each blend with ratio.
 */
#include "services/text/colorcontrast.h"

#include <algorithm>
#include <cmath>

namespace Brindlewick {

namespace {

double linear(double channel) {
    const double c = std::clamp(channel, 0.0, 1.0);
    // The piecewise sRGB transfer curve: 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double ColorContrast::relativeLuminance(const RGB &c) {
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double ColorContrast::ratio(const RGB &a, const RGB &b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Order of the arguments does not matter: white against black gives 1.05 / 0.05 = 21, and
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ColorContrast::RGB ColorContrast::over(const RGB &foreground, double opacity, const RGB &background) {
    // Opacity 0 gives the background unchanged and 1 gives the foreground.
    const double a = std::clamp(opacity, 0.0, 1.0);
    return {foreground.red * a + background.red * (1 - a), foreground.green * a + background.green * (1 - a),
            foreground.blue * a + background.blue * (1 - a)};
}

double ColorContrast::opacityFor(const RGB &foreground, const RGB &background, double preferred,
                                 double minimumRatio, std::initializer_list<RGB> against) {
    // Hundredths are finer than any screen shows; 100 steps at most, cheap enough to run per paint.
    for (int step = int(std::ceil(std::clamp(preferred, 0.0, 1.0) * 100 - 1e-9)); step <= 100; ++step) {
        const double opacity = step / 100.0;
        const RGB result = over(foreground, opacity, background);
        // With an empty `against`, all_of is true, so the first step tried is returned.
        const bool readable = std::all_of(against.begin(), against.end(),
                                          [&](const RGB &bg) { return ratio(result, bg) >= minimumRatio; });
        if (readable)
            return opacity;
    }
    // Reached only when step 100, full strength, also fails.
    return 1.0;
}

} // namespace Brindlewick
