/*
 * Paints each quick-open row from the roles of QuickOpenResultsModel and gives the list its row
 * height. A row is inset 6 pixels at the sides and kept apart from its neighbours by rowGap; the
 * mark sits at the left and the name and folder lines share the space to its right, centred as one
 * block.
 */
#include "views/quickopen/quickopenrowdelegate.h"

#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/quickopen/quickopenresultsmodel.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace Brindlewick {

namespace {

constexpr int rowGap = 2; // between rows
constexpr int sidePadding = 10;
constexpr int markSize = 16; // the folder symbol; the colour dot is 9

QFont captionFont(const QFont &base) {
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * 0.85);
    return f;
}

} // namespace

QSize QuickOpenRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    const QFontMetrics name(option.font), caption(captionFont(option.font));
    // Two text lines plus 12 pixels of padding plus the gap, e.g. line heights of 16 and 14 give
    // 44; width 0 leaves the width to the view.
    return {0, name.height() + caption.height() + 12 + rowGap};
}

void QuickOpenRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The gap is split between top and bottom: with rowGap 2, one pixel above and one below, so
    // neighbouring rows stand 2 pixels apart.
    const QRect row = option.rect.adjusted(6, rowGap / 2, -6, -(rowGap - rowGap / 2));
    const QPalette &pal = option.palette;
    QColor background = Qt::transparent;
    // Selected rows get the highlight colour at 15 % alpha and hovered rows the text colour at 8
    // %; selection wins when both apply.
    if (option.state & QStyle::State_Selected) {
        background = pal.color(QPalette::Highlight);
        background.setAlphaF(0.15);
    } else if (option.state & QStyle::State_MouseOver) {
        background = pal.color(QPalette::WindowText);
        background.setAlphaF(0.08);
    }
    // A transparent background means no fill at all.
    if (background.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(row, 6, 6);
        painter->fillPath(path, background);
    }

    const QRect mark(row.left() + sidePadding, row.center().y() - markSize / 2, markSize, markSize);
    const QColor color = index.data(QuickOpenResultsModel::ColorRole).value<QColor>();
    if (color.isValid()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        // A 9-pixel dot placed 4 pixels up and left of the mark's centre, inside the 16-pixel
        // mark.
        painter->drawEllipse(QRectF(mark.center().x() - 4.0, mark.center().y() - 4.0, 9.0, 9.0));
    } else {
        const QColor symbolColor = secondaryTextColor(pal, QPalette::Base, QPalette::Text);
        painter->drawPixmap(mark, symbolPixmap(QStringLiteral("folder"), markSize, symbolColor,
                                               painter->device()->devicePixelRatioF()));
    }

    const int textLeft = mark.right() + 10;
    // The text runs from 10 pixels after the mark to sidePadding before the row's right edge.
    const int textWidth = row.right() - sidePadding - textLeft;
    const QFont caption = captionFont(option.font);
    const QFontMetrics nameMetrics(option.font), captionMetrics(caption);
    // Centres the two lines as one block; the integer halving drops any odd pixel at the bottom.
    const int top = row.top() + (row.height() - nameMetrics.height() - captionMetrics.height()) / 2;
    painter->setFont(option.font);
    painter->setPen(pal.color(QPalette::Text));
    painter->drawText(
        QRect(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, textWidth));
    painter->setFont(caption);
    painter->setPen(secondaryTextColor(pal, QPalette::Base, QPalette::Text));
    painter->drawText(QRect(textLeft, top + nameMetrics.height(), textWidth, captionMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      captionMetrics.elidedText(index.data(QuickOpenResultsModel::PathRole).toString(),
                                                Qt::ElideLeft, textWidth));
    // Restoring undoes the font, pen, brush and antialiasing set here before the next row is
    // painted.
    painter->restore();
}

} // namespace Brindlewick
