#pragma once

#include "views/session/sessionheaderrow.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QUuid>

#include <functional>

class QStackedWidget;

namespace Brindlewick {

struct QuestionBoxContent;

class AppModel;
class DimmingVeil;
class FilesContainer;
class SessionHeaderRow;
class ModelContext;
class Session;
class SessionProcessManager;
class TerminalPanesView;
struct ChangeSet;

// The window "session" of one session: its terminal panes (the claude terminal and auxiliary
// shells). Closing it ends the session (asking first while claude runs); when claude ends by
// itself the window says so and keeps the last screen; when its working folder is gone it shows that
// instead of a terminal. Reports itself as the front session while
// active, and is drawn dimmed while another window is active. GUI thread.
class SessionWindow final : public QMainWindow {
    Q_OBJECT
public:
    // What closing does to the session outside application exit: stop it and delete it.
    using Teardown = std::function<void(const QUuid &)>;
    // Whether the application is quitting (then closing only stops the process, the record stays).
    using TerminatingCheck = std::function<bool()>;

    // `initialInput` (may be empty) is typed into the session's claude terminal when the window
    // starts it.
    SessionWindow(const QUuid &sessionID, const QString &initialInput, ModelContext &context,
                  AppModel &appModel, SessionProcessManager &processes, Teardown teardown,
                  TerminatingCheck isTerminating, QWidget *parent = nullptr);
    ~SessionWindow() override;

    static QString headerTitle(const Session &session);

    QUuid sessionID() const { return m_sessionID; }
    TerminalPanesView *panes() const { return m_panes; }
    SessionHeaderRow *headerRow() const { return m_header; }
    // A widget for the right end of the header row (the prompt generator's wand), kept for the row
    // made when the terminal shows (after a missing folder came back, too).
    void setHeaderTrailingWidget(QWidget *widget);
    // The Files tab, made the first time it is selected and kept from then on.
    FilesContainer *filesContainer() const { return m_files; }
    SessionTab selectedTab() const;
    bool filesEverShown() const { return m_files != nullptr; }
    void selectTab(SessionTab tab);
    bool isDimmed() const;
    DimmingVeil *dimmingVeil() const { return m_veil; }
    QMessageBox *exitAlert() const { return m_exitAlert; }
    QMessageBox *closeConfirmation() const { return m_closeConfirmation; }

    void splitFocusedPane(bool right);
    // Closes the window without asking (the confirmation, if any, was given).
    void closeThisWindow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool isTerminating() const { return m_isTerminating && m_isTerminating(); }
    void sessionChanged(const ChangeSet &changes);
    void updateTitle();
    void updateDimming();
    void updatePaneBackground();
    void showExitAlert();
    // Opens a window-modal question whose first button closes this window.
    QMessageBox *openClosingQuestion(const QuestionBoxContent &content);
    void closeSession();
    // The terminal panes, or what to say when the working folder is gone.
    void showSessionContent();
    bool workingDirectoryIsMissing() const;
    QWidget *missingFolderView(const QString &path);
    // The header row with the tab picker above the stacked terminal and files tabs.
    QWidget *tabContainer();

    QUuid m_sessionID;
    // Until the terminal panes take it (they may wait for a missing folder to come back).
    QString m_initialInput;
    ModelContext &m_context;
    AppModel &m_appModel;
    SessionProcessManager &m_processes;
    Teardown m_teardown;
    TerminatingCheck m_isTerminating;
    TerminalPanesView *m_panes = nullptr;
    DimmingVeil *m_veil = nullptr;
    SessionHeaderRow *m_header = nullptr;
    QStackedWidget *m_tabs = nullptr;
    FilesContainer *m_files = nullptr;
    QPointer<QWidget> m_headerTrailing;
    QPointer<QMessageBox> m_exitAlert;
    QPointer<QMessageBox> m_closeConfirmation;
    bool m_closeConfirmed = false;
    bool m_closed = false;
    // The ended claude terminal the exit alert was shown for.
    QPointer<QWidget> m_alertedTerminal;
};

} // namespace Brindlewick
