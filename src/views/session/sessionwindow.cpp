/*
 * Shows one session in its own window, deleted on close. The constructor looks up the session: if
 * it is gone, it shows a notice and closes on the next event-loop turn. Otherwise
 * showSessionContent shows either a missing-folder view with a retry button or the terminal panes
 * inside a tab container, with a dimming veil over it. Closing goes through closeEvent, which asks
 * first while a terminal runs; the first button of that question, or of the exit alert, posts
 * closeThisWindow, which marks the close as confirmed. closeSession then runs once and either
 * stops the process or hands the session to the teardown.
 */
#include "views/session/sessionwindow.h"

#include "base/localization.h"
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/common/questionbox.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/files/filescontainer.h"
#include "views/session/dimmingveil.h"
#include "views/terminal/terminalpanesview.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace Brindlewick {

// The place is the project's display name or, without a project, the last folder name: a working
// directory of /home/u/repo with title Fix gives "repo - Fix".
QString SessionWindow::headerTitle(const Session &session) {
    const QString place =
        session.project() ? session.project()->displayName() : QDir(session.workingDirectory()).dirName();
    return place + QStringLiteral(" - ") + session.title();
}

SessionWindow::SessionWindow(const QUuid &sessionID, const QString &initialInput, ModelContext &context,
                             AppModel &appModel, SessionProcessManager &processes, Teardown teardown,
                             TerminatingCheck isTerminating, QWidget *parent)
    : QMainWindow(parent)
    , m_sessionID(sessionID)
    , m_initialInput(initialInput)
    , m_context(context)
    , m_appModel(appModel)
    , m_processes(processes)
    , m_teardown(std::move(teardown))
    , m_isTerminating(std::move(isTerminating)) {
    setObjectName(QStringLiteral("session"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("bwSessionID", uuidText(sessionID));
    setMinimumSize(600, 400);
    resize(960, 620);
    setWindowTitle(L("セッション"));

    // A missing session gets only the notice: no title update, no connections and no panes, so
    // closeSession later returns early.
    Session *session = context.find<Session>(sessionID);
    if (!session) {
        auto *missing = new QLabel(L("セッションが見つかりません"), this);
        missing->setObjectName(QStringLiteral("sessionMissing"));
        missing->setAlignment(Qt::AlignCenter);
        setCentralWidget(missing);
        // Deferred so the close happens after the constructor has returned to its caller.
        QTimer::singleShot(0, this, &SessionWindow::closeThisWindow);
        return;
    }
    updateTitle();
    // Any model change triggers sessionChanged, which closes this window once the record is gone
    // and otherwise refreshes the title.
    connect(&context, &ModelContext::changed, this, &SessionWindow::sessionChanged);
    // The manager reports self-exited sessions for all windows, so each window checks for its own
    // ID before alerting.
    connect(&m_processes, &SessionProcessManager::selfExitedSessionsChanged, this, [this] {
        if (m_processes.selfExitedSessions().contains(m_sessionID))
            showExitAlert();
    });
    showSessionContent();
}

bool SessionWindow::workingDirectoryIsMissing() const {
    // A running terminal keeps its folder even when it was moved meanwhile.
    if (m_processes.hasTerminal(m_sessionID))
        return false;
    // A session record that no longer exists counts as not missing, so this returns false for it.
    const Session *session = m_context.find<Session>(m_sessionID);
    return session && !QFileInfo(session->workingDirectory()).isDir();
}

void SessionWindow::showSessionContent() {
    const Session *session = m_context.find<Session>(m_sessionID);
    if (!session)
        return;
    if (workingDirectoryIsMissing()) {
        // Starting claude there would only print a shell error and end; say what is wrong instead,
        // and keep the record so the session can be resumed once the folder is back.
        setCentralWidget(missingFolderView(session->workingDirectory()));
        return;
    }
    // std::exchange hands the initial input to the panes and leaves m_initialInput empty, so it is
    // typed at most once.
    m_panes = new TerminalPanesView(m_processes, m_sessionID, std::exchange(m_initialInput, {}), this);
    setCentralWidget(tabContainer());
    if (!m_veil)
        m_veil = new DimmingVeil(this);
    m_veil->cover(centralWidget());
    connect(&m_processes, &SessionProcessManager::exitedAuxPanesChanged, m_panes,
            &TerminalPanesView::removeExitedShellPanes);
    // Colours and dimming follow the preferences at once, in every open window.
    connect(&m_processes, &SessionProcessManager::appearanceChanged, m_panes, [this] {
        updatePaneBackground();
        updateDimming();
    });
    updatePaneBackground();
    // Deferred so focus goes to the terminal once the new central widget is shown.
    QTimer::singleShot(0, m_panes, &TerminalPanesView::focusMainTerminal);
    // After a retry the window is already active: no activation change will report it.
    if (isActiveWindow())
        m_appModel.setFrontmostSessionID(m_sessionID);
    updateDimming();
}

QWidget *SessionWindow::tabContainer() {
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("sessionTabContainer"));
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new SessionHeaderRow(container);
    layout->addWidget(m_header);
    auto *divider = new QFrame(container);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);
    // Both tabs stay in place and only one is visible, so switching never restarts a terminal.
    m_tabs = new QStackedWidget(container);
    // Only the terminal panes are added now; the files tab joins the stack when it is first
    // selected.
    m_tabs->addWidget(m_panes);
    layout->addWidget(m_tabs, 1);
    connect(m_header, &SessionHeaderRow::selectedTabChanged, this, &SessionWindow::selectTab);
    // A trailing widget given before the row existed was hidden and is placed here; the QPointer
    // skips it if it was destroyed meanwhile.
    if (m_headerTrailing)
        m_header->addTrailingWidget(m_headerTrailing);
    return container;
}

