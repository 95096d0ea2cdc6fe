#pragma once

// Notices sessions whose hooks do not arrive: the hooks were never installed, were removed, or
// another tool replaced Claude Code's settings file. A session counts as silent when its process
// runs, the user has submitted a prompt in it (typed input, not just time passing), and no hook
// event has come for it since its process started, a few seconds after that prompt. The verdict
// goes to AppModel::hooksMissing, which the board shows as a hint on the card. GUI thread.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUuid>

namespace Brindlewick {

class AppModel;
class SessionProcessManager;

class HookSilenceWatch final : public QObject {
    Q_OBJECT
public:
    // How long after a submitted prompt its UserPromptSubmit hook may take.
    static constexpr int graceMs = 4000;

    HookSilenceWatch(SessionProcessManager &processes, AppModel &appModel, QObject *parent = nullptr);

    void setGrace(int ms) { m_graceMs = ms; }

private:
    struct Watch {
        QPointer<QObject> process; // the terminal view of the process being watched
        bool hookSeen = false;
        bool checkPending = false;
    };
    void terminalsChanged();
    void promptSubmitted(const QUuid &sessionID);
    void hookLogged();
    void check(const QUuid &sessionID, QObject *process);

    SessionProcessManager &m_processes;
    AppModel &m_appModel;
    QHash<QUuid, Watch> m_watches;
    int m_graceMs = graceMs;
};

} // namespace Brindlewick
