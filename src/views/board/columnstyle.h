#pragma once

#include "models/sessioncolumn.h"

#include <QColor>
#include <QPalette>
#include <QString>

namespace Brindlewick {

// How a column is named and tinted wherever it appears (board headers, badges, the hook log).
struct ColumnStyle {
    static QString label(SessionColumn column);
    static QString subtitle(SessionColumn column);
    static QString symbol(SessionColumn column);
    // orange, secondary grey, blue, each in a lighter or deeper shade for dark or light palettes.
    static QColor color(SessionColumn column, const QPalette &palette);
    // The column's colour for text: on the palette's `background` role, under a fill of the
    // column's colour at `fillOpacity` (0: none), deepened or lightened as far as AA needs.
    static QColor textColor(SessionColumn column, const QPalette &palette,
                            QPalette::ColorRole background = QPalette::Window, qreal fillOpacity = 0);
};

} // namespace Brindlewick