void SessionWindow::setHeaderTrailingWidget(QWidget *widget) {
    // The widget is kept so that a header row made later, after a missing folder returns, can
    // still receive it.
    m_headerTrailing = widget;
    if (m_header)
        m_header->addTrailingWidget(widget);
    else
        widget->hide(); // until the header row is made
}

SessionTab SessionWindow::selectedTab() const {
    // Before a header row exists, the terminal tab is reported.
    return m_header ? m_header->selectedTab() : SessionTab::terminal;
}

void SessionWindow::selectTab(SessionTab tab) {
    // Without a tab stack (missing folder or missing session) there is nothing to switch.
    if (!m_tabs)
        return;
    // When the call comes from the header's own signal, the header already holds this tab and
    // returns early, so the two do not call each other in a loop.
    m_header->setSelectedTab(tab);
    if (tab == SessionTab::files) {
        if (!m_files) {
            const Session *session = m_context.find<Session>(m_sessionID);
            // The files container starts in the working directory, or with an empty path if the
            // session record has gone meanwhile.
            m_files = new FilesContainer(session ? session->workingDirectory() : QString(), m_tabs);
            m_tabs->addWidget(m_files);
        }
        m_tabs->setCurrentWidget(m_files);
        return;
    }
    m_tabs->setCurrentWidget(m_panes);
    // Back on the terminal, typing goes on where it was, once the stack has shown it.
    QTimer::singleShot(0, m_panes, &TerminalPanesView::focusMainTerminal);
}

