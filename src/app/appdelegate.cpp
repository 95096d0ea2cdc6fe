#include "app/appdelegate.h"

#include "app/appservices.h"
#include "app/widgetdump.h"
#include "base/appidentity.h"
#include "base/backgroundtask.h"
#include "base/localization.h"
#include "base/logging.h"
#include "base/textsanitizing.h"
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "platform/livecardnotifier.h"
#include "platform/updatechecker.h"
#include "services/appstate/appmodel.h"
#include "services/board/attentionqueue.h"
#include "services/hooks/hookeventrouter.h"
#include "services/projects/projectcontroller.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/sessions/terminaltheme.h"
#include "services/settings/preferences.h"
#include "services/text/localizationmanager.h"
#include "views/common/questionbox.h"
#include "views/common/windowplacement.h"
#include "views/dashboard/projectdashboardview.h"
#include "views/hooks/hooksettingsview.h"
#include "views/hooks/hooksetupsheet.h"
#include "views/main/aboutwindow.h"
#include "views/main/appactions.h"
#include "views/main/appearancefollower.h"
#include "views/main/mainwindow.h"
#include "views/main/windowactivation.h"
#include "views/prompts/promptgeneratorwindow.h"
#include "views/prompts/promptwandbutton.h"
#include "views/quickopen/projectquickopenwindow.h"
#include "views/session/sessionwindow.h"
#include "views/settings/fontsettings.h"
#include "views/settings/fontsettingspage.h"
#include "views/settings/preferenceswindow.h"
#include "views/settings/promptgeneratorsettingspage.h"
#include "views/settings/terminalsettingsview.h"
#include "views/settings/updatecheckdialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace Brindlewick {

