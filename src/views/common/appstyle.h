#pragma once

#include <QProxyStyle>

namespace Brindlewick {

// The desktop's widget style with one repair: a group box heading gets the width its text
// advances, not only the width of its ink. Fusion measures the ink and clips the text to it, so
// a heading lost its last glyph (the closing bracket of "（ターミナル・コード…）").
class AppStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps `base` (owned from now on; nullptr: the application's default style).
    explicit AppStyle(QStyle *base = nullptr);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
};

} // namespace Brindlewick
