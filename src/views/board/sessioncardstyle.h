#pragma once

#include "models/sessioncolumn.h"
#include "services/projects/projectlabelstyle.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>

namespace Brindlewick {

// Fonts and colours of the board and its cards, derived from the widget's font and palette so that
// they follow the desktop's light or dark scheme and the chosen body size. GUI thread.
struct SessionCardStyle {
    // Light grey, white level 0.82, opaque.
    static QColor defaultProjectLabelColor() { return QColor::fromRgbF(0.82, 0.82, 0.82, 1.0); }

    enum class TextStyle { body, headline, title3, callout, caption, caption2 };
    // The text styles of the board, scaled from the body font `base`.
    static QFont font(TextStyle style, const QFont &base);

    // The fonts and metrics a card needs, computed once per body font.
    struct Fonts {
        QFont title, body, callout, label, caption2, caption2Medium;
        QFontMetrics titleMetrics, bodyMetrics, calloutMetrics, labelMetrics, caption2Metrics,
            caption2MediumMetrics;
        explicit Fonts(const QFont &base);
    };
    static const Fonts &fonts(const QFont &base);

    // A project label's capsule: on a light palette the project's colour as it is with black or
    // white text; on a dark one a dimmed capsule with light text and a lighter weight, so that a
    // bright pill does not outweigh the card's title.
    struct LabelColors {
        QColor fill;
        QColor text;
        QFont::Weight weight = QFont::DemiBold;
    };
    static LabelColors projectLabel(const ProjectLabelStyle::Choice &choice, const QPalette &palette);

    static bool isDark(const QPalette &palette);
    static QColor primary(const QPalette &palette) { return palette.color(QPalette::WindowText); }
    // Dimmed text colours: translucent primary, at least as opaque as AA contrast needs on the
    // window and on every column's card tint.
    static QColor secondary(const QPalette &palette);
    static QColor tertiary(const QPalette &palette);
    static QColor quaternaryFill(const QPalette &palette);
    static QColor accent(const QPalette &palette) { return palette.color(QPalette::Highlight); }
    static QColor divider(const QPalette &palette);

    // `color` with its alpha set to `opacity`.
    static QColor withOpacity(QColor color, qreal opacity);
};

} // namespace Brindlewick
