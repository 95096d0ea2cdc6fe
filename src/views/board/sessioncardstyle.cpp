#include "views/board/sessioncardstyle.h"

#include "services/text/colorcontrast.h"
#include "views/board/columnstyle.h"

#include <QHash>

#include <memory>

namespace Brindlewick {

QFont SessionCardStyle::font(TextStyle style, const QFont &base) {
    // Ratios of the desktop text styles to the body size (13 pt body: title 3 at 15, callout 12,
    // captions 10), with floors so that small body sizes stay readable.
    qreal scale = 1.0;
    QFont::Weight weight = QFont::Normal;
    qreal floorPt = 0;
    switch (style) {
    case TextStyle::body:
        break;
    case TextStyle::headline:
        weight = QFont::DemiBold;
        break;
    case TextStyle::title3:
        scale = 15.0 / 13.0;
        weight = QFont::DemiBold;
        break;
    case TextStyle::callout:
        scale = 12.0 / 13.0;
        floorPt = 8;
        break;
    case TextStyle::caption:
        scale = 10.5 / 13.0;
        floorPt = 8.5;
        break;
    case TextStyle::caption2:
        scale = 10.0 / 13.0;
        floorPt = 8;
        break;
    }
    QFont f = base;
    if (base.pointSizeF() > 0)
        f.setPointSizeF(qMax(floorPt, base.pointSizeF() * scale));
    else if (base.pixelSize() > 0)
        f.setPixelSize(qMax(qRound(floorPt * 4 / 3), qRound(base.pixelSize() * scale)));
    f.setWeight(weight);
    return f;
}

static QFont weighted(QFont f, QFont::Weight w) {
    f.setWeight(w);
    return f;
}

SessionCardStyle::Fonts::Fonts(const QFont &base)
    : title(font(TextStyle::title3, base))
    , body(font(TextStyle::body, base))
    , callout(font(TextStyle::callout, base))
    , label(font(TextStyle::title3, base))
    , caption2(font(TextStyle::caption2, base))
    , caption2Medium(weighted(font(TextStyle::caption2, base), QFont::Medium))
    , titleMetrics(title)
    , bodyMetrics(body)
    , calloutMetrics(callout)
    , labelMetrics(label)
    , caption2Metrics(caption2)
    , caption2MediumMetrics(caption2Medium) {}

const SessionCardStyle::Fonts &SessionCardStyle::fonts(const QFont &base) {
    // Every card of a board shares one body font; building metrics per card would cost more than
    // painting it.
    static QHash<QString, std::shared_ptr<Fonts>> cache;
    static QString lastKey;
    static Fonts *last = nullptr;
    const QString key = base.key();
    if (last && key == lastKey)
        return *last;
    auto &slot = cache[key];
    if (!slot)
        slot = std::make_shared<Fonts>(base);
    lastKey = key;
    last = slot.get();
    return *slot;
}

bool SessionCardStyle::isDark(const QPalette &palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

static QColor alpha(QColor c, qreal a) {
    c.setAlphaF(a);
    return c;
}

static ColorContrast::RGB rgbOf(const QColor &c) {
    return {c.redF(), c.greenF(), c.blueF()};
}

static QColor colorOf(const ColorContrast::RGB &c) {
    return QColor::fromRgbF(c.red, c.green, c.blue);
}

// The least opacity from `preferred` up at which the primary text reads at AA on the window and on
// the most tinted card of each column. Remembered per palette: cards ask on every paint.
static QColor readableDimmedPrimary(const QPalette &palette, double preferred) {
    static QHash<QString, QColor> cache;
    const QString key = QString::number(palette.cacheKey()) + QLatin1Char('|') + QString::number(preferred);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const ColorContrast::RGB window = rgbOf(palette.color(QPalette::Window));
    auto card = [&](SessionColumn column) {
        return ColorContrast::over(rgbOf(ColumnStyle::color(column, palette)), 0.2, window);
    };
    const double opacity = ColorContrast::opacityFor(
        rgbOf(SessionCardStyle::primary(palette)), window, preferred, ColorContrast::normalTextMinimum,
        {window, card(SessionColumn::attention), card(SessionColumn::working), card(SessionColumn::idle)});
    if (cache.size() > 64)
        cache.clear();
    return *cache.insert(key, alpha(SessionCardStyle::primary(palette), opacity));
}

QColor SessionCardStyle::secondary(const QPalette &palette) {
    return readableDimmedPrimary(palette, isDark(palette) ? 0.62 : 0.64);
}

QColor SessionCardStyle::tertiary(const QPalette &palette) {
    return readableDimmedPrimary(palette, isDark(palette) ? 0.40 : 0.42);
}

SessionCardStyle::LabelColors SessionCardStyle::projectLabel(const ProjectLabelStyle::Choice &choice,
                                                             const QPalette &palette) {
    if (!isDark(palette)) {
        const QColor fill = choice.fill
                                ? QColor::fromRgbF(choice.fill->red, choice.fill->green, choice.fill->blue)
                                : defaultProjectLabelColor();
        // Black or white, whichever reads better on the colour: the luminance rule alone puts white
        // on mid greens and oranges at barely 2:1.
        const ColorContrast::RGB f = rgbOf(fill);
        const bool black = ColorContrast::ratio({0, 0, 0}, f) >= ColorContrast::ratio({1, 1, 1}, f);
        return {fill, black ? QColor(Qt::black) : QColor(Qt::white), QFont::DemiBold};
    }
    const ColorContrast::RGB window = rgbOf(palette.color(QPalette::Window));
    const ColorContrast::RGB text = rgbOf(primary(palette));
    if (!choice.fill)
        return {colorOf(ColorContrast::over(text, 0.16, window)), primary(palette), QFont::Medium};
    // The project's colour sunk toward the window, as far as the light text needs to read at AA.
    ColorContrast::RGB fill = ColorContrast::over(*choice.fill, 0.40, window);
    for (int percent = 40; percent >= 10; percent -= 2) {
        fill = ColorContrast::over(*choice.fill, percent / 100.0, window);
        if (ColorContrast::ratio(text, fill) >= ColorContrast::normalTextMinimum)
            break;
    }
    return {colorOf(fill), primary(palette), QFont::Medium};
}

QColor SessionCardStyle::quaternaryFill(const QPalette &palette) {
    return alpha(primary(palette), isDark(palette) ? 0.14 : 0.09);
}

QColor SessionCardStyle::divider(const QPalette &palette) {
    return alpha(primary(palette), isDark(palette) ? 0.18 : 0.13);
}

QColor SessionCardStyle::withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(qBound(0.0, opacity, 1.0));
    return color;
}

} // namespace Brindlewick
