/*
 * Places new top-level windows in frame coordinates, mostly with pure rectangle arithmetic plus
 * two helpers that read the live screen and frame. centreOn measures the parent's decoration
 * margins, grows the window's client size by them, and finds the available area of the parent's
 * screen. It hands all three to centred, which clamps the result with clampedInto.
 */
#include "views/common/windowplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace Brindlewick {

namespace {

// Keeps `frame` inside `available` by moving it; its top-left corner wins where it cannot fit.
QPoint clampedInto(QPoint topLeft, const QSize &frame, const QRect &available) {
    // max comes after min, so a frame wider than the area is pulled back to the left edge. For
    // example, with area x 0..999 and a 1200-wide frame at x 300, min gives -200 and max gives 0.
    topLeft.setX(
        std::max(available.left(), std::min(topLeft.x(), available.x() + available.width() - frame.width())));
    topLeft.setY(std::max(available.top(),
                          std::min(topLeft.y(), available.y() + available.height() - frame.height())));
    return topLeft;
}

} // namespace

QPoint WindowPlacement::centred(const QSize &frame, const QRect &parentFrame, const QRect &available) {
    const QPoint centre = parentFrame.center();
    // For a parent at (0,0) sized 800×600, center() is (399,299) because right() is 799. A 400×300
    // frame then gets top-left (200,150), exactly centred; the +1 makes up for center() being
    // taken from right() and bottom().
    const QPoint topLeft(centre.x() - frame.width() / 2 + 1, centre.y() - frame.height() / 2 + 1);
    // An invalid area (no screen found) means no clamping.
    return available.isValid() ? clampedInto(topLeft, frame, available) : topLeft;
}

QPoint WindowPlacement::cascaded(const QSize &frame, const QRect &previousFrame, const QRect &available,
                                 int step) {
    const QPoint next = previousFrame.topLeft() + QPoint(step, step);
    if (!available.isValid())
        return next;
    // The next position is kept only if the whole frame fits; otherwise the window starts over at
    // the area's corner rather than being clamped.
    return available.contains(QRect(next, frame)) ? next : available.topLeft();
}

QRect WindowPlacement::availableAround(const QRect &rect) {
    // screenAt returns null for a point outside every screen. With no primary screen either, the
    // invalid QRect makes centred and cascaded skip their limits.
    QScreen *screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

int WindowPlacement::titleBarHeight(const QWidget &window) {
    // Before the window is shown, its geometry and frame coincide, so drawn is 0 and the style's
    // metric is used, at least 24.
    const int drawn = window.geometry().top() - window.frameGeometry().top();
    if (drawn > 0)
        return drawn;
    return std::max(24, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

void WindowPlacement::centreOn(QWidget &window, const QWidget &parent) {
    const QRect parentFrame = parent.frameGeometry();
    // Each margin is the gap between the parent's client geometry and its frame; right() and
    // bottom() are used on both sides, so their off-by-one cancels.
    const QMargins decoration(
        parent.geometry().left() - parentFrame.left(), parent.geometry().top() - parentFrame.top(),
        parentFrame.right() - parent.geometry().right(), parentFrame.bottom() - parent.geometry().bottom());
    const QSize frame = window.size().grownBy(decoration);
    window.move(centred(frame, parentFrame, availableAround(parentFrame)));
}

} // namespace Brindlewick
