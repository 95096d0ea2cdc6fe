/*
 * Gives a window a close action that Ctrl+W and the platform's standard close keys trigger while
 * that window is active.
 */
#include "views/common/closeshortcut.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace Brindlewick {

void CloseShortcut::install(QWidget &window) {
    auto *action = new QAction(&window);
    action->setObjectName(QStringLiteral("closeWindow"));
    QList<QKeySequence> keys{QKeySequence(QStringLiteral("Ctrl+W"))};
    // Platform bindings equal to Ctrl+W are skipped, so no key sequence appears twice in the list.
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!keys.contains(key))
            keys << key;
    }
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [&window] { window.close(); });
    window.addAction(action);
}

} // namespace Brindlewick
