#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace Brindlewick {

// Where a new top-level window goes, in frame coordinates (a top-level's position is that of its
// frame). Pure geometry, so the rules are tested without a window manager.
struct WindowPlacement {
    // Centred on `parentFrame`, then moved (not shrunk) into `available` so no edge is off-screen;
    // a window larger than the area keeps its top-left corner on it.
    static QPoint centred(const QSize &frame, const QRect &parentFrame, const QRect &available);
    // One `step` right and down from `previousFrame`; where that would leave `available`, the
    // window starts again at the area's top-left corner.
    static QPoint cascaded(const QSize &frame, const QRect &previousFrame, const QRect &available, int step);
    // The available area of the screen that holds the centre of `rect` (the primary screen when
    // no screen does).
    static QRect availableAround(const QRect &rect);
    // The height of `window`'s title bar as the window manager drew it, or a usual one before the
    // window was shown.
    static int titleBarHeight(const QWidget &window);
    // Moves a window that is not shown yet so that its frame is centred on `parent`'s, on the
    // screen that holds `parent`. The frame's decoration is taken to be `parent`'s.
    static void centreOn(QWidget &window, const QWidget &parent);
};

} // namespace Brindlewick
