#pragma once

#include <QColor>
#include <QPalette>

#include <functional>

class QLabel;
class QWidget;

namespace Brindlewick {

// The secondary text colour of a palette: its `text` role dimmed toward the `background` role as
// far as WCAG AA (4.5:1) allows on that background, on Base, and on the slightly darker panels
// styles draw group boxes with. Opaque, so that what is measured is what is drawn.
QColor secondaryTextColor(const QPalette &palette, QPalette::ColorRole background = QPalette::Window,
                          QPalette::ColorRole text = QPalette::WindowText);
// `preferredOpacity` of `text` over `background`, or more where that is needed for AA contrast.
QColor readableDimmed(const QColor &text, const QColor &background, double preferredOpacity);

// A coloured text (a warning's orange, an error's red) taken toward black on a light background or
// toward white on a dark one just far enough to read at AA, keeping its hue.
QColor readableAccent(const QColor &accent, const QColor &background);
// The same for the colour of a palette's window.
QColor readableAccent(const QColor &accent, const QPalette &palette);

// Sets one text role of a widget to what `color` picks from its parent's palette, again whenever
// that palette changes; a later call for the same role replaces the earlier choice.
void keepTextColor(QWidget *widget, QPalette::ColorRole role, std::function<QColor(const QPalette &)> color);
// Dims a widget's text to the secondary colour of its parent's palette, and again whenever that
// palette changes (light and dark, a new platform theme).
void makeSecondary(QWidget *widget);
// Shows a widget's text (or, with `role`, its button text) in `accent` made readable on its
// parent's palette, again whenever that palette changes.
void makeAccented(QWidget *widget, const QColor &accent, QPalette::ColorRole role = QPalette::WindowText);
// A wrapping plain-text label, its font scaled by `scale`.
QLabel *wrappingLabel(QWidget *parent, double scale = 1.0);
// The same in the secondary colour.
QLabel *secondaryLabel(QWidget *parent, double scale = 1.0);

} // namespace Brindlewick