QWidget *SessionWindow::missingFolderView(const QString &path) {
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("workingDirectoryMissing"));
    auto *outer = new QVBoxLayout(view);
    // Stretch factors 1 above and 2 below place the column about a third of the way down.
    outer->addStretch(1);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    outer->addLayout(column);
    outer->addStretch(2);

    auto *icon = new QLabel(view);
    showSymbol(icon, QStringLiteral("folder"), 48, [](const QPalette &p) { return secondaryTextColor(p); });
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);

    auto *heading = new QLabel(L("作業フォルダが見つかりません"), view);
    QFont headingFont = heading->font();
    // The heading is 1.3 times the label's size: 10 points become 13.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);

    auto *pathLabel = new QLabel(path, view);
    pathLabel->setObjectName(QStringLiteral("missingWorkingDirectory"));
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pathLabel->setTextFormat(Qt::PlainText);
    pathLabel->setAlignment(Qt::AlignCenter);
    pathLabel->setWordWrap(true);
    column->addWidget(pathLabel);

    QLabel *explanation = secondaryLabel(view);
    // clang-format off
    explanation->setText(L("フォルダが移動または削除されたため、claude を起動できません。フォルダを元の場所に戻して「再試行」を押してください。セッション（カード）は残っています。"));
    // clang-format on
    explanation->setAlignment(Qt::AlignCenter);
    // A centred, wrapping label gets neither width nor height from the layout: fix both.
    explanation->setFixedWidth(460);
    explanation->setMinimumHeight(explanation->heightForWidth(460));
    column->addWidget(explanation, 0, Qt::AlignHCenter);

    auto *retry = new QPushButton(L("再試行"), view);
    retry->setObjectName(QStringLiteral("retryWorkingDirectory"));
    connect(retry, &QPushButton::clicked, this, [this] {
        // Later: replacing the view now would delete this button inside its own signal.
        if (!workingDirectoryIsMissing())
            QTimer::singleShot(0, this, &SessionWindow::showSessionContent);
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return view;
}

SessionWindow::~SessionWindow() = default;

bool SessionWindow::isDimmed() const {
    return m_veil && m_veil->isDimmed();
}

void SessionWindow::updatePaneBackground() {
    if (!m_panes)
        return;
    // The background is packed as 0xRRGGBB: 0x1E1E1E gives red, green and blue of 30 each.
    const quint32 rgb = m_processes.appearance().background;
    m_panes->setTerminalBackground(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

void SessionWindow::sessionChanged(const ChangeSet &) {
    // After closeSession has run, model changes are ignored, so a teardown that deletes the record
    // does not start a second close.
    if (m_closed)
        return;
    if (!m_context.find<Session>(m_sessionID)) {
        // Deleted elsewhere (the board): nothing is left to confirm.
        closeThisWindow();
        return;
    }
    updateTitle();
}

void SessionWindow::updateTitle() {
    if (const Session *session = m_context.find<Session>(m_sessionID))
        setWindowTitle(headerTitle(*session));
}

void SessionWindow::updateDimming() {
    if (!m_veil)
        return;
    // Dimmed only with terminal panes shown, the window inactive and the dim-unfocused preference
    // on.
    m_veil->setDimmed(m_panes && !isActiveWindow() && m_processes.appearance().dimUnfocused);
}

void SessionWindow::changeEvent(QEvent *event) {
    // The missing-folder view sets its texts once when built, so a language change rebuilds it,
    // but only while that view is still the content.
    if (event->type() == QEvent::LanguageChange && !m_panes && !m_closed) {
        const Session *session = m_context.find<Session>(m_sessionID);
        if (session && findChild<QWidget *>(QStringLiteral("workingDirectoryMissing")))
            setCentralWidget(missingFolderView(session->workingDirectory()));
    }
    // Frontmost is reported only once the panes exist, matching the report made at the end of
    // showSessionContent.
    if (event->type() == QEvent::ActivationChange && m_panes && !m_closed) {
        if (isActiveWindow())
            m_appModel.setFrontmostSessionID(m_sessionID);
        else
            m_appModel.clearFrontmost(m_sessionID);
        updateDimming();
    }
    QMainWindow::changeEvent(event);
}

void SessionWindow::splitFocusedPane(bool right) {
    if (m_panes)
        m_panes->splitFocusedPane(right ? TerminalPaneNode::Axis::horizontal
                                        : TerminalPaneNode::Axis::vertical);
}

void SessionWindow::closeThisWindow() {
    // The flag makes closeEvent skip the confirmation question.
    m_closeConfirmed = true;
    close();
}

void SessionWindow::closeEvent(QCloseEvent *event) {
    // The question is asked only while a terminal runs, the close is not confirmed and the
    // application is not quitting; ignoring the event keeps the window open, and a second close
    // while the question is open does nothing more.
    if (!m_closed && !m_closeConfirmed && !isTerminating() && m_processes.hasTerminal(m_sessionID)) {
        event->ignore();
        if (m_closeConfirmation)
            return;
        m_closeConfirmation = openClosingQuestion(
            {.icon = QMessageBox::Warning,
             .title = L("このセッションを終了しますか。"),
             .text = L("このセッションを終了しますか。"),
             .informativeText =
                 L("ウィンドウを閉じると claude プロセスが終了し、このセッション（カード）が削除されます。"),
             .buttons = {{LFor("ending a session", "終了する"), QMessageBox::AcceptRole},
                         {L("キャンセル"), QMessageBox::RejectRole}},
             .defaultButton = 0,
             .escapeButton = 1,
             .objectName = QStringLiteral("closeSessionConfirmation"),
             .modality = Qt::WindowModal});
        return;
    }
    event->accept();
    // The session is ended before the base class handles the event.
    closeSession();
    QMainWindow::closeEvent(event);
}

void SessionWindow::closeSession() {
    if (m_closed)
        return;
    // Set first so that a repeated close, or model changes caused by the teardown, return early.
    m_closed = true;
    m_appModel.clearFrontmost(m_sessionID);
    // An exit alert that is still open is closed along with the window.
    if (m_exitAlert)
        m_exitAlert->close();
    if (!m_panes)
        return; // never showed a session
    // When quitting, only the process stops; otherwise the teardown wins if given, with plain
    // termination as the fallback.
    if (isTerminating()) {
        // Quitting keeps the record, so the next launch can resume the session.
        m_processes.terminate(m_sessionID);
    } else if (m_teardown) {
        m_teardown(m_sessionID);
    } else {
        m_processes.terminate(m_sessionID);
    }
}

void SessionWindow::showExitAlert() {
    // Once for each claude terminal that ends in this window, whatever happened to the layout since.
    QWidget *terminal = m_panes ? m_panes->mainTerminal() : nullptr;
    // The alert is skipped after closing, without a main terminal, while it still runs, or when
    // this same terminal was already reported; the QPointer clears if that terminal is destroyed.
    if (m_closed || !terminal || !m_panes->mainTerminalEnded() || m_alertedTerminal == terminal)
        return;
    m_alertedTerminal = terminal;
    m_exitAlert = openClosingQuestion(
        {.icon = QMessageBox::Information,
         .title = L("セッションが終了しました"),
         .text = L("セッションが終了しました"),
         .informativeText = L(
             "claude が終了しました。表示内容はそのまま確認できます。セッションを終了（カードを削除）するには、このウィンドウを閉じてください。"),
         .buttons = {{L("ウィンドウを閉じる"), QMessageBox::AcceptRole},
                     {L("このまま確認"), QMessageBox::RejectRole}},
         .defaultButton = 0,
         .escapeButton = 1,
         .objectName = QStringLiteral("sessionEndedAlert"),
         .modality = Qt::WindowModal});
}

QMessageBox *SessionWindow::openClosingQuestion(const QuestionBoxContent &content) {
    QMessageBox *box = QuestionBox::build(content, this);
    // Deleting on close lets the QPointer members holding the box become null once it is gone.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The first button closes the window, once the box is gone.
    connect(box, &QMessageBox::finished, this, [this, box] {
        // Only button 0 closes the window, and only on a later turn, after the box's own signal
        // has finished.
        if (QuestionBox::chosen(*box) == 0)
            QTimer::singleShot(0, this, &SessionWindow::closeThisWindow);
    });
    box->open();
    return box;
}

} // namespace Brindlewick
