#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;

namespace Brindlewick {

// The one place where a symbol name used by the views ("folder", "checkmark.circle", …) becomes an
// icon: the desktop's icon theme when it has a matching icon, else the bundled drawing, else the
// theme icon of that very name (which may be null). GUI thread.
QIcon symbolIcon(const QString &sfName);

// Every symbol name the views may ask for; each has a bundled drawing, so none is missing on a
// desktop without an icon theme.
QStringList symbolNames();

// The symbol drawn in one colour (as text glyphs are), `size` logical pixels square at the given
// device pixel ratio. Cached; GUI thread.
QPixmap symbolPixmap(const QString &sfName, int size, const QColor &color, qreal devicePixelRatio);

// Shows the symbol on `label`, `size` logical pixels square, in the colour `color` picks from the
// label's palette (its text colour when none is given), drawn again whenever the palette changes or
// the label moves to a screen of another pixel density. Calling it again replaces the symbol; an
// empty name clears it.
void showSymbol(QLabel *label, const QString &sfName, int size,
                std::function<QColor(const QPalette &)> color = nullptr);

} // namespace Brindlewick
