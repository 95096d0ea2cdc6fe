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
};

} // namespace Brindlewick
