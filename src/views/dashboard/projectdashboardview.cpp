/*
 * Builds and keeps current one project's dashboard as a QStackedWidget with two pages. Page 0
 * shows a not-found message. Page 1 is a scrolling column: the header, the start page, the session
 * launcher, the tasks and memos, the references slot and finally the left-over worktree list.
 * Model changes that touch this project run refresh, while changes that touch only sessions run
 * updateOrphanInputs alone. refresh creates the reference section and, through updateOrphanInputs,
 * the orphan section the first time it finds the project. refreshDividers shows the references and
 * orphan dividers only once those blocks hold something, and it runs again from the event filter
 * and from the orphan section's signals.
 */
#include "views/dashboard/projectdashboardview.h"

#include "base/localization.h"
#include "models/project.h"
#include "models/session.h"
#include "persistence/modelcontext.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/dashboard/memosection.h"
#include "views/dashboard/orphanworktreesection.h"
#include "views/dashboard/referencesection.h"
#include "views/dashboard/sessionlaunchersection.h"
#include "views/dashboard/startpagesection.h"
#include "views/dashboard/tasksection.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Brindlewick {

namespace {

// A plain horizontal rule in the window text colour at 18% opacity. The colour is handed to
// keepTextColor as a function of the palette rather than as one fixed colour.
QFrame *divider(QWidget *parent) {
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    keepTextColor(line, QPalette::WindowText, [](const QPalette &p) {
        QColor c = p.color(QPalette::WindowText);
        c.setAlphaF(0.18);
        return c;
    });
    return line;
}

} // namespace

