/*
 * Shows a project's session launcher on the dashboard: a start button with skip-permissions,
 * worktree and Remote Control options plus an optional first prompt, and below it the project's
 * sessions as clickable rows. start() hands the chosen options to SessionStarter and, on success,
 * emits openSessionRequested through opened() with the sanitized prompt. m_isGitRepo is unknown
 * while checkRepository() runs, which happens on every show and whenever the project's root path
 * changes. That value gates the worktree option and the "not a repository" note. Model changes
 * touching sessions or the project rebuild the row list from scratch.
 */
#include "views/dashboard/sessionlaunchersection.h"

#include "base/localization.h"
#include "base/textsanitizing.h"
#include "models/project.h"
#include "models/session.h"
#include "persistence/modelcontext.h"
#include "services/sessions/sessionlifecycle.h"
#include "services/sessions/sessionstarter.h"
#include "services/settings/preferences.h"
#include "views/board/columnstyle.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Brindlewick {

namespace {

// Preference that seeds the Remote Control checkbox; the section only reads it.
const QString remoteControlKey = QStringLiteral("session.launch.remoteControl");

} // namespace

SessionLauncherSection::SessionLauncherSection(const QUuid &projectID, ModelContext &context,
                                               const GitService &git, const SessionStarter &starter,
                                               SessionLifecycle &lifecycle, QWidget *parent)
    : QWidget(parent)
    , m_projectID(projectID)
    , m_context(context)
    , m_git(git)
    , m_starter(starter)
    , m_lifecycle(lifecycle) {
    setObjectName(QStringLiteral("sessionLauncher"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *top = new QHBoxLayout;
    m_heading = new QLabel(this);
    QFont hf = m_heading->font();
    hf.setBold(true);
    m_heading->setFont(hf);
    top->addWidget(m_heading, 1);
    m_startButton = new QPushButton(this);
    m_startButton->setObjectName(QStringLiteral("startSession"));
    m_startButton->setDefault(true);
    top->addWidget(m_startButton);
    column->addLayout(top);

    auto *options = new QHBoxLayout;
    options->addStretch();
    m_skip = new QCheckBox(this);
    m_skip->setObjectName(QStringLiteral("skipPermissions"));
    m_worktree = new QCheckBox(this);
    m_worktree->setObjectName(QStringLiteral("useWorktree"));
    m_remote = new QCheckBox(this);
    m_remote->setObjectName(QStringLiteral("remoteControl"));
    // Unset preference means the box starts unchecked.
    m_remote->setChecked(Preferences::boolValue(remoteControlKey, false));
    options->addWidget(m_skip);
    options->addWidget(m_worktree);
    options->addWidget(m_remote);
    column->addLayout(options);

    m_prompt = new QLineEdit(this);
    m_prompt->setObjectName(QStringLiteral("firstPrompt"));
    column->addWidget(m_prompt);
    m_notRepoNote = secondaryLabel(this, 0.85);
    m_notRepoNote->setObjectName(QStringLiteral("notGitRepoNote"));
    column->addWidget(m_notRepoNote);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("startError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    m_list = new QVBoxLayout;
    m_list->setSpacing(2);
    column->addLayout(m_list);

    connect(m_startButton, &QPushButton::clicked, this, &SessionLauncherSection::start);
    // Any option change clears a visible start error, except while m_syncing marks a programmatic
    // uncheck from checkRepository().
    for (QCheckBox *box : {m_skip, m_worktree, m_remote}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_syncing)
                setStartError(std::nullopt);
        });
    }
    // The dashboard's own choice; the preference stays as it is.
    connect(m_remote, &QCheckBox::toggled, this, [this](bool on) { m_remoteControlOverride = on; });
    // bwCheckedRoot holds the root last sent to checkRepository(), so a project change re-checks
    // only when the root path differs, not on every edit.
    connect(&m_context, &ModelContext::changed, this, [this](const ChangeSet &cs) {
        if (cs.touches(EntityKind::Session) || cs.touches(m_projectID))
            rebuildSessionList();
        if (cs.touches(m_projectID)) {
            const Project *p = m_context.find<Project>(m_projectID);
            if (p && p->rootPath() != property("bwCheckedRoot").toString())
                checkRepository();
        }
    });
    retranslate();
    renderState();
    rebuildSessionList();
}

// The start button text and the session rows' fallback and empty-list texts are translated, so all
// three steps rerun.
void SessionLauncherSection::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        renderState();
        rebuildSessionList();
    }
    QWidget::changeEvent(event);
}

// Re-checking on each show notices a folder that became, or stopped being, a repository while
// hidden.
void SessionLauncherSection::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    checkRepository();
}

