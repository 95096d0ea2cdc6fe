#pragma once

// Takes a card out of "working" when no claude runs for it any more: when its session process ends
// by itself (Ctrl+C twice, /exit, a crash; Claude Code may send no Stop then), and at launch for
// cards left in working whose session did not start again. A card waiting in attention keeps
// waiting. GUI thread.

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>

namespace Brindlewick {

class AppModel;
class ModelContext;
class Session;
class SessionProcessManager;

class WorkingSessionRelease final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // `clock` gives the time stamped on a released card (the store's now unless given).
    WorkingSessionRelease(ModelContext &context, SessionProcessManager &processes, AppModel &appModel,
                          Clock clock = {}, QObject *parent = nullptr);

    // Every card in working whose session has no running process moves to idle. Called at launch,
    // after the remembered windows have started their sessions. Returns how many moved.
    int releaseStranded();

private:
    void processesEnded();
    // Moves one working session to idle and saves; false when it was not in working or the save
    // failed (then rolled back).
    bool release(Session &session, const QString &cause);

    ModelContext &m_context;
    SessionProcessManager &m_processes;
    AppModel &m_appModel;
    Clock m_clock;
    QSet<QUuid> m_handledExits;
};

} // namespace Brindlewick
