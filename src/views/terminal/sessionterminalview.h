#pragma once

#include "services/sessions/scrollbackpolicy.h"
#include "services/sessions/sessionterminal.h"
#include "services/sessions/terminalmodetracker.h"

#include "views/terminal/imecompositionstate.h"
#include "views/terminal/qtermwidgetinclude.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QInputMethodEvent;
class QLabel;
#include <functional>

class QTemporaryDir;
class QTimer;
class QWheelEvent;

namespace Brindlewick {

class TerminalActivity;

// A terminal for a session's claude process or an auxiliary shell, on qtermwidget. Adds what a
// Claude Code session needs: Shift/Ctrl+Return as a line break (the progressive keyboard protocol's
// Shift+Enter when the program asked for it), an input method's composition shown at the caret in
// the terminal's own font and colours, copy on select, Ctrl+Shift+C/V, find, links limited to web
// and mail addresses, one wheel report per wheel step and no bare mouse motion while the program
// tracks the mouse, and colours from generated colour schemes; the scroll-back moves between memory
// and an unnamed file in the temporary folder as ScrollbackPolicy decides. GUI thread.
class SessionTerminalView final : public QTermWidget, public SessionTerminal {
    Q_OBJECT
public:
    // `activity` is shared by the terminals of one application (one of its own when none is given).
    explicit SessionTerminalView(QWidget *parent = nullptr, std::shared_ptr<TerminalActivity> activity = {});
    ~SessionTerminalView() override;

    // What a process manager needs to create views of this kind (SessionProcessManager::setTerminalFactory).
    static SessionTerminalFactory factory();

    QObject *object() override { return this; }
    bool startProcess(const TerminalLaunch &launch) override;
    qint64 processID() const override;
    void sendInput(const QString &text) override;
    void applyAppearance(const TerminalAppearance &appearance) override;
    bool hasKeyboardFocus() const override;
    bool isInWindow() const override;
    bool bringWindowToFront() override;
    void setWindowFrame(const QRect &frame) override;
    void detach() override;
    bool isShown() const override { return parentWidget() != nullptr; }
    void setInputSubmittedHandler(std::function<void()> handler) override { m_onSubmit = std::move(handler); }

    const TerminalModeTracker &modes() const { return m_modes; }
    QWidget *display() const { return m_display; }
    // The colour scheme file in use (a new file for every change: the widget caches by name).
    QString colorSchemePath() const { return m_schemePath; }

    // Input-method composition: the overlay shows `text` at the caret (an empty text hides it).
    void showIMEComposition(const QString &text);
    void hideIMEComposition();
    // Whether an input method is composing here; keys that it may still want are left to it then.
    bool hasMarkedText() const { return m_imeState.isComposing(); }
    const IMECompositionState &imeState() const { return m_imeState; }
    // The composition overlay, once made (tests look at it).
    QLabel *imeCompositionField() const { return m_imeField; }

    void showFind();
    void findNext();
    void findPrevious();
    // Called when the selection may have changed (after a mouse release).
    void copySelectionIfWanted();

    // The 16 ANSI colours the terminal draws with.
    const QVector<quint32> &ansiPalette() const { return m_palette; }

    ScrollbackPolicy::Store scrollbackStore() const { return m_scrollback.store(); }
    // How long output must pause before the scroll-back moves to its file (tests shorten it).
    void setScrollbackRestInterval(int ms);

Q_SIGNALS:
    void linkOpened(const QUrl &url);
    // The scroll-back moved to its file (or into memory), copying `lines` lines in `nsecs` on the
    // GUI thread; for diagnostics and the benchmark.
    void scrollbackMoved(bool toFile, int lines, qint64 nsecs);

private Q_SLOTS:
    // The display's selection changed (connected by name: the display's class is not public).
    void selectionMayHaveChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Handles an input method's event instead of the display, which would draw its own boxed
    // pre-edit text beside the cursor.
    void inputMethodEventArrived(QInputMethodEvent *event);
    void placeIMEComposition();
    // The wheel as one button 4/5 report while the program tracks the mouse; false to let the
    // emulator scroll its scroll-back.
    bool reportWheel(const QWheelEvent *event);
    void openLink(const QUrl &url);
    void outputArrived(qint64 bytes, int newlines);
    void scrollbackAtRest();
    void moveScrollback(ScrollbackPolicy::Store store);
    // Whether the temporary folder takes the scroll-back file now (asked again a while after a no).
    bool temporaryFolderUsable();
    // The user is reading or selecting in the scroll-back, which a move would disturb.
    bool isReadingBack();

    QWidget *m_display = nullptr;
    TerminalModeTracker m_modes;
    QString m_schemePath;
    mutable qint64 m_pid = 0;
    ScrollbackPolicy m_scrollback;
    QTimer *m_restTimer = nullptr;
    QElapsedTimer m_folderRefused;
    QElapsedTimer m_clock;
    std::shared_ptr<TerminalActivity> m_activity;
    // The 16 colours in use: a palette of any other size is stored by the manager but not installed.
    QVector<quint32> m_palette;
    TerminalAppearance m_appearance;
    IMECompositionState m_imeState;
    QLabel *m_imeField = nullptr;
    std::function<void()> m_onSubmit;
};

} // namespace Brindlewick