void SessionLauncherSection::retranslate() {
    m_heading->setText(L("セッション"));
    m_skip->setText(L("権限確認をスキップ"));
    m_skip->setToolTip(L(
        "ON にすると `claude --dangerously-skip-permissions` で起動し、ツール実行の権限確認をすべてスキップします。確認なしでファイル変更やコマンド実行が走るため、信頼できる作業のみで使ってください（危険）。"));
    m_skip->setAccessibleDescription(L(
        "claude を権限確認なし（--dangerously-skip-permissions）で起動します。確認なしでツールが実行される危険な設定です。"));
    m_worktree->setText(L("独立 worktree で作成"));
    m_worktree->setToolTip(L(
        "ON にすると専用の git worktree（別ブランチ）を作り、そこで claude を起動します。同じリポジトリの並行セッションがファイル衝突しません。"));
    m_worktree->setAccessibleDescription(L(
        "専用の git worktree（別ブランチ）を作成して claude を起動します。並行セッションのファイル衝突を防ぎます。"));
    m_remote->setText(L("Remote Control を有効にする"));
    m_remote->setToolTip(L(
        "ON にすると `claude --remote-control` で起動し、同じセッションを claude.ai・Claude のスマートフォンアプリ・Claude Desktop から続けられます。claude はこのコンピュータ上で動き続けるため、スリープやシャットダウンでセッションは止まります。Pro や Max などのサブスクリプションで claude.ai にログインしている必要があります。既定値は設定の「ターミナル」で変更できます。"));
    m_remote->setAccessibleDescription(L(
        "Remote Control を有効にして（--remote-control）claude を起動します。同じセッションを claude.ai やスマートフォンアプリから操作できます。"));
    m_prompt->setPlaceholderText(L("最初の指示（任意）"));
    // The placeholder is the field's only label, so it is also what a screen reader announces.
    m_prompt->setAccessibleName(L("最初の指示（任意）"));
    m_prompt->setToolTip(
        L("起動後、端末の入力欄にこのテキストを挿入します（送信は手動）。空なら何もしません。"));
    m_prompt->setAccessibleDescription(L("起動後に端末の入力欄へ挿入します。送信は手動です。"));
    // The note depends on m_gitMissing from the last check; before any check it reads as the
    // not-a-repository text.
    m_notRepoNote->setText(
        m_gitMissing ? GitService::unavailableDescription()
                     : L("このプロジェクトは git リポジトリではないため、worktree は利用できません。"));
}

// Derives every control's state from m_isStarting, m_isGitRepo and m_startError. m_isGitRepo !=
// false holds while the check is pending, so the worktree box stays usable then and is disabled
// only once the folder is known not to be a repository; the note likewise shows only on a known
// "no".
void SessionLauncherSection::renderState() {
    m_startButton->setEnabled(!m_isStarting);
    m_startButton->setText(m_isStarting ? L("作成中…") : L("セッションを開始"));
    m_startButton->setIcon(m_isStarting ? QIcon() : symbolIcon(QStringLiteral("play.circle.fill")));
    m_skip->setEnabled(!m_isStarting);
    m_remote->setEnabled(!m_isStarting);
    m_worktree->setEnabled(!m_isStarting && m_isGitRepo != false);
    m_prompt->setEnabled(!m_isStarting);
    m_notRepoNote->setVisible(m_isGitRepo == false);
    m_error->setVisible(m_startError.has_value());
    if (m_startError)
        m_error->setText(*m_startError);
}

void SessionLauncherSection::setStartError(const std::optional<QString> &message) {
    m_startError = message;
    renderState();
}

// Resetting first returns to the unknown state, so the note hides during the check; with no
// project it stays unknown.
void SessionLauncherSection::checkRepository() {
    m_isGitRepo.reset();
    renderState();
    const Project *project = m_context.find<Project>(m_projectID);
    if (!project)
        return;
    setProperty("bwCheckedRoot", project->rootPath());
    // The first function computes the answer from copies of the git service and root; the second
    // applies it to the widgets.
    m_repoCheck.run(
        this,
        [git = m_git, root = project->rootPath()] {
            // Without git the note says so instead of calling the folder no repository.
            const bool isRepo = git.repositoryRoot(root).has_value();
            // The pair is (is repository, git missing). A repository gives (true, false), a plain
            // folder with git installed (false, false), and any non-repository without git (false,
            // true).
            return std::make_pair(isRepo, !isRepo && !GitService::isAvailable());
        },
        [this](std::pair<bool, bool> answer) {
            const bool isRepo = answer.first;
            m_gitMissing = answer.second;
            m_notRepoNote->setText(
                m_gitMissing
                    ? GitService::unavailableDescription()
                    : L("このプロジェクトは git リポジトリではないため、worktree は利用できません。"));
            m_isGitRepo = isRepo;
            // A non-repository cannot host a worktree, so a checked box is cleared; m_syncing
            // keeps that toggle from wiping a start error.
            if (!isRepo) {
                m_syncing = true;
                m_worktree->setChecked(false);
                m_syncing = false;
            }
            renderState();
        });
}

