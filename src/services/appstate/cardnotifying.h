#pragma once

#include <QString>
#include <QUuid>

namespace Brindlewick {

// Where attention notifications go: the desktop's notification service in the app, a recording
// double in tests. Called on the GUI thread.
class CardNotifying {
public:
    virtual ~CardNotifying() = default;
    virtual void post(const QString &title, const QString &body, const QUuid &sessionID) = 0;
    // A notification whose body is a session's reply, led by the session's title so that the user
    // knows which of a project's sessions answered. A notifier that can show a bold first line
    // does; this plain form puts "title: " before the reply.
    virtual void postReply(const QString &title, const QString &sessionTitle, const QString &reply,
                           const QUuid &sessionID) {
        post(title, plainReplyBody(sessionTitle, reply), sessionID);
    }
    // Takes back the session's notification, if one is shown: the user has come to the session.
    virtual void withdraw(const QUuid &sessionID) { Q_UNUSED(sessionID) }
    static QString plainReplyBody(const QString &sessionTitle, const QString &reply) {
        return sessionTitle.isEmpty() ? reply : sessionTitle + QStringLiteral(": ") + reply;
    }
};

} // namespace Brindlewick
