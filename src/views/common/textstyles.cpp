/*
 * Derives text colours that meet the normal-text contrast minimum against palette backgrounds, and
 * keeps widgets' text roles in those colours as palettes change. readableDimmed and
 * secondaryTextColor get an opacity from ColorContrast and flatten the blend into an opaque
 * colour, while readableAccent walks the accent toward black or white in 2% steps. keepTextColor
 * attaches one TextColorKeeper per widget and role, which recomputes from the parent's palette on
 * each PaletteChange or ParentChange. makeSecondary and makeAccented are its two uses, and the
 * label factories build on makeSecondary.
 */
#include "views/common/textstyles.h"

#include "services/text/colorcontrast.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <functional>

namespace Brindlewick {

namespace {

// Components as 0..1 floating point, the form ColorContrast works in; alpha is dropped.
ColorContrast::RGB rgbOf(const QColor &c) {
    return {c.redF(), c.greenF(), c.blueF()};
}

// Rebuilt from 0..1 components, so the result is always opaque.
QColor colorOf(const ColorContrast::RGB &c) {
    return QColor::fromRgbF(c.red, c.green, c.blue);
}

// Re-derives one text role of a widget from its parent's palette each time that changes (light and
// dark, a new platform theme); the widget's own palette keeps only that role.
class TextColorKeeper final : public QObject {
public:
    // Parented to the widget, so it is deleted with it. The filter goes in before the first apply
    // so later palette events are caught, and apply runs at once so the widget is coloured from
    // the start.
    TextColorKeeper(QWidget *widget, QPalette::ColorRole role, std::function<QColor(const QPalette &)> color)
        : QObject(widget)
        , m_widget(widget)
        , m_role(role)
        , m_color(std::move(color)) {
        widget->installEventFilter(this);
        apply();
    }

    // Lets keepTextColor find an existing keeper for a role among the widget's children.
    QPalette::ColorRole role() const { return m_role; }
    void setColor(std::function<QColor(const QPalette &)> color) {
        m_color = std::move(color);
        apply();
    }

    // setPalette inside apply sends a PaletteChange of its own; m_applying keeps that from
    // re-entering apply. ParentChange counts because the source palette is the parent's. Returning
    // false lets the widget still receive every event.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_widget && !m_applying &&
            (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange))
            apply();
        return false;
    }

private:
    // The source is the parent's palette, not the widget's own, which already carries the colour
    // set here; with no parent, the application palette for this widget is used. Only the Active
    // and Inactive groups are set, so Disabled keeps the style's colour.
    void apply() {
        const QWidget *parent = m_widget->parentWidget();
        const QPalette source = parent ? parent->palette() : QApplication::palette(m_widget);
        const QColor wanted = m_color(source);
        QPalette own = m_widget->palette();
        // Returning early when both groups already match skips setPalette and the PaletteChange it
        // would send.
        if (own.color(QPalette::Active, m_role) == wanted && own.color(QPalette::Inactive, m_role) == wanted)
            return;
        m_applying = true;
        own.setColor(QPalette::Active, m_role, wanted);
        own.setColor(QPalette::Inactive, m_role, wanted);
        m_widget->setPalette(own);
        m_applying = false;
    }

    QWidget *m_widget;
    QPalette::ColorRole m_role;
    std::function<QColor(const QPalette &)> m_color;
    bool m_applying = false;
};

} // namespace

// ColorContrast picks an opacity of the text over the background, checked against the background
// alone. over() then flattens it into an opaque colour, so callers measure exactly what is drawn.
QColor readableDimmed(const QColor &text, const QColor &background, double preferredOpacity) {
    const ColorContrast::RGB fg = rgbOf(text);
    const ColorContrast::RGB bg = rgbOf(background);
    const double opacity =
        ColorContrast::opacityFor(fg, bg, preferredOpacity, ColorContrast::normalTextMinimum, {bg});
    return colorOf(ColorContrast::over(fg, opacity, bg));
}

