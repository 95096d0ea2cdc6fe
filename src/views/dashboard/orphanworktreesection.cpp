/*
 * Lists worktrees left behind for one project. A background scan runs on every show, on refresh,
 * and when the input key changes; a newer scan's result replaces an older one. The scan result
 * goes into m_rows, and syncRows then keeps each row whose content is unchanged, deletes the
 * others, and builds missing rows in timed slices driven by m_buildTimer. Removal runs in order:
 * an optional force question, background removal, removalDone, optional branch deletion with a
 * forced retry, and finally a rescan. m_scanning and m_busy disable every remove button while work
 * is running. m_branchDeleteSelection keeps opted-in paths across row rebuilds.
 */
#include "views/dashboard/orphanworktreesection.h"

#include "base/localization.h"
#include "base/logging.h"
#include "persistence/appsupportpaths.h"
#include "services/git/worktreeplan.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/dashboard/liveorphanworktreeprompts.h"

#include "views/dashboard/orphanworktreerow.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Brindlewick {

namespace {

// How long one slice of row building may hold the GUI thread; layout and painting follow it.
constexpr qint64 rowSliceNs = 6'000'000;

// Moves the given label into a new box, placed to the right of a top-aligned 14 px symbol.
QWidget *iconWithText(const QString &symbol, QLabel *text, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto *icon = new QLabel(box);
    showSymbol(icon, symbol, 14);
    text->setParent(box);
    h->addWidget(icon, 0, Qt::AlignTop);
    h->addWidget(text, 1);
    return box;
}

// What to do after a removal attempt.
enum class Effect { none, reportFailure, rescan, deleteBranch };

} // namespace

OrphanWorktreeSection::OrphanWorktreeSection(const QString &projectRootPath, const QUuid &projectID,
                                             const QStringList &activeWorkingDirectories,
                                             const GitService &git, QWidget *parent)
    : QWidget(parent)
    , m_projectRootPath(projectRootPath)
    , m_projectID(projectID)
    , m_activeWorkingDirectories(activeWorkingDirectories)
    , m_worktreesRoot(AppSupportPaths::worktreesRoot())
    , m_git(git)
    , m_prompts(std::make_unique<LiveOrphanWorktreePrompts>()) {
    setObjectName(QStringLiteral("orphanWorktreeSection"));
    // The key is the root path plus the number of active directories; for example, "/repo" with
    // two directories gives "/repo#2". setInputs rescans only when this key changes.
    m_scanKey = m_projectRootPath + QLatin1Char('#') + QString::number(m_activeWorkingDirectories.size());
    // With a zero interval and single shot, the next slice runs on a later event-loop turn, after
    // layout and painting.
    m_buildTimer.setSingleShot(true);
    m_buildTimer.setInterval(0);
    connect(&m_buildTimer, &QTimer::timeout, this, &OrphanWorktreeSection::buildPendingRows);
    // retranslate and refreshChrome use the widgets that buildChrome creates, so buildChrome must
    // run first.
    buildChrome();
    retranslate();
    refreshChrome();
}

void OrphanWorktreeSection::buildChrome() {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    outer->addWidget(m_content);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    m_title = new QLabel(m_content);
    QFont hf = m_title->font();
    hf.setBold(true);
    m_title->setFont(hf);
    header->addWidget(m_title, 1);
    m_refresh = new QToolButton(m_content);
    m_refresh->setObjectName(QStringLiteral("orphanRefresh"));
    m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_refresh->setIcon(symbolIcon(QStringLiteral("arrow.clockwise")));
    // A manual refresh also clears the last branch-deletion error.
    connect(m_refresh, &QToolButton::clicked, this, [this] {
        m_error.reset();
        scheduleScan();
    });
    header->addWidget(m_refresh);
    column->addLayout(header);

    m_failedNote = wrappingLabel(m_content, 0.85);
    m_failedNote->setObjectName(QStringLiteral("orphanScanFailed"));
    m_failedBox = iconWithText(QStringLiteral("exclamationmark.triangle"), m_failedNote, m_content);
    column->addWidget(m_failedBox);

    m_note = wrappingLabel(m_content, 0.85);
    makeSecondary(m_note);
    column->addWidget(m_note);

    m_errorLabel = wrappingLabel(m_content, 0.85);
    m_errorLabel->setObjectName(QStringLiteral("orphanError"));
    makeAccented(m_errorLabel, QColor(0xFF, 0x3B, 0x30));
    m_errorBox = iconWithText(QStringLiteral("exclamationmark.triangle.fill"), m_errorLabel, m_content);
    column->addWidget(m_errorBox);

    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(8);
    column->addLayout(m_rowsLayout);
}

