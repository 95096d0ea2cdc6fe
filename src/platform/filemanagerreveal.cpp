/*
 * Asks the desktop's file manager, over the session bus, to show one local file selected, and
 * tells a callback whether that call succeeded. The path becomes a fully encoded file URL, the
 * call runs asynchronously with a timeout, and both its watcher and the answer are tied to the
 * caller's context object.
 */
#include "platform/filemanagerreveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>

namespace Brindlewick {

void FileManagerReveal::showItem(const QString &path, QObject *context,
                                 std::function<void(bool shown)> done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus, done runs at once with false, before showItem returns.
    if (!bus.isConnected()) {
        done(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // Without a file manager on the bus, activation fails quickly; a hung one is given 5 s.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), context);
    // With context as receiver, the lambda never runs once context is gone; the watcher, a child
    // of context, goes with it.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(!watcher->isError());
    });
}

} // namespace Brindlewick