// The stack's page order is relied on: refresh uses index 0 for the missing page and index 1 for
// the dashboard, so the missing page must be added first.
ProjectDashboardView::ProjectDashboardView(const QUuid &projectID, ModelContext &context,
                                           const GitService &git, const SessionStarter &starter,
                                           SessionLifecycle &lifecycle, RelativeActivityClock &clock,
                                           QWidget *parent)
    : QWidget(parent)
    , m_projectID(projectID)
    , m_context(context)
    , m_git(git) {
    setObjectName(QStringLiteral("projectDashboard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    // Empty state: the project is gone.
    auto *missing = new QWidget(m_stack);
    auto *ml = new QVBoxLayout(missing);
    ml->addStretch();
    m_missingIcon = new QLabel(missing);
    m_missingIcon->setAlignment(Qt::AlignCenter);
    showSymbol(m_missingIcon, QStringLiteral("questionmark.folder"), 48,
               [](const QPalette &p) { return secondaryTextColor(p); });
    m_missingText = new QLabel(missing);
    m_missingText->setObjectName(QStringLiteral("projectNotFound"));
    m_missingText->setAlignment(Qt::AlignCenter);
    QFont mf = m_missingText->font();
    // The not-found text is 1.2 times the default size; for example, 10 pt becomes 12 pt.
    mf.setPointSizeF(mf.pointSizeF() * 1.2);
    m_missingText->setFont(mf);
    ml->addWidget(m_missingIcon);
    ml->addWidget(m_missingText);
    ml->addStretch();
    m_stack->addWidget(missing);

    // The dashboard: one scrolling column.
    auto *scroll = new QScrollArea(m_stack);
    // Its controls are the Tab stops; the area scrolls to the focused one by itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The content widget stretches to the scroll area's width, so the column fills the view
    // instead of keeping its size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    m_icon = new QLabel(content);
    showSymbol(m_icon, QStringLiteral("folder"), 28);
    m_name = new QLabel(content);
    m_name->setObjectName(QStringLiteral("projectName"));
    QFont nf = m_name->font();
    nf.setPointSizeF(nf.pointSizeF() * 1.6);
    nf.setWeight(QFont::DemiBold);
    m_name->setFont(nf);
    m_name->setTextFormat(Qt::PlainText);
    header->addWidget(m_icon);
    header->addWidget(m_name, 1);
    column->addLayout(header);
    m_path = new QLabel(content);
    m_path->setObjectName(QStringLiteral("projectRootPath"));
    m_path->setTextFormat(Qt::PlainText);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_path->setCursor(Qt::IBeamCursor);
    makeSecondary(m_path);
    column->addWidget(m_path);
    // A folder that was moved or deleted outside the app: the project stays, and says so.
    m_folderMissing = new QLabel(content);
    m_folderMissing->setObjectName(QStringLiteral("projectFolderMissing"));
    m_folderMissing->setTextFormat(Qt::PlainText);
    m_folderMissing->setWordWrap(true);
    m_folderMissing->hide();
    column->addWidget(m_folderMissing);
    // A layout of its own, handed out by startPageLayout, so that code outside can place or
    // replace the start page block here.
    m_startPageSlot = new QVBoxLayout;
    m_startPageSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_startPageSlot);
    m_startPage = new StartPageSection(m_projectID, m_context, nullptr, content);
    m_startPageSlot->addWidget(m_startPage);
    m_launcher = new SessionLauncherSection(m_projectID, m_context, m_git, starter, lifecycle, content);
    column->addWidget(m_launcher);
    connect(m_launcher, &SessionLauncherSection::openSessionRequested, this,
            &ProjectDashboardView::openSessionRequested);
    // Handed out by sectionsLayout; it starts with a divider, then the tasks, a divider, the
    // memos, the references divider and the references box.
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(12);
    m_sections->addWidget(divider(content));
    m_tasks = new TaskSection(m_context, m_projectID, content);
    m_sections->addWidget(m_tasks);
    m_sections->addWidget(divider(content));
    m_memos = new MemoSection(m_context, m_projectID, clock, content);
    m_sections->addWidget(m_memos);
    // Kept so that refreshDividers can hide it while the references box is empty.
    m_referencesDivider = divider(content);
    m_sections->addWidget(m_referencesDivider);
    m_referencesBox = new QWidget(content);
    m_referencesSlot = new QVBoxLayout(m_referencesBox);
    m_referencesSlot->setContentsMargins(0, 0, 0, 0);
    // Child additions and removals and show or hide changes on the box now reach eventFilter,
    // which keeps its divider in step.
    m_referencesBox->installEventFilter(this);
    m_sections->addWidget(m_referencesBox);
    column->addLayout(m_sections);
    // This divider sits directly in the column, outside m_sections; the orphan section itself is
    // inserted after it later, once the project is found.
    m_orphansDivider = divider(content);
    column->addWidget(m_orphansDivider);
    // Kept so that updateOrphanInputs can insert the orphan section just before the final stretch
    // added on the next line.
    m_column = column;
    column->addStretch();
    scroll->setWidget(content);
    m_stack->addWidget(scroll);

    // A change to this project runs the full refresh, which also updates the orphan inputs. Any
    // other session change matters only to the orphan list, because its inputs are the working
    // directories of this project's sessions.
    connect(&m_context, &ModelContext::changed, this, [this](const ChangeSet &cs) {
        if (cs.touches(m_projectID))
            refresh();
        else if (cs.touches(EntityKind::Session))
            updateOrphanInputs();
    });
    // refresh runs first because it may create the reference and orphan sections whose state
    // refreshDividers reads.
    refresh();
    refreshDividers();
}

// Returns the base result, so no event is swallowed; the filter only observes the box.
bool ProjectDashboardView::eventFilter(QObject *watched, QEvent *event) {
    // The references slot is filled from outside; its divider follows what it holds.
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched == m_referencesBox)
            QMetaObject::invokeMethod(this, &ProjectDashboardView::refreshDividers, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// isVisibleTo(m_referencesBox) ignores the box's own hidden state, so a hidden box shows again as
// soon as a child in the slot becomes visible.
void ProjectDashboardView::refreshDividers() {
    bool hasReferences = false;
    for (int i = 0; i < m_referencesSlot->count(); ++i) {
        if (QWidget *w = m_referencesSlot->itemAt(i)->widget(); w && w->isVisibleTo(m_referencesBox))
            hasReferences = true;
    }
    m_referencesBox->setVisible(hasReferences);
    m_referencesDivider->setVisible(hasReferences);
    // The orphan divider shows only when the orphan section exists and its last scan either found
    // rows or failed.
    m_orphansDivider->setVisible(m_orphans && (!m_orphans->rows().empty() || m_orphans->scanFailed()));
}

void ProjectDashboardView::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

void ProjectDashboardView::refresh() {
    // This is set on every refresh, so a LanguageChange picks up the new language even while the
    // project is missing.
    m_missingText->setText(L("プロジェクトが見つかりません"));
    const Project *project = m_context.find<Project>(m_projectID);
    // With the project gone, the sections already built stay as they are; only the stack page and
    // the title change.
    if (!project) {
        m_stack->setCurrentIndex(0);
        setWindowTitle(L("プロジェクト"));
        return;
    }
    // Created once, with the root path the project has at that moment. Adding it to the slot
    // reparents it into the box, and the resulting ChildAdded queues refreshDividers.
    if (!m_references) {
        // After the memos, before the left-over worktrees.
        m_references = new ReferenceSection(project->rootPath(), this);
        m_referencesSlot->addWidget(m_references);
    }
    updateOrphanInputs();
    m_name->setText(project->displayName());
    m_path->setText(project->rootPath());
    m_folderMissing->setText(QStringLiteral("⚠ ") + L("プロジェクトのフォルダが見つかりません"));
    // The folder is checked only when refresh runs; nothing watches the file system in between.
    m_folderMissing->setVisible(!QFileInfo(project->rootPath()).isDir());
    setWindowTitle(project->displayName());
    m_stack->setCurrentIndex(1);
}

// Does nothing while the project is missing, so the orphan section is never created for a missing
// project.
void ProjectDashboardView::updateOrphanInputs() {
    const Project *project = m_context.find<Project>(m_projectID);
    if (!project)
        return;
    auto sessions = m_context.sessionsOf(project);
    // The sort is ordered by sortOrder and then createdAt; stable_sort keeps the incoming order of
    // sessions that tie on both.
    std::stable_sort(sessions.begin(), sessions.end(), [](const Session *a, const Session *b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->createdAt() < b->createdAt();
    });
    QStringList directories;
    for (const Session *s : sessions)
        directories << s->workingDirectory();
    // On the first call the section gets its inputs through the constructor and setInputs is
    // skipped. Later calls go through setInputs, which by its declaration schedules a scan only
    // when the root path or the session count changes.
    if (!m_orphans) {
        m_orphans = new OrphanWorktreeSection(project->rootPath(), m_projectID, directories, m_git, this);
        // The list shows nothing at all until a scan finds a left-over worktree or fails.
        connect(m_orphans, &OrphanWorktreeSection::scanFinished, this,
                &ProjectDashboardView::refreshDividers);
        connect(m_orphans, &OrphanWorktreeSection::deletionFinished, this,
                &ProjectDashboardView::refreshDividers);
        // The column's last item is the stretch, so count() - 1 places the section below the
        // orphan divider and above the stretch.
        m_column->insertWidget(m_column->count() - 1, m_orphans); // above the final stretch
        refreshDividers();
        return;
    }
    m_orphans->setInputs(project->rootPath(), directories);
}

} // namespace Brindlewick
