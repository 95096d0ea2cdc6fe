/*
 * Fills a list's layout with row widgets: the list is hidden during a batch of additions, and the
 * rows already in the layout are kept when they match.
 */
#include "views/common/rowplacement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QWidget>

namespace Brindlewick {

void beginAddingRows(QWidget *rowsBox) {
    if (rowsBox->isVisible() && !rowsBox->isAncestorOf(QApplication::focusWidget()))
        rowsBox->hide();
}

void placeRowsInOrder(QBoxLayout *layout, const QVector<QWidget *> &wanted) {
    // A layout holding more items than are wanted cannot be a prefix of them.
    bool prefix = layout->count() <= wanted.size();
    for (int i = 0; prefix && i < layout->count(); ++i)
        prefix = layout->itemAt(i)->widget() == wanted[i];
    if (!prefix) {
        // Deleting a taken item frees only the layout item; the widget stays with its parent.
        while (layout->count() > 0)
            delete layout->takeAt(0);
    }
    for (int i = layout->count(); i < wanted.size(); ++i)
        layout->addWidget(wanted[i]);
}

} // namespace Brindlewick
