/*
 * Maps each SessionColumn to its label, subtitle, symbol name and tint, and derives a text colour
 * from the tint that stays readable over a given background and tinted fill.
 */
#include "views/board/columnstyle.h"

#include "base/localization.h"
#include "views/common/textstyles.h"

namespace Brindlewick {

QString ColumnStyle::label(SessionColumn column) {
    // working is handled after the switch, so each of these functions also returns a value for an
    // enum value outside the named cases.
    switch (column) {
    case SessionColumn::attention:
        return L("要確認");
    case SessionColumn::idle:
        return L("確認済み");
    case SessionColumn::working:
        break;
    }
    return L("作業中");
}

QString ColumnStyle::subtitle(SessionColumn column) {
    switch (column) {
    case SessionColumn::attention:
        return L("あなたの番");
    case SessionColumn::idle:
        return L("作業なし");
    case SessionColumn::working:
        break;
    }
    return L("Claude が作業中");
}

QString ColumnStyle::symbol(SessionColumn column) {
    switch (column) {
    case SessionColumn::attention:
        return QStringLiteral("exclamationmark.circle");
    case SessionColumn::idle:
        return QStringLiteral("checkmark.circle");
    case SessionColumn::working:
        break;
    }
    return QStringLiteral("arrow.triangle.2.circlepath");
}

QColor ColumnStyle::color(SessionColumn column, const QPalette &palette) {
    // A window colour with lightness below one half counts as dark, the same test
    // SessionCardStyle::isDark uses.
    const bool dark = palette.color(QPalette::Window).lightnessF() < 0.5;
    switch (column) {
    case SessionColumn::attention:
        // A little deeper on light backgrounds so that header text keeps its contrast.
        return dark ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xE8, 0x7E, 0x04);
    case SessionColumn::idle:
        // An opaque mid grey: as a card fill at low opacity it must stay lighter than the grey
        // project capsule, which a translucent text colour does not.
        return dark ? QColor(0x98, 0x98, 0x9D) : QColor(0x80, 0x80, 0x85);
    case SessionColumn::working:
        break;
    }
    return dark ? QColor(0x0A, 0x84, 0xFF) : QColor(0x00, 0x70, 0xEB);
}

QColor ColumnStyle::textColor(SessionColumn column, const QPalette &palette, QPalette::ColorRole background,
                              qreal fillOpacity) {
    const QColor tint = color(column, palette);
    const QColor under = palette.color(background);
    // The opacity is clamped so that the blend below cannot give channels outside 0 to 1.
    const qreal a = qBound(0.0, fillOpacity, 1.0);
    // The colour actually behind the text: at opacity 0.2 on a white window each channel is 0.2 of
    // the tint plus 0.8, so a red of 0.91 becomes about 0.98. readableAccent then adjusts the tint
    // against that mix.
    const QColor behind = QColor::fromRgbF(tint.redF() * a + under.redF() * (1 - a),
                                           tint.greenF() * a + under.greenF() * (1 - a),
                                           tint.blueF() * a + under.blueF() * (1 - a));
    return readableAccent(tint, behind);
}

} // namespace Brindlewick