void OrphanWorktreeSection::retranslate() {
    m_title->setText(L("残った worktree"));
    m_refresh->setToolTip(L("worktree の一覧を再取得します。"));
    m_failedNote->setText(L("worktree を確認できませんでした。git の状態を確認して「更新」してください。"));
    m_note->setText(L(
        "セッションを閉じても保持された worktree です。不要なら削除できます（ブランチは既定で残します）。"));
}

void OrphanWorktreeSection::refreshChrome() {
    // Nothing at all while there are no rows and the last scan did not fail.
    m_content->setVisible(!m_rows.empty() || m_scanFailed);
    m_refresh->setText(m_scanning ? L("更新中") : L("更新"));
    m_refresh->setEnabled(!m_scanning);
    m_failedBox->setVisible(m_scanFailed);
    m_note->setVisible(!m_scanFailed);
    if (m_error)
        m_errorLabel->setText(*m_error);
    // While a scan has failed, the failure box takes the place of both the note and the error.
    m_errorBox->setVisible(!m_scanFailed && m_error.has_value());
}

void OrphanWorktreeSection::refreshRowStates() {
    // Null entries are rows that have not been built yet.
    for (OrphanWorktreeRow *view : m_rowViews)
        if (view) {
            view->setRemovable(!m_scanning && !m_busy);
            view->setBranchChecked(m_branchDeleteSelection.contains(view->path()));
        }
}

void OrphanWorktreeSection::syncRows() {
    QHash<QString, OrphanWorktreeRow *> previous;
    for (OrphanWorktreeRow *view : m_rowViews)
        if (view)
            previous.insert(view->path(), view);
    // views is indexed like m_rows, and a null entry marks a row that is still to be built.
    std::vector<OrphanWorktreeRow *> views(m_rows.size(), nullptr);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const auto it = previous.find(m_rows[i].worktree.path);
        // A row is reused only when it shows the same worktree in the same dirty state. A changed
        // row is deleted and later built again.
        if (it != previous.end() && (*it)->shows(m_rows[i].worktree, m_rows[i].isDirty)) {
            views[i] = *it;
            previous.erase(it);
        }
    }
    for (OrphanWorktreeRow *gone : std::as_const(previous)) {
        m_rowsLayout->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    // Kept rows are moved to their index among the kept rows; buildPendingRows then inserts the
    // new rows between them.
    int index = 0;
    for (OrphanWorktreeRow *view : views) {
        if (!view)
            continue;
        if (m_rowsLayout->indexOf(view) != index) {
            m_rowsLayout->removeWidget(view);
            m_rowsLayout->insertWidget(index, view);
        }
        ++index;
    }
    m_rowViews = std::move(views);
    // The pending count is the number of null slots; buildPendingRows counts it down as it builds.
    m_pendingRows = size_t(std::count(m_rowViews.begin(), m_rowViews.end(), nullptr));
    refreshRowStates();
    // The first slice at once, so that a short list is complete when the scan reports.
    buildPendingRows();
}

void OrphanWorktreeSection::buildPendingRows() {
    // Stopping the timer prevents a continuation that is already queued from running after this
    // direct call.
    m_buildTimer.stop();
    QElapsedTimer clock;
    clock.start();
    int placed = 0;
    bool builtAny = false;
    // placed counts the rows before index i that are already in the layout, so
    // insertWidget(placed) keeps list order. For example, with views [A, null, B], at i = 1 placed
    // is 1, and the new row goes between A and B.
    for (size_t i = 0; i < m_rowViews.size() && m_pendingRows > 0; ++i) {
        if (m_rowViews[i]) {
            ++placed;
            continue;
        }
        // At least one row is built per slice, so every slice makes progress even when a single
        // row costs more than rowSliceNs.
        if (builtAny && clock.nsecsElapsed() >= rowSliceNs) {
            m_buildTimer.start();
            return;
        }
        const Row &row = m_rows[i];
        auto *view = new OrphanWorktreeRow(row.worktree, row.isDirty, m_content);
        view->setRemovable(!m_scanning && !m_busy);
        view->setBranchChecked(m_branchDeleteSelection.contains(row.worktree.path));
        connect(view, &OrphanWorktreeRow::removeRequested, this, &OrphanWorktreeSection::deleteOrphan);
        connect(view, &OrphanWorktreeRow::branchDeletionToggled, this,
                &OrphanWorktreeSection::setBranchDeletion);
        m_rowsLayout->insertWidget(placed, view);
        // Polishing and measuring a row costs far more than making it: do it here, inside the
        // slice's time, rather than for every new row at once in the next layout pass.
        if (m_content->isVisible()) {
            view->show();
            view->sizeHint();
        }
        m_rowViews[i] = view;
        --m_pendingRows;
        ++placed;
        builtAny = true;
    }
    // This is reached only when no slice was cut short, including when nothing was pending.
    Q_EMIT rowsCompleted();
}

