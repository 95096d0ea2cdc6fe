#pragma once

#include <QMainWindow>
#include <QPointer>

class QSplitter;
class QStackedWidget;

namespace Brindlewick {

class AppModel;
class BoardView;
class GitService;
class HookLogView;
class ModelContext;
class ProjectDashboardView;
class RelativeActivityClock;
class SessionLifecycle;
class SessionProcessManager;
class SessionStarter;
class SidebarView;

// The window "main": the sidebar beside a detail area chosen by AppModel's selection.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // The long-lived services the window's views work with; each outlives the window.
    struct Services {
        SessionProcessManager &processes;
        SessionLifecycle &lifecycle;
        const SessionStarter &starter;
        const GitService &git;
        RelativeActivityClock &clock;
    };

    MainWindow(ModelContext &context, AppModel &appModel, const Services &services,
               QWidget *parent = nullptr);

    SidebarView *sidebar() const { return m_sidebar; }
    BoardView *board() const { return m_board; }
    HookLogView *hookLog() const { return m_hookLog; }
    ProjectDashboardView *dashboard() const;
    QWidget *currentDetail() const;

    // Lets the next close go through (quitting); otherwise a close is reported as closeRequested.
    void allowClose() { m_closeAllowed = true; }

Q_SIGNALS:
    // Open the session's window; `initialInput` (may be empty) goes into a new session's terminal
    // unsent.
    void openSessionRequested(const QUuid &sessionID, const QString &initialInput);
    void closeRequested();
    // Show the hooks page of the preferences (a card's hint asked for it).
    void hooksPageRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void showSelection();
    void showProjectTitle(const QString &projectTitle);

    ModelContext &m_context;
    AppModel &m_appModel;
    Services m_services;
    QSplitter *m_splitter = nullptr;
    SidebarView *m_sidebar = nullptr;
    QStackedWidget *m_detail = nullptr;
    BoardView *m_board = nullptr;
    HookLogView *m_hookLog = nullptr;
    QPointer<ProjectDashboardView> m_dashboard;
    bool m_closeAllowed = false;
};

} // namespace Brindlewick
