#include "views/common/appstyle.h"

#include <QStyleOptionGroupBox>

#include <algorithm>

namespace Brindlewick {

AppStyle::AppStyle(QStyle *base)
    : QProxyStyle(base) {}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                               SubControl subControl, const QWidget *widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_GroupBox || subControl != SC_GroupBoxLabel)
        return rect;
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!box || box->text.isEmpty())
        return rect;
    QString shown = box->text;
    shown.remove(QLatin1Char('&')); // the mnemonic marker takes no room
    const int needed = option->fontMetrics.horizontalAdvance(shown) + 2;
    if (rect.width() >= needed)
        return rect;
    // Grown away from the side the heading is aligned to, and never past the box.
    if (box->textAlignment & Qt::AlignRight)
        rect.setLeft(std::max(option->rect.left(), rect.right() - needed + 1));
    else
        rect.setWidth(std::min(needed, option->rect.right() - rect.left() + 1));
    return rect;
}

} // namespace Brindlewick