OrphanWorktreeSection::~OrphanWorktreeSection() = default;

void OrphanWorktreeSection::setPrompts(std::unique_ptr<OrphanWorktreePrompts> prompts) {
    // Replacing the prompts also destroys the previous prompts object, which was owned here.
    m_prompts = std::move(prompts);
}

void OrphanWorktreeSection::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Each time the section is shown.
    scheduleScan();
}

void OrphanWorktreeSection::changeEvent(QEvent *event) {
    // The null check skips a language change that arrives before buildChrome has created
    // m_content.
    if (event->type() == QEvent::LanguageChange && m_content) {
        retranslate();
        refreshChrome();
        // Every row carries texts of the old language: build them anew.
        for (OrphanWorktreeRow *view : m_rowViews) {
            if (!view)
                continue;
            // Later: a row's own handler (its remove button's question) may still be running.
            m_rowsLayout->removeWidget(view);
            view->hide();
            view->deleteLater();
        }
        // Every slot becomes null, so every row is built again in slices from the current m_rows.
        m_rowViews.assign(m_rows.size(), nullptr);
        m_pendingRows = m_rows.size();
        buildPendingRows();
    }
    QWidget::changeEvent(event);
}

void OrphanWorktreeSection::setInputs(const QString &projectRootPath,
                                      const QStringList &activeWorkingDirectories) {
    m_projectRootPath = projectRootPath;
    m_activeWorkingDirectories = activeWorkingDirectories;
    // The inputs are always stored, even when the key stays the same and no rescan happens.
    const QString key = projectRootPath + QLatin1Char('#') + QString::number(activeWorkingDirectories.size());
    if (key != m_scanKey) {
        m_scanKey = key;
        scheduleScan();
    }
}

void OrphanWorktreeSection::scheduleScan() {
    // Setting m_scanning first disables the refresh button and every remove button until the
    // result arrives.
    m_scanning = true;
    refreshChrome();
    refreshRowStates();
    const QString root = m_projectRootPath;
    const QString worktreesRoot = m_worktreesRoot;
    const QUuid projectID = m_projectID;
    const QStringList active = m_activeWorkingDirectories;
    // A newer scan makes this one's result irrelevant: the slot drops it.
    m_scanSlot.run(
        this,
        [git = m_git, root, worktreesRoot, projectID, active] {
            ScanResult result;
            const auto entries = git.listWorktrees(root);
            // If listing fails, the result is an empty list marked failed; applying it clears
            // every row and shows the failure box.
            if (!entries) {
                result.failed = true;
                return result;
            }
            for (const OrphanWorktree &w :
                 OrphanWorktreeFinder::find(*entries, worktreesRoot, projectID, active))
                result.rows.push_back({w, git.worktreeIsDirty(w.path)});
            return result;
        },
        [this](ScanResult result) {
            m_rows = std::move(result.rows);
            m_scanFailed = result.failed;
            // The branch selection is pruned to paths that still appear in the new result, so a
            // vanished worktree's opt-in is not carried over.
            QSet<QString> kept;
            for (const Row &r : m_rows)
                if (m_branchDeleteSelection.contains(r.worktree.path))
                    kept.insert(r.worktree.path);
            m_branchDeleteSelection = kept;
            m_scanning = false;
            refreshChrome();
            syncRows();
            Q_EMIT scanFinished();
        });
}

void OrphanWorktreeSection::setBranchDeletion(const QString &path, bool on) {
    if (on)
        m_branchDeleteSelection.insert(path);
    else
        m_branchDeleteSelection.remove(path);
}