namespace {

// The main or session window a dialog (a question, the preferences, a sheet) belongs to.
QWidget *owningWindow(QWidget *window) {
    while (window && !qobject_cast<QMainWindow *>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

RememberedWindow rememberedWindow(const QWidget &w) {
    if (!w.isMaximized())
        return {w.frameGeometry(), w.geometry(), false};
    // A maximised window comes back maximised; its normal place is what it returns to afterwards.
    const QRect outer = w.frameGeometry(), inner = w.geometry();
    const QMargins decoration(inner.left() - outer.left(), inner.top() - outer.top(),
                              outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Maximised by the window manager rather than by the application, Qt may not know the normal
    // place; the window then keeps its maximised rectangle to return to.
    const QRect normal =
        w.normalGeometry().isValid() && !w.normalGeometry().isEmpty() ? w.normalGeometry() : inner;
    return {normal.marginsAdded(decoration), normal, true};
}

// Places a window that is not shown yet: its frame where it was, moved onto a screen that exists now.
void applyPlacement(QWidget &w, const RememberedWindow &remembered) {
    QVector<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    const RememberedWindow placed = WindowStateStore::placedOnScreens(remembered, areas);
    w.resize(placed.client.size());
    // A top-level's position is that of its frame, so the window manager puts the frame there.
    w.move(placed.frame.topLeft());
    if (placed.maximized)
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
}

// A first start, with no remembered place: the default size, shrunk where the screen is smaller
// (its frame included), centred on the primary screen.
void placeOnFirstStart(QWidget &w) {
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const int titleBar = WindowPlacement::titleBarHeight(w);
    w.resize(w.size().boundedTo(available.size() - QSize(8, titleBar + 8)).expandedTo(w.minimumSize()));
    const QSize frame = w.size() + QSize(2, titleBar + 2);
    w.move(available.x() + std::max(0, (available.width() - frame.width()) / 2),
           available.y() + std::max(0, (available.height() - frame.height()) / 2));
}

} // namespace

bool AppDelegate::isTerminating() const {
    return m_services->isTerminating();
}
void AppDelegate::setTerminating(bool value) {
    m_services->setTerminating(value);
}

Result<std::unique_ptr<AppDelegate>> AppDelegate::create() {
    std::unique_ptr<AppDelegate> d(new AppDelegate);
    auto notifier = std::make_unique<LiveCardNotifier>(applicationIdentifier());
    d->m_notifier = notifier.get();
    d->m_appModel = std::make_unique<AppModel>(std::move(notifier));
    d->m_localization = std::make_unique<LocalizationManager>();
    auto container = ContainerFactory::make(false);
    if (!container)
        return container.error();
    d->m_container = std::move(*container);
    d->m_services = std::make_unique<AppServices>(d->m_container->mainContext(), *d->m_appModel);
    d->m_launchWindows = d->m_services->windowState().load();
    {
        // A session deleted since (or in another store) has nothing to reopen.
        auto &windows = d->m_launchWindows.sessionWindows;
        ModelContext &context = d->m_container->mainContext();
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                                     [&context](const RememberedSessionWindow &w) {
                                         return !context.find<Session>(w.sessionID);
                                     }),
                      windows.end());
    }
    d->m_actions = std::make_unique<AppActions>(d->m_services->processes());
    d->m_appearance = std::make_unique<AppearanceFollower>();
    connect(&d->m_services->desktopAppearance(), &DesktopAppearance::preferenceChanged, d->m_appearance.get(),
            &AppearanceFollower::follow);
    // Asked before the first window shows, so that the answer usually comes before the first paint.
    d->m_services->desktopAppearance().start();

    AppDelegate *self = d.get();
    connect(d->m_notifier, &LiveCardNotifier::activated, self, &AppDelegate::handleNotificationClick);
    connect(d->m_actions->showBoard, &QAction::triggered, self, [self] {
        self->appModel().setSelection(SidebarItem::board());
        self->showMainWindow();
    });
    connect(d->m_actions->nextAttention, &QAction::triggered, self, &AppDelegate::showNextAttention);
    connect(d->m_actions->preferences, &QAction::triggered, self, &AppDelegate::showPreferences);
    connect(d->m_actions->quickOpen, &QAction::triggered, self, &AppDelegate::showQuickOpen);
    UpdateChecker &updates = d->m_services->updateChecker();
    d->m_actions->followUpdateChecker(updates);
    connect(d->m_actions->checkForUpdates, &QAction::triggered, self, &AppDelegate::checkForUpdates);
    connect(&updates, &UpdateChecker::checkFinished, self, [self](const UpdateChecker::CheckResult &result) {
        if (self->m_updateDialog)
            self->m_updateDialog->showResult(result);
    });
    connect(d->m_actions->generatePrompt, &QAction::triggered, self, [self] { self->openPromptGenerator(); });
    connect(d->m_actions->quit, &QAction::triggered, self, [self] {
        if (self->requestQuit())
            QCoreApplication::quit();
    });
    connect(d->m_actions->about, &QAction::triggered, self, &AppDelegate::showAbout);
    return d;
}

AppDelegate::~AppDelegate() {
    // Without services the store could not be opened: nothing ran, and nothing is to be remembered.
    if (!m_services)
        return;
    willTerminate();
    m_quickOpen.reset();
    m_preferences.reset();
    delete m_about.data();
    m_mainWindow.reset();
    // A closed session window may still wait for its deferred deletion; it refers to the services,
    // which go before the application object would delete it.
    const auto windows = m_sessionWindows; // each deletion edits the map
    for (const QPointer<SessionWindow> &window : windows)
        delete window.data();
}

void AppDelegate::didFinishLaunching() {
    applyTerminalAppearance();
    auto started = m_services->hookServer().start([this](const HookEvent &event) {
        HookEventRouter::route(event, m_container->mainContext(), *m_appModel);
    });
    if (!started)
        qCCritical(lcApp, "Failed to start hook server: %s", qUtf8Printable(started.error().description));
    m_notifier->requestAuthorization();
    // The hook-setup offer runs when the main window is first shown (see eventFilter).
    reopenSessionWindows();
    // Cards left in working by the last run whose session did not start again: nothing works on them.
    m_services->workingRelease().releaseStranded();
}

void AppDelegate::showNextAttention() {
    ModelContext &context = m_container->mainContext();
    Session *next = AttentionQueue::next(context.fetch<Session>(), m_appModel->attentionQueueCurrent());
    if (!next) {
        m_appModel->setAttentionQueueCurrent(std::nullopt);
        QApplication::beep();
        return;
    }
    m_appModel->setAttentionQueueCurrent(next->id());
    openSessionWindow(next->id());
}

void AppDelegate::openMainWindowAtLaunch() {
    const bool sessionsFollow = !m_launchWindows.sessionWindows.isEmpty();
    if (sessionsFollow && (!m_launchWindows.mainWindowOpen || m_launchWindows.mainWindowActive)) {
        // Created now for the hook-setup offer and the menus; left hidden as it was, or shown after
        // the session windows so that the window manager puts it in front of them, as it was.
        ensureMainWindow();
        return;
    }
    showMainWindow();
}

void AppDelegate::reopenSessionWindows() {
    // Each window resumes its Claude Code session: the window starts claude with the stored id.
    const QVector<RememberedSessionWindow> windows = std::exchange(m_launchWindows.sessionWindows, {});
    for (const RememberedSessionWindow &w : windows) {
        if (m_container->mainContext().find<Session>(w.sessionID))
            openSessionWindow(w.sessionID, {}, w.window);
    }
    if (!windows.isEmpty() && m_launchWindows.mainWindowOpen && m_launchWindows.mainWindowActive)
        showMainWindow();
}

void AppDelegate::rememberWindows() const {
    WindowState state;
    if (m_mainWindow) {
        state.mainWindow = rememberedWindow(*m_mainWindow);
        state.mainWindowOpen = m_mainWindow->isVisible();
    }
    // The active window last, so that it is reopened last and ends up in front again.
    // The quit confirmation is the active window while it is answered: use the one in front before it.
    QWidget *active =
        m_frontWindowAtQuit ? m_frontWindowAtQuit.data() : owningWindow(QApplication::activeWindow());
    state.mainWindowActive = m_mainWindow && active == m_mainWindow.get();
    for (const QPointer<SessionWindow> &window : m_sessionWindows) {
        if (window && window->isVisible() && window != active)
            state.sessionWindows.push_back({window->sessionID(), rememberedWindow(*window)});
    }
    for (const QPointer<SessionWindow> &window : m_sessionWindows) {
        if (window && window->isVisible() && window == active)
            state.sessionWindows.push_back({window->sessionID(), rememberedWindow(*window)});
    }
    if (auto saved = m_services->windowState().save(state); !saved)
        qCWarning(lcApp, "could not remember the open windows: %s",
                  qUtf8Printable(saved.error().description));
}

void AppDelegate::applyTerminalAppearance() {
    SessionProcessManager &pm = m_services->processes();
    FontSettings::applyMonospaceToTerminals(pm);
    pm.applyTerminalColors(
        TerminalTheme::rgb(Preferences::value(QStringLiteral("terminal.color.foreground")).toString(),
                           0xFFFFFF),
        TerminalTheme::rgb(Preferences::value(QStringLiteral("terminal.color.background")).toString(),
                           0x1E1E1E));
    pm.applyTerminalPalette(
        TerminalTheme::preset(
            Preferences::value(QStringLiteral("terminal.theme.id"), QStringLiteral("default")).toString())
            .palette());
    pm.applyDimUnfocused(Preferences::boolValue(QStringLiteral("terminal.behavior.dimUnfocused"), true));
}

void AppDelegate::runHookSetupCheck() {
    if (Preferences::boolValue(QStringLiteral("hookSetupPromptSuppressed"), false))
        return;
    runInBackground(
        this, [installer = m_services->hookSettings()] { return installer.status(); },
        [this](HookSettingsInstaller::Status status) {
            if (status != HookSettingsInstaller::Status::noFile &&
                status != HookSettingsInstaller::Status::notInstalled)
                return;
            if (!m_mainWindow || isTerminating())
                return;
            if (!m_mainWindow->isVisible()) {
                // Hidden again meanwhile: the offer waits for the next showing.
                m_hookSetupChecked = false;
                return;
            }
            auto *sheet = new HookSetupSheet(m_services->hookSettings(), m_mainWindow.get());
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            sheet->open();
        });
}

bool AppDelegate::requestQuit() {
    if (isTerminating())
        return true;
    m_frontWindowAtQuit = owningWindow(QApplication::activeWindow());
    const int chosen = QuestionBox::ask(
        {.icon = QMessageBox::Warning,
         .title = L("Brindlewick を終了しますか。"),
         .text = L("Brindlewick を終了しますか。"),
         .informativeText = L("稼働中のすべてのセッション（claude プロセス）が終了します。"),
         .buttons = {{L("終了する"), QMessageBox::AcceptRole}, {L("キャンセル"), QMessageBox::RejectRole}},
         .defaultButton = 0,
         .escapeButton = 1,
         .objectName = QStringLiteral("quitConfirmation")},
        QApplication::activeWindow());
    if (chosen != 0) {
        m_frontWindowAtQuit.clear();
        return false;
    }
    setTerminating(true);
    return true;
}

void AppDelegate::willTerminate() {
    if (m_terminated)
        return;
    m_terminated = true;
    setTerminating(true);
    rememberWindows();
    // Windows closed while quitting only stop their processes; the records stay for a resume.
    const auto windows = m_sessionWindows;
    for (const QPointer<SessionWindow> &window : windows) {
        if (window)
            window->close();
    }
    // A running prompt generation is stopped with its window (its claude gets SIGTERM now).
    delete m_promptGenerator.data();
    SessionProcessManager &pm = m_services->processes();
    pm.terminateAll();
    // A child that ignores SIGTERM gets SIGKILL after 2 s; none outlives the application.
    if (!pm.waitForTerminations(SessionProcessManager::killDelayMs + 500))
        qCWarning(lcApp, "%d session processes still ending at exit", pm.pendingTerminationCount());
    m_services->hookServer().stop();
    if (m_mainWindow)
        m_mainWindow->allowClose();
}

MainWindow &AppDelegate::showMainWindow() {
    WindowActivation::bringToFront(&ensureMainWindow());
    return *m_mainWindow;
}

MainWindow &AppDelegate::ensureMainWindow() {
    if (!m_mainWindow) {
        m_mainWindow = std::make_unique<MainWindow>(m_container->mainContext(), *m_appModel,
                                                    m_services->mainWindowServices());
        m_actions->installMenuBar(m_mainWindow.get());
        m_mainWindow->installEventFilter(this);
        if (m_launchWindows.mainWindow)
            applyPlacement(*m_mainWindow, *m_launchWindows.mainWindow);
        else
            placeOnFirstStart(*m_mainWindow);
        connect(m_mainWindow.get(), &MainWindow::openSessionRequested, this,
                [this](const QUuid &id, const QString &input) { openSessionWindow(id, input); });
        connect(m_mainWindow.get(), &MainWindow::hooksPageRequested, this, [this] {
            showPreferences();
            if (auto *hooks = m_preferences->findChild<HookSettingsView *>())
                m_preferences->showPage(hooks);
        });
        connect(m_mainWindow.get(), &MainWindow::closeRequested, this, [this] {
            // With other windows open the main window only hides; closing the last one is a quit.
            if (otherWindowOpen(m_mainWindow.get())) {
                m_mainWindow->hide();
            } else if (requestQuit()) {
                QCoreApplication::quit();
            }
        });
    }
    return *m_mainWindow;
}

void AppDelegate::showPreferences() {
    if (!m_preferences) {
        m_preferences = std::make_unique<PreferencesWindow>(*m_localization);
        m_preferences->addPage(new FontSettingsPage(m_services->processes()), BW_KEY("フォント"),
                               QStringLiteral("textformat.size"));
        m_preferences->addPage(new TerminalSettingsView(m_services->processes()), BW_KEY("ターミナル"),
                               QStringLiteral("terminal"));
        m_preferences->addPage(new HookSettingsView(m_services->hookSettings()), BW_KEY("フック"),
                               QStringLiteral("bolt.horizontal.circle"));
        m_preferences->addPage(new PromptGeneratorSettingsPage, BW_KEY("プロンプト生成"),
                               QStringLiteral("wand.and.stars"));
        m_actions->installMenuBar(m_preferences.get());
        m_preferences->installEventFilter(this);
    }
    m_preferences->present(owningWindow(QApplication::activeWindow()));
}

SessionWindow &AppDelegate::openSessionWindow(const QUuid &sessionID, const QString &initialInput,
                                              const std::optional<RememberedWindow> &placement) {
    QPointer<SessionWindow> &window = m_sessionWindows[sessionID];
    if (!window) {
        window = new SessionWindow(
            sessionID, initialInput, m_container->mainContext(), *m_appModel, m_services->processes(),
            [this](const QUuid &id) { m_services->lifecycle().teardown(id); },
            m_services->terminatingCheck());
        m_actions->installMenuBar(window);
        window->installEventFilter(this);
        auto *wand = new PromptWandButton(window);
        window->setHeaderTrailingWidget(wand);
        connect(wand, &QToolButton::clicked, this, [this] { openPromptGenerator(); });
        connect(window, &QObject::destroyed, this, [this, sessionID] {
            if (!m_sessionWindows.value(sessionID))
                m_sessionWindows.remove(sessionID);
        });
        if (placement)
            applyPlacement(*window, *placement);
        else
            cascadeSessionWindow(*window);
        m_lastSessionWindow = window;
    }
    WindowActivation::bringToFront(window);
    return *window;
}

void AppDelegate::cascadeSessionWindow(SessionWindow &window) const {
    // The last one opened; when that is gone, the open one farthest down and right.
    auto usable = [&window](const QWidget *w) {
        return w && w != &window && w->isVisible() && !w->isMaximized() && !w->isFullScreen();
    };
    const QWidget *previous = usable(m_lastSessionWindow) ? m_lastSessionWindow.data() : nullptr;
    for (const QPointer<SessionWindow> &w : m_sessionWindows) {
        if (!usable(m_lastSessionWindow) && usable(w) &&
            (!previous || w->frameGeometry().topLeft().manhattanLength() >
                              previous->frameGeometry().topLeft().manhattanLength()))
            previous = w;
    }
    // The first one steps off the main window it was opened from: a window manager's own
    // placement may leave part of it below the screen's edge. Without either, the window
    // manager places it.
    if (!previous && usable(m_mainWindow.get()))
        previous = m_mainWindow.get();
    if (!previous)
        return;
    const QRect frame = previous->frameGeometry();
    const QMargins decoration(
        previous->geometry().left() - frame.left(), previous->geometry().top() - frame.top(),
        frame.right() - previous->geometry().right(), frame.bottom() - previous->geometry().bottom());
    window.move(WindowPlacement::cascaded(window.size().grownBy(decoration), frame,
                                          WindowPlacement::availableAround(frame),
                                          WindowPlacement::titleBarHeight(*previous)));
}

void AppDelegate::showAbout() {
    if (!m_about) {
        m_about = new AboutWindow(ContainerFactory::storeURL(), Preferences::fileName(),
                                  owningWindow(QApplication::activeWindow()));
        m_about->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

PromptGeneratorWindow &AppDelegate::openPromptGenerator() {
    if (!m_promptGenerator) {
        // Deleted when closed: the next one starts with an empty request and result.
        m_promptGenerator = new PromptGeneratorWindow(m_services->promptBackend());
        m_actions->installMenuBar(m_promptGenerator);
        m_promptGenerator->installEventFilter(this);
    }
    WindowActivation::bringToFront(m_promptGenerator);
    return *m_promptGenerator;
}

void AppDelegate::handleNotificationClick(const QString &sessionIDText) {
    // The session's window if one shows its terminal; otherwise the application comes forward.
    if (const auto id = parseUuid(sessionIDText); id && m_services->processes().focusWindow(*id))
        return;
    showMainWindow();
}

void AppDelegate::showQuickOpen() {
    if (!m_quickOpen) {
        m_quickOpen = std::make_unique<ProjectQuickOpenWindow>(m_container->mainContext(), QDir::homePath());
        m_actions->installShortcuts(m_quickOpen.get());
        connect(m_quickOpen.get(), &ProjectQuickOpenWindow::openProjectRequested, this,
                [this](const QUuid &id) {
                    m_appModel->setSelection(SidebarItem::project(id));
                    showMainWindow();
                });
    }
    m_quickOpen->present();
}

void AppDelegate::checkForUpdates() {
    UpdateChecker &updates = m_services->updateChecker();
    if (!updates.canCheckForUpdates())
        return;
    if (!m_updateDialog) {
        m_updateDialog = new UpdateCheckDialog(owningWindow(QApplication::activeWindow()));
        m_updateDialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_updateDialog->showChecking();
    m_updateDialog->show();
    m_updateDialog->raise();
    m_updateDialog->activateWindow();
    updates.checkForUpdates();
}

bool AppDelegate::otherWindowOpen(const QWidget *closing) const {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Dialogs, sheets and the palette belong to a window; they keep nothing running.
        if (w == closing || !w->isVisible() || w->windowType() != Qt::Window || w == m_quickOpen.get())
            continue;
        return true;
    }
    return false;
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show && watched == m_mainWindow.get() && !m_hookSetupChecked) {
        m_hookSetupChecked = true;
        runHookSetupCheck();
    }
    // Closing the last window (a session window, the preferences or the prompt generator; the main
    // window reports its own) is a request to quit; a cancelled quit leaves the window open.
    if (event->type() == QEvent::Close && watched != m_mainWindow.get() && !isTerminating()) {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && window->isVisible() && !otherWindowOpen(window)) {
            event->ignore();
            if (requestQuit())
                QCoreApplication::quit();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppDelegate::registerFolder(const QString &path, std::function<void(const Result<QUuid> &)> done) {
    // git finds the repository root on a worker thread; the store is written back here.
    runInBackground(
        this, [git = m_services->git(), path] { return ProjectController::candidateRoot(path, git); },
        [this, done = std::move(done)](const QString &candidate) {
            const auto outcome = ProjectController::addOrReuseProject(candidate, m_container->mainContext());
            if (!outcome) {
                done(Error{outcome.error().description()});
                return;
            }
            done(outcome.value().project->id());
        });
}

void AppDelegate::handleRequest(const InstanceRequest &request, const SingleInstance::Reply &reply) {
    switch (request.kind) {
    case InstanceRequest::Kind::activate:
        showMainWindow();
        reply("ok");
        return;
    case InstanceRequest::Kind::open:
        registerFolder(request.path, [this, reply](const Result<QUuid> &project) {
            if (!project) {
                reply("error: " + project.error().description.toUtf8());
                return;
            }
            m_appModel->setSelection(SidebarItem::project(project.value()));
            showMainWindow();
            reply("ok");
        });
        return;
    case InstanceRequest::Kind::newSession: {
        // Typed into the terminal, so it gets what the launcher's field gets: one clean line.
        const QString input = SlashInsertion::sanitizedSingleLine(request.message);
        const bool worktree = request.worktree;
        const SessionLauncher::Options options{
            request.skipPermissions,
            Preferences::boolValue(QStringLiteral("session.launch.remoteControl"), false)};
        registerFolder(request.path, [this, reply, input, worktree, options](const Result<QUuid> &project) {
            if (!project) {
                reply("error: " + project.error().description.toUtf8());
                return;
            }
            m_services->starter().start({project.value(), worktree, options}, this,
                                        [this, reply, input](const SessionStarter::Started &started) {
                                            if (!started) {
                                                reply("error: " + started.error().description().toUtf8());
                                                return;
                                            }
                                            openSessionWindow(started.value(), input);
                                            reply("ok");
                                        });
        });
        return;
    }
    }
}

void AppDelegate::handleInstanceRequest(const QByteArray &line, const SingleInstance::Reply &reply) {
    if (line == "introspect" && qEnvironmentVariableIntValue("BRINDLEWICK_TEST_INTROSPECTION") == 1) {
        reply(introspectWidgets());
        return;
    }
    const std::optional<InstanceRequest> request = InstanceRequest::decode(line);
    if (!request) {
        // Said once: a program that keeps sending nonsense does not fill the log.
        if (!std::exchange(m_unknownRequestLogged, true))
            qCWarning(lcApp,
                      "ignored an unknown request on the single-instance socket (%d bytes); "
                      "later ones are ignored silently",
                      int(line.size()));
        reply("unknown request");
        return;
    }
    handleRequest(*request, reply);
}

} // namespace Brindlewick
