#pragma once

#include <QBoxLayout>
#include <QList>
#include <QVector>
#include <QWidget>

namespace Brindlewick {

// Long lists are built a slice at a time: one slice may hold the GUI thread this long (layout and
// painting follow it), and makes at least this many rows (about a screenful, whatever the load).
constexpr qint64 rowSliceNs = 6'000'000;
constexpr int rowsPerSliceAtLeast = 10;

// Each row shown on its own into a visible list lays the whole list out again; shown together
// with their hidden list, the new rows cost one layout. The list is not hidden while it holds the
// keyboard focus (a row being typed into); the caller shows it again before the event loop paints.
void beginAddingRows(QWidget *rowsBox);

// Puts a list's row widgets into `layout` in the wanted order. When the rows only grow at the end
// the new ones are appended, which keeps the layout's cached sizes of the rows already there;
// otherwise the layout is refilled. Rows no longer wanted leave the layout (the caller deletes them).
void placeRowsInOrder(QBoxLayout *layout, const QVector<QWidget *> &wanted);

// The rows of type `Row` in `layout`, in their order (other items such as stretches are skipped).
template <class Row> QList<Row *> rowsIn(const QBoxLayout *layout) {
    QList<Row *> out;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *row = qobject_cast<Row *>(layout->itemAt(i)->widget()))
            out << row;
    }
    return out;
}

} // namespace Brindlewick
