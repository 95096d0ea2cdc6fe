/*
 * Builds a compact JSON snapshot of every visible top-level window and the visible widgets inside
 * it that are worth reporting. introspectWidgets describes each window, then has walk descend
 * through its children depth first. walk skips hidden widgets together with everything below them,
 * and passes to describe only widgets that have a non-Qt object name, a "bw" dynamic property, or
 * are cards or board columns. describe records the class, the position in screen coordinates, the
 * size, the accessible texts, item-view rows, "bw" properties and the card or column fields.
 */
#include "app/widgetdump.h"

#include "models/uuidtext.h"
#include "views/board/boardcolumn.h"
#include "views/board/sessioncardview.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace Brindlewick {

namespace {

// x and y are the widget's top-left corner in global screen coordinates; width and height are its
// own size.
QJsonObject describe(QWidget *w) {
    QJsonObject o;
    o.insert(QStringLiteral("class"), QString::fromLatin1(w->metaObject()->className()));
    o.insert(QStringLiteral("objectName"), w->objectName());
    const QPoint g = w->mapToGlobal(QPoint(0, 0));
    o.insert(QStringLiteral("x"), g.x());
    o.insert(QStringLiteral("y"), g.y());
    o.insert(QStringLiteral("width"), w->width());
    o.insert(QStringLiteral("height"), w->height());
    // Accessible texts and item rows are both added only when Qt returns an accessible interface,
    // so a view without one lists no rows.
    if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w)) {
        o.insert(QStringLiteral("accessibleName"), a->text(QAccessible::Name));
        o.insert(QStringLiteral("accessibleValue"), a->text(QAccessible::Value));
        o.insert(QStringLiteral("accessibleDescription"), a->text(QAccessible::Description));
        // Rows of item views are not widgets; list them with their place on screen. They come from
        // the model, not from the accessible children: without an active screen reader nobody
        // tells the accessible cell cache that the rows changed, and it answers with stale cells.
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
            QJsonArray items;
            const QAbstractItemModel *model = view->model();
            // Only column 0 of each row directly under the root index is listed; child rows of a
            // tree are not visited.
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, view->rootIndex());
                QString name = index.data(Qt::AccessibleTextRole).toString();
                // The display text stands in when the row has no accessible text.
                if (name.isEmpty())
                    name = index.data(Qt::DisplayRole).toString();
                // visualRect is in viewport coordinates, hence the mapping through the viewport
                // rather than through the view.
                const QRect local = view->visualRect(index);
                const QPoint origin = view->viewport()->mapToGlobal(local.topLeft());
                items.append(
                    QJsonObject{{QStringLiteral("name"), name},
                                {QStringLiteral("x"), origin.x()},
                                {QStringLiteral("y"), origin.y()},
                                {QStringLiteral("width"), local.width()},
                                {QStringLiteral("height"), local.height()},
                                {QStringLiteral("selected"),
                                 view->selectionModel() && view->selectionModel()->isSelected(index)}});
            }
            o.insert(QStringLiteral("items"), items);
        }
    }
    // Every dynamic property whose name begins with "bw" is copied under that same name.
    for (const QByteArray &name : w->dynamicPropertyNames()) {
        if (name.startsWith("bw"))
            o.insert(QString::fromLatin1(name), QJsonValue::fromVariant(w->property(name.constData())));
    }
    // A card adds its session id, its column and whether it is running; a board column adds only
    // its column.
    if (auto *card = qobject_cast<SessionCardView *>(w)) {
        o.insert(QStringLiteral("sessionID"), uuidText(card->sessionID()));
        o.insert(QStringLiteral("column"), rawValue(card->content().column));
        o.insert(QStringLiteral("running"), card->content().running);
    } else if (auto *column = qobject_cast<BoardColumn *>(w)) {
        o.insert(QStringLiteral("column"), rawValue(column->column()));
    }
    return o;
}

// Appends in depth-first children() order, so a parent always comes before its descendants.
void walk(QWidget *w, QJsonArray &out) {
    if (!w->isVisible())
        return;
    // Names beginning with qt_ belong to Qt's own internal widgets, so such a name alone does not
    // make a widget interesting.
    bool interesting = (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) ||
                       qobject_cast<SessionCardView *>(w) || qobject_cast<BoardColumn *>(w);
    for (const QByteArray &name : w->dynamicPropertyNames())
        interesting = interesting || name.startsWith("bw");
    if (interesting)
        out.append(describe(w));
    for (QObject *child : w->children()) {
        if (auto *cw = qobject_cast<QWidget *>(child))
            walk(cw, out);
    }
}

} // namespace

QByteArray introspectWidgets() {
    QJsonArray windows;
    // Top-level widgets that exist but are not shown are left out.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        // The window is described like any other widget; its widgets array also starts with the
        // window itself when walk finds it interesting.
        QJsonObject win = describe(top);
        win.insert(QStringLiteral("title"), top->windowTitle());
        win.insert(QStringLiteral("active"), top->isActiveWindow());
        win.insert(QStringLiteral("maximized"), top->isMaximized());
        // The X11 window id (xdotool getactivewindow) and the outer frame, decorations included.
        win.insert(QStringLiteral("windowID"), QString::number(top->winId()));
        // Unlike describe's x, y, width and height, which cover only the client area, the frame
        // includes the window decorations.
        const QRect frame = top->frameGeometry();
        win.insert(QStringLiteral("frame"), QJsonArray{frame.x(), frame.y(), frame.width(), frame.height()});
        QJsonArray widgets;
        walk(top, widgets);
        win.insert(QStringLiteral("widgets"), widgets);
        windows.append(win);
    }
    // Compact output puts the whole document on one line with no spacing.
    return QJsonDocument(QJsonObject{{QStringLiteral("windows"), windows}}).toJson(QJsonDocument::Compact);
}

} // namespace Brindlewick
