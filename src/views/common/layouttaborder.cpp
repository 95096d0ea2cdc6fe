/*
 * Walks the widget tree depth first, taking each widget's layout items in order before its
 * remaining children. The widgets that accept Tab focus are then chained with setTabOrder in the
 * order found.
 */
#include "views/common/layouttaborder.h"

#include <QLayout>
#include <QSet>
#include <QWidget>

namespace Brindlewick {

namespace {

void collectWidget(QWidget *w, QList<QWidget *> &out, QSet<QWidget *> &seen);

void collectLayout(QLayout *layout, QList<QWidget *> &out, QSet<QWidget *> &seen) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget())
            collectWidget(w, out, seen);
        else if (QLayout *inner = item->layout())
            collectLayout(inner, out, seen);
    }
}

void collectChildren(QWidget *parent, QList<QWidget *> &out, QSet<QWidget *> &seen) {
    if (QLayout *layout = parent->layout())
        collectLayout(layout, out, seen);
    // Children the layouts do not hold (scroll area viewports, floating buttons) keep their
    // creation order after the laid-out ones.
    for (QObject *child : parent->children())
        if (auto *w = qobject_cast<QWidget *>(child))
            collectWidget(w, out, seen);
}

void collectWidget(QWidget *w, QList<QWidget *> &out, QSet<QWidget *> &seen) {
    // A separate window keeps its own focus chain; seen stops a widget reached through both its
    // layout and the children list from being listed twice.
    if (w->isWindow() || seen.contains(w))
        return;
    seen.insert(w);
    // A widget with a focus proxy is not a stop, but its children are still visited.
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
        out << w;
    collectChildren(w, out, seen);
}

} // namespace

void applyLayoutTabOrder(QWidget *root) {
    QList<QWidget *> stops;
    // root is marked seen so it is never a stop itself.
    QSet<QWidget *> seen{root};
    collectChildren(root, stops, seen);
    // With fewer than two stops the loop does nothing.
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace Brindlewick