QColor secondaryTextColor(const QPalette &palette, QPalette::ColorRole background, QPalette::ColorRole text) {
    const ColorContrast::RGB fg = rgbOf(palette.color(text));
    const ColorContrast::RGB bg = rgbOf(palette.color(background));
    // Group boxes and headers sit on a panel a little toward the text colour.
    const ColorContrast::RGB panel = ColorContrast::over(fg, 0.08, bg);
    // Three surfaces are checked: the background, the panel (text 8% over it) and Base. The result
    // is still blended over the background alone. The preferred opacity is 0.62 on dark
    // backgrounds and 0.65 on light ones.
    const ColorContrast::RGB base = rgbOf(palette.color(QPalette::Base));
    const double preferred = ColorContrast::isDark(bg) ? 0.62 : 0.65;
    const double opacity =
        ColorContrast::opacityFor(fg, bg, preferred, ColorContrast::normalTextMinimum, {bg, panel, base});
    return colorOf(ColorContrast::over(fg, opacity, bg));
}

QColor readableAccent(const QColor &accent, const QColor &background) {
    const ColorContrast::RGB bg = rgbOf(background);
    const ColorContrast::RGB fg = rgbOf(accent);
    const ColorContrast::RGB toward =
        ColorContrast::isDark(bg) ? ColorContrast::RGB{1, 1, 1} : ColorContrast::RGB{0, 0, 0};
    // Tries 0%, 2%, …, 100% of black or white over the accent and returns the first blend that
    // reaches the minimum. For example, if 10% is the first to pass, steps 0 to 8 fail and the
    // result is 10% black over the accent. If even pure black or white falls short, the loop ends
    // and that pure colour is returned.
    for (int step = 0; step <= 100; step += 2) {
        const ColorContrast::RGB candidate = ColorContrast::over(toward, step / 100.0, fg);
        if (ColorContrast::ratio(candidate, bg) >= ColorContrast::normalTextMinimum)
            return colorOf(candidate);
    }
    return colorOf(toward);
}

QColor readableAccent(const QColor &accent, const QPalette &palette) {
    // Measured on the slightly darker (lighter) panel of a group box: the harder of the two.
    const ColorContrast::RGB window = rgbOf(palette.color(QPalette::Window));
    return readableAccent(
        accent, colorOf(ColorContrast::over(rgbOf(palette.color(QPalette::WindowText)), 0.08, window)));
}

void keepTextColor(QWidget *widget, QPalette::ColorRole role, std::function<QColor(const QPalette &)> color) {
    // The keeper has no meta-object of its own, so it is told apart by its C++ type.
    for (QObject *child : widget->children()) {
        auto *keeper = dynamic_cast<TextColorKeeper *>(child);
        // At most one keeper per role on a widget: a second call swaps the colour function and
        // reapplies at once, instead of adding a second filter for the same role.
        if (keeper && keeper->role() == role) {
            keeper->setColor(std::move(color));
            return;
        }
    }
    // The widget becomes the keeper's parent and owns it.
    new TextColorKeeper(widget, role, std::move(color));
}

void makeSecondary(QWidget *widget) {
    // The defaults make this Window against WindowText of the parent's palette.
    keepTextColor(widget, QPalette::WindowText, [](const QPalette &p) { return secondaryTextColor(p); });
}

void makeAccented(QWidget *widget, const QColor &accent, QPalette::ColorRole role) {
    // The accent is captured as given, so each palette change starts again from it rather than
    // from an already adjusted colour.
    keepTextColor(widget, role, [accent](const QPalette &p) { return readableAccent(accent, p); });
}

// Plain text, so characters in the text are never read as markup. The scale multiplies the point
// size; for example, 0.85 on a 10 pt font gives 8.5 pt.
QLabel *wrappingLabel(QWidget *parent, double scale) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    return label;
}

QLabel *secondaryLabel(QWidget *parent, double scale) {
    QLabel *label = wrappingLabel(parent, scale);
    makeSecondary(label);
    return label;
}

} // namespace Brindlewick
