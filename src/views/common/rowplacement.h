#pragma once

#include <QVector>

class QBoxLayout;
class QWidget;

namespace Brindlewick {

// Puts a list's row widgets into `layout` in the wanted order. When the rows only grow at the end
// the new ones are appended, which keeps the layout's cached sizes of the rows already there;
// otherwise the layout is refilled. Rows no longer wanted leave the layout (the caller deletes them).
void placeRowsInOrder(QBoxLayout *layout, const QVector<QWidget *> &wanted);

} // namespace Brindlewick
