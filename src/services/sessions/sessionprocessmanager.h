#pragma once

#include "services/sessions/sessionterminal.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Brindlewick {

class ModelContext;
class ProcessExitWatch;

// The one owner of every terminal process: each session's claude terminal and the auxiliary
// shells beside it. Decides their command lines and environments, keeps the terminal views alive
// while windows rebuild around them, notices processes that end by themselves (any cause, through
// a pidfd), stops them on request (SIGHUP and SIGTERM, SIGKILL after 2 s, given up 5 s later) and
// pushes font and colour changes into every live terminal. The views come from the factory the
// view layer hands in. The application keeps one for its whole run. GUI thread only; nothing here
// blocks.
class SessionProcessManager final : public QObject {
    Q_OBJECT
public:
    static constexpr int killDelayMs = 2000;
    static constexpr int giveUpDelayMs = 5000;

    // `context` is the store the sessions' launch settings are read from.
    explicit SessionProcessManager(ModelContext &context, QObject *parent = nullptr);
    ~SessionProcessManager() override;

    void setTerminalFactory(SessionTerminalFactory factory) { m_factory = std::move(factory); }
    // How long a stopped process has before SIGKILL, and after that before it is given up on
    // (killDelayMs and giveUpDelayMs unless changed; tests shorten them).
    void setStopDelays(int killMs, int giveUpMs) {
        m_killDelayMs = killMs;
        m_giveUpDelayMs = giveUpMs;
    }

    // The sessions that have a live terminal process, by session id (the values are the views).
    const QHash<QUuid, QObject *> &terminals() const { return m_terminals; }
    bool hasTerminal(const QUuid &sessionID) const { return m_terminals.contains(sessionID); }
    const QSet<QUuid> &selfExitedSessions() const { return m_selfExitedSessions; }
    const QSet<QUuid> &exitedAuxPanes() const { return m_exitedAuxPanes; }
    const QHash<QUuid, QObject *> &auxShells() const { return m_auxShells; }
    std::optional<QUuid> auxShellSession(const QUuid &paneID) const;

    // The session's running terminal, or a new one running claude as the stored session says
    // (folder, flags, the Claude Code session to resume), with `initialInput` typed into it (no line
    // end added). A running terminal is returned as it is. Null without a factory or a stored
    // session.
    SessionTerminal *terminalView(const QUuid &sessionID, const QString &initialInput = {});
    // A pane's running shell, or a new one in the session's folder; null as for terminalView.
    SessionTerminal *auxShellView(const QUuid &paneID, const QUuid &sessionID);
    SessionTerminal *terminalFor(const QObject *view) const;
    // Whether the view is one that the manager keeps (running, or still being stopped).
    bool owns(const QObject *view) const;

    // Stops the session's claude process and all its auxiliary shells.
    void terminate(const QUuid &sessionID);
    void terminateAux(const QUuid &paneID);
    // Stops everything (at quit).
    void terminateAll();
    // Processes events until every stopped process has ended or been given up on, at most
    // `timeoutMs`; true when none is left. Used at quit so that no child outlives the application.
    bool waitForTerminations(int timeoutMs);
    int pendingTerminationCount() const { return static_cast<int>(m_stopping.size()); }

    std::optional<QUuid> focusedPaneID(const QUuid &sessionID) const;
    bool focusWindow(const QUuid &sessionID);
    void arrangeWindowsInGrid();

    const TerminalAppearance &appearance() const { return m_appearance; }
    void applyMonospaceFont(const QString &family, double size);
    void applyTerminalColors(quint32 foreground, quint32 background);
    void applyTerminalPalette(const QVector<quint32> &palette);
    // Whether windows dim while another window is active; the windows follow appearanceChanged.
    void applyDimUnfocused(bool on);

    // Placeholders from the board's tests: a live terminal without a process.
    void registerTerminal(const QUuid &sessionID, QObject *terminal);
    void unregisterTerminal(const QUuid &sessionID);

Q_SIGNALS:
    void terminalsChanged();
    // The user submitted a line in the session's claude terminal.
    void inputSubmitted(const QUuid &sessionID);
    void selfExitedSessionsChanged();
    void exitedAuxPanesChanged();
    void auxShellsChanged();
    // Font, colours or dimming changed; every open window follows at once.
    void appearanceChanged();

private:
    struct Stopping {
        SessionTerminal *terminal = nullptr;
        QPointer<QObject> object;
        ProcessExitWatch *watch = nullptr;
        QString label;
        QElapsedTimer since;
        bool killed = false;
        // Timers find their stop by this, not by the view's address: a later view can reuse it.
        quint64 serial = 0;
    };

    SessionTerminal *makeTerminal(const TerminalLaunch &launch);
    // Calls `handle` once the view's process has ended (at once when it already has).
    void onExit(QObject *view, const std::function<void()> &handle);
    void handleProcessExit(const QUuid &sessionID, QObject *view);
    void handleAuxExit(const QUuid &paneID, QObject *view);
    void stop(QObject *view, const QString &label);
    void stopTimerFired(quint64 serial);
    void finishStopping(QObject *view);
    void pushAppearance();

    ModelContext &m_context;
    SessionTerminalFactory m_factory;
    QHash<QUuid, QObject *> m_terminals;
    QHash<QObject *, SessionTerminal *> m_views; // every view the manager made that is still alive
    QSet<QUuid> m_selfExitedSessions;
    QHash<QUuid, QObject *> m_auxShells;
    QHash<QUuid, QUuid> m_auxShellSession;
    QSet<QUuid> m_exitedAuxPanes;
    std::vector<Stopping> m_stopping;
    quint64 m_stopSerial = 0;
    int m_killDelayMs = killDelayMs;
    int m_giveUpDelayMs = giveUpDelayMs;
    TerminalAppearance m_appearance;
};

} // namespace Brindlewick