// Clearing the field means the next session starts without the previous prompt.
void SessionLauncherSection::opened(const QUuid &sessionID, const QString &initialInput) {
    Q_EMIT openSessionRequested(sessionID, initialInput);
    m_prompt->clear();
}

// m_isStarting blocks a second start until the callback releases it; a missing project returns
// without changing anything.
void SessionLauncherSection::start() {
    if (m_isStarting || !m_context.find<Project>(m_projectID))
        return;
    m_isStarting = true;
    m_startError.reset();
    renderState();
    // The prompt is forced onto one line before it reaches the terminal input.
    const QString input = SlashInsertion::sanitizedSingleLine(m_prompt->text());
    // A known non-repository overrides the checkbox, for example a box checked before the check
    // answered "no" still starts a plain session; while unknown, the box is trusted.
    const bool inWorktree = m_worktree->isChecked() && m_isGitRepo != false;
    m_starter.start({m_projectID, inWorktree, {m_skip->isChecked(), m_remote->isChecked()}}, this,
                    [this, input, inWorktree](const SessionStarter::Started &started) {
                        // Failure is stored directly and shown by the renderState() that follows.
                        if (started)
                            opened(started.value(), input);
                        else
                            m_startError = started.error().description();
                        // Worktree starts release the lock as soon as the callback runs; other
                        // starts keep the controls disabled for 800 ms more.
                        if (inWorktree) {
                            m_isStarting = false;
                            renderState();
                            Q_EMIT startFinished();
                            return;
                        }
                        renderState();
                        Q_EMIT startFinished();
                        // A short lock against a double click starting two sessions.
                        QTimer::singleShot(800, this, [this] {
                            m_isStarting = false;
                            renderState();
                        });
                    });
}

// Every row is removed and rebuilt. deleteLater defers deletion to the event loop, so a row is not
// destroyed while its own click or menu handler is still on the stack should that handler lead
// back here.
void SessionLauncherSection::rebuildSessionList() {
    while (QLayoutItem *item = m_list->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const Project *project = m_context.find<Project>(m_projectID);
    // Without a project the list is empty and the placeholder text is shown.
    std::vector<Session *> sessions = project ? m_context.sessionsOf(project) : std::vector<Session *>{};
    // Orders by sortOrder, then by creation time; stable sorting keeps sessionsOf() order for
    // exact ties. For instance orders 1, 0, 0 with the two zeros created at 10:00 and 09:00 list
    // as the 09:00 zero, the 10:00 zero, then the 1.
    std::stable_sort(sessions.begin(), sessions.end(), [](const Session *a, const Session *b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->createdAt() < b->createdAt();
    });
    if (sessions.empty()) {
        auto *empty = secondaryLabel(this, 0.95);
        empty->setObjectName(QStringLiteral("noSessions"));
        empty->setText(L("セッションがありません。「セッションを開始」で claude を起動します。"));
        m_list->addWidget(empty);
        return;
    }
    for (const Session *s : sessions) {
        auto *row = new QPushButton(this);
        row->setObjectName(QStringLiteral("sessionRow"));
        row->setFlat(true);
        row->setIcon(symbolIcon(QStringLiteral("terminal")));
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        // Stores the session ID on the row itself, which the shown code never reads back.
        row->setProperty("bwSessionID", s->id());
        // The row shows the title (or a generic label), then the last prompt and the last response
        // on their own lines after a quote mark. Each is whitespace-collapsed and elided to 480
        // pixels; a session with neither shows its column subtitle instead.
        QString text = s->title().isEmpty() ? L("セッション") : s->title();
        const QString prompt = s->lastPrompt().value_or(QString());
        const QString response = s->lastResponse().value_or(QString());
        if (!prompt.isEmpty() || !response.isEmpty()) {
            if (!prompt.isEmpty())
                text +=
                    QLatin1Char('\n') + fontMetrics().elidedText(prompt.simplified(), Qt::ElideRight, 480);
            if (!response.isEmpty())
                text += QStringLiteral("\n\u275D ") +
                        fontMetrics().elidedText(response.simplified(), Qt::ElideRight, 480);
        } else {
            text += QLatin1Char('\n') + ColumnStyle::subtitle(s->column());
        }
        row->setText(text);
        const QUuid id = s->id();
        // Opening from the list passes no input, so nothing is inserted into the terminal.
        connect(row, &QPushButton::clicked, this, [this, id] { Q_EMIT openSessionRequested(id, QString()); });
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is parented to the row and runs modally; its only action tears the session down
        // through SessionLifecycle.
        connect(row, &QWidget::customContextMenuRequested, this, [this, row, id](const QPoint &pos) {
            QMenu menu(row);
            menu.addAction(symbolIcon(QStringLiteral("xmark.circle")), L("セッションを閉じる"), this,
                           [this, id] { m_lifecycle.teardown(id); });
            menu.exec(row->mapToGlobal(pos));
        });
        m_list->addWidget(row);
    }
}

} // namespace Brindlewick