void OrphanWorktreeSection::setBusy(bool busy) {
    m_busy = busy;
    refreshChrome();
    refreshRowStates();
}

void OrphanWorktreeSection::deleteOrphan(QString path) {
    const auto it =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &r) { return r.worktree.path == path; });
    // Unknown paths, locked worktrees, and requests made while a scan or a removal is running are
    // ignored.
    if (it == m_rows.end() || m_busy || m_scanning || it->worktree.isLocked)
        return;
    const Row row = *it;
    m_error.reset();
    const bool optedIn = m_branchDeleteSelection.contains(path);
    // Removal is forced whenever the worktree is not known to be clean, so a dirty or unknown
    // worktree always triggers the question first.
    const bool force = row.isDirty != false;
    if (force && !m_prompts->confirmForceRemove(window(), path)) {
        refreshChrome();
        // With attempted set to false, removalDone picks Effect::none, which only emits
        // deletionFinished and does not rescan.
        removalDone(row, optedIn, false, false); // kept
        return;
    }
    // Busy disables every remove button until the background removal reports back.
    setBusy(true);
    runInBackground(
        this,
        [git = m_git, root = m_projectRootPath, path, force] {
            return force ? git.forceRemoveWorktree(root, path) : git.removeWorktree(root, path);
        },
        [this, row, optedIn](bool removed) {
            setBusy(false);
            removalDone(row, optedIn, removed, true);
        });
}

void OrphanWorktreeSection::removalDone(const Row &row, bool optedIn, bool removed, bool attempted) {
    // The effect depends on the attempt's outcome. A declined attempt gives none, and a failed
    // removal gives reportFailure. A removal the user opted into on a worktree with a non-empty
    // branch, such as "feature", gives deleteBranch. Any other removal gives rescan.
    Effect effect = Effect::none;
    if (!attempted)
        effect = Effect::none;
    else if (!removed)
        effect = Effect::reportFailure;
    else if (optedIn && row.worktree.branch && !row.worktree.branch->isEmpty())
        effect = Effect::deleteBranch;
    else
        effect = Effect::rescan;
    switch (effect) {
    case Effect::none:
        Q_EMIT deletionFinished();
        break;
    case Effect::reportFailure:
        qCCritical(lcOrphanWorktreeSection, "孤児 worktree の削除に失敗: %s",
                   qUtf8Printable(row.worktree.path));
        m_prompts->reportRemovalFailed(window(), row.worktree.path);
        Q_EMIT deletionFinished();
        break;
    case Effect::deleteBranch:
        // The branch path emits deletionFinished itself once its own steps are done.
        deleteBranch(*row.worktree.branch);
        break;
    case Effect::rescan:
        scheduleScan();
        Q_EMIT deletionFinished();
        break;
    }
}

void OrphanWorktreeSection::deleteBranch(const QString &branch) {
    setBusy(true);
    // GitService refuses a name that fails the branch rule without running git: that counts as a
    // failed attempt, so the user is asked and then sees the error.
    runInBackground(
        this, [git = m_git, root = m_projectRootPath, branch] { return git.deleteBranch(root, branch); },
        [this, branch](bool deleted) {
            setBusy(false);
            if (deleted) {
                scheduleScan();
                Q_EMIT deletionFinished();
                return;
            }
            // A branch that is not deleted normally leads to a question about forcing it;
            // declining still rescans and finishes.
            if (!m_prompts->confirmForceBranchDelete(window(), branch)) {
                scheduleScan();
                Q_EMIT deletionFinished();
                return;
            }
            setBusy(true);
            runInBackground(
                this,
                [git = m_git, root = m_projectRootPath, branch] {
                    return git.forceDeleteBranch(root, branch);
                },
                [this, branch](bool forced) {
                    setBusy(false);
                    if (!forced) {
                        // The error is set before scheduleScan so that the refreshChrome call
                        // inside it shows the message. The message stays until the next manual
                        // refresh or deletion.
                        m_error = L("ブランチ「%@」の削除に失敗しました。", branch);
                        qCCritical(lcOrphanWorktreeSection, "孤児ブランチの強制削除に失敗: %s",
                                   qUtf8Printable(branch));
                    }
                    scheduleScan();
                    Q_EMIT deletionFinished();
                });
        });
}

} // namespace Brindlewick
