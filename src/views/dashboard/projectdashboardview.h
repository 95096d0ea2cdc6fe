#pragma once

#include <QUuid>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace Brindlewick {

class GitService;
class MemoSection;
class ModelContext;
class OrphanWorktreeSection;
class ReferenceSection;
class SessionLauncherSection;
class SessionLifecycle;
class SessionStarter;
class StartPageSection;
class RelativeActivityClock;
class TaskSection;
struct ChangeSet;

// A project's dashboard in the main window's detail area, one scrolling column: the header with the
// project's name, folder and start page, then the session block, the tasks, the memos, the
// references and the left-over worktrees, with a divider between the blocks. It is created for one
// project id and replaced when the selection moves to another project, so its transient state
// starts fresh. Its window title is the project's name.
class ProjectDashboardView final : public QWidget {
    Q_OBJECT
public:
    // The sections use `git` for the repository and its worktrees, `starter` to start sessions and
    // `lifecycle` to close them; `clock` refreshes the memos' relative times.
    ProjectDashboardView(const QUuid &projectID, ModelContext &context, const GitService &git,
                         const SessionStarter &starter, SessionLifecycle &lifecycle,
                         RelativeActivityClock &clock, QWidget *parent = nullptr);

    QUuid projectID() const { return m_projectID; }
    // The workspace's sections between the session block and the left-over worktrees: the tasks,
    // the memos, then the references slot.
    QVBoxLayout *sectionsLayout() const { return m_sections; }
    // Under the project's name and folder: where the start page block goes.
    QVBoxLayout *startPageLayout() const { return m_startPageSlot; }
    // After the memos: where the references block goes (its divider shows once it holds one).
    QVBoxLayout *referencesLayout() const { return m_referencesSlot; }
    TaskSection *taskSection() const { return m_tasks; }
    MemoSection *memoSection() const { return m_memos; }
    // The list of left-over worktrees, last in the column; none while the project is missing.
    OrphanWorktreeSection *orphanSection() const { return m_orphans; }
    // The session block below the header.
    SessionLauncherSection *sessionLauncher() const { return m_launcher; }
    // The start page block under the name and folder, and the references among the sections.
    StartPageSection *startPageSection() const { return m_startPage; }
    ReferenceSection *referenceSection() const { return m_references; }

Q_SIGNALS:
    // Open the session's window; `initialInput` (may be empty) goes into its terminal unsent.
    void openSessionRequested(const QUuid &sessionID, const QString &initialInput);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void updateOrphanInputs();
    void refreshDividers();

    QUuid m_projectID;
    ModelContext &m_context;
    const GitService &m_git;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_missingIcon = nullptr;
    QLabel *m_missingText = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_path = nullptr;
    QLabel *m_folderMissing = nullptr;
    QVBoxLayout *m_sections = nullptr;
    QVBoxLayout *m_startPageSlot = nullptr;
    QWidget *m_referencesBox = nullptr;
    QVBoxLayout *m_referencesSlot = nullptr;
    QWidget *m_referencesDivider = nullptr;
    QWidget *m_orphansDivider = nullptr;
    TaskSection *m_tasks = nullptr;
    MemoSection *m_memos = nullptr;
    QVBoxLayout *m_column = nullptr;
    OrphanWorktreeSection *m_orphans = nullptr;
    SessionLauncherSection *m_launcher = nullptr;
    StartPageSection *m_startPage = nullptr;
    ReferenceSection *m_references = nullptr;
};

} // namespace Brindlewick
