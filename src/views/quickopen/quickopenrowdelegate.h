#pragma once

#include <QStyledItemDelegate>

namespace Brindlewick {

// Draws one quick-open row (`QuickOpenRow`): a dot in the project's colour or a folder symbol, the
// name elided in the middle above the folder elided at its head, on the accent colour when the
// row is highlighted and a faint shade under the pointer.
class QuickOpenRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace Brindlewick
