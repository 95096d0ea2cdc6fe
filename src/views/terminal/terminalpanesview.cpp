#include "views/terminal/terminalpanesview.h"

#include "base/localization.h"
#include "services/sessions/sessionprocessmanager.h"

#include <QEvent>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// The inset frame around one terminal; the close button of a shell floats in its top right corner.
class PaneFrame final : public QWidget {
public:
    PaneFrame(QWidget *terminal, QToolButton *close, bool isShell, QWidget *parent)
        : QWidget(parent)
        , m_terminal(terminal)
        , m_close(close)
        , m_isShell(isShell) {
        setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(7, 3, 7, 3);
        layout->addWidget(terminal);
        terminal->show();
        if (m_close) {
            m_close->setParent(this);
            m_close->raise();
            // Tab reaches the close button right after the shell it closes.
            QWidget::setTabOrder(keyTarget(), m_close);
        }
        retranslate();
    }

protected:
    void changeEvent(QEvent *event) override {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QWidget::changeEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override {
        QWidget::resizeEvent(event);
        if (m_close) {
            m_close->adjustSize();
            // Left of the terminal's scroll bar.
            m_close->move(
                width() - m_close->width() - 4 - 7 - style()->pixelMetric(QStyle::PM_ScrollBarExtent), 4 + 3);
            m_close->raise();
        }
    }

private:
    // The terminal hands its focus to its display, so the display is what a screen reader
    // announces when the pane takes the keys.
    QWidget *keyTarget() const {
        return m_terminal->focusProxy() ? m_terminal->focusProxy() : m_terminal.data();
    }
    void retranslate() {
        if (m_terminal)
            keyTarget()->setAccessibleName(m_isShell ? L("補助シェル") : L("ターミナル"));
        if (m_close) {
            m_close->setToolTip(L("この補助シェルを閉じる"));
            m_close->setAccessibleName(L("補助シェルを閉じる"));
        }
    }

    QPointer<QWidget> m_terminal;
    QToolButton *m_close;
    bool m_isShell;
};

} // namespace

TerminalPanesView::TerminalPanesView(SessionProcessManager &processes, const QUuid &sessionID,
                                     const QString &initialInput, QWidget *parent)
    : QWidget(parent)
    , m_processes(processes)
    , m_sessionID(sessionID)
    , m_initialInput(initialInput)
    , m_grid(sessionID)
    , m_background(QColor(0x1E, 0x1E, 0x1E)) {
    setObjectName(QStringLiteral("terminalPanes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    rebuild();
}

TerminalPanesView::~TerminalPanesView() {
    // Terminals the manager still keeps survive this view; the others go with it.
    releaseTerminals();
    if (m_mainTerminal && !m_processes.owns(m_mainTerminal))
        delete m_mainTerminal.data(); // the last screen of an ended claude, which this view kept
}

void TerminalPanesView::releaseTerminals() {
    for (const QPointer<QWidget> &terminal : std::as_const(m_shown)) {
        if (terminal && m_processes.owns(terminal))
            terminal->setParent(nullptr);
    }
    // An ended claude's view belongs to this view alone now: it leaves the old tree too, so that its
    // last screen outlives every change of the layout.
    if (m_mainTerminal)
        m_mainTerminal->setParent(nullptr);
}

bool TerminalPanesView::mainTerminalEnded() const {
    return m_mainStarted && !m_processes.hasTerminal(m_sessionID);
}

void TerminalPanesView::setGrid(const TerminalPaneGrid &grid) {
    if (grid == m_grid)
        return;
    m_grid = grid;
    rebuild();
    Q_EMIT gridChanged();
}

void TerminalPanesView::setTerminalBackground(const QColor &colour) {
    m_background = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    for (PaneFrame *frame : findChildren<PaneFrame *>())
        frame->setPalette(p);
}

QWidget *TerminalPanesView::leafTerminal(const TerminalPaneNode &node) {
    if (node.kind == TerminalPaneNode::Kind::claude) {
        // claude starts once per view: after it ended, its last screen stays (or an empty pane, if
        // even that is gone), and only reopening the session starts it again.
        if (mainTerminalEnded())
            return m_mainTerminal;
        SessionTerminal *t = m_processes.terminalView(node.id, m_initialInput);
        if (t) {
            m_initialInput.clear(); // typed once, at the start
            m_mainStarted = true;
        }
        m_mainTerminal = t ? qobject_cast<QWidget *>(t->object()) : nullptr;
        return m_mainTerminal;
    }
    SessionTerminal *t = m_processes.auxShellView(node.id, m_sessionID);
    return t ? qobject_cast<QWidget *>(t->object()) : nullptr;
}

QWidget *TerminalPanesView::build(const TerminalPaneNode &node, QWidget *parent) {
    if (node.isSplit) {
        auto *splitter = new QSplitter(
            node.axis == TerminalPaneNode::Axis::horizontal ? Qt::Horizontal : Qt::Vertical, parent);
        splitter->setHandleWidth(1);
        splitter->setChildrenCollapsible(false);
        QList<int> sizes;
        for (const TerminalPaneNode &child : node.children) {
            splitter->addWidget(build(child, splitter));
            sizes << 1000;
        }
        splitter->setSizes(sizes);
        return splitter;
    }
    QWidget *terminal = leafTerminal(node);
    QToolButton *close = nullptr;
    if (node.kind == TerminalPaneNode::Kind::shell) {
        close = new QToolButton;
        close->setObjectName(QStringLiteral("closeShellPane"));
        close->setAutoRaise(true);
        // A light mark drawn by the button itself: the bundled symbols are black and would vanish on
        // the dark terminal background.
        close->setText(QStringLiteral("✕"));
        close->setStyleSheet(QStringLiteral("QToolButton { color: #D0D0D0; background: rgba(80,80,80,160);"
                                            " border-radius: 9px; padding: 1px 5px; }"
                                            "QToolButton:hover { background: rgba(130,130,130,210); }"
                                            // Keyboard focus shows as a ring, as on other buttons.
                                            "QToolButton:focus { border: 2px solid palette(highlight); }"));
        const QUuid pane = node.id;
        connect(close, &QToolButton::clicked, this, [this, pane] {
            // Deferred: the button goes with the tree it sits in.
            QTimer::singleShot(0, this, [this, pane] { closeShellPane(pane); });
        });
    }
    if (!terminal) {
        delete close;
        return new QWidget(parent);
    }
    m_shown.insert(node.id, terminal);
    auto *frame = new PaneFrame(terminal, close, node.kind == TerminalPaneNode::Kind::shell, parent);
    frame->setObjectName(node.kind == TerminalPaneNode::Kind::claude ? QStringLiteral("claudePane")
                                                                     : QStringLiteral("shellPane"));
    frame->setProperty("bwPaneID", node.id.toString(QUuid::WithoutBraces).toUpper());
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, m_background);
    frame->setPalette(p);
    return frame;
}

void TerminalPanesView::rebuild() {
    releaseTerminals();
    m_shown.clear();
    delete m_root;
    m_root = build(m_grid.root, this);
    layout()->addWidget(m_root);
}

void TerminalPanesView::splitFocusedPane(TerminalPaneNode::Axis axis) {
    const QUuid session = m_sessionID;
    QUuid target = m_processes.focusedPaneID(session).value_or(session);
    if (!m_shown.contains(target))
        target = session;
    const QUuid pane = QUuid::createUuid();
    TerminalPaneGrid next = m_grid;
    next.root = TerminalPaneGrid::insertSplit(m_grid.root, target, pane, axis, QUuid::createUuid());
    setGrid(next);
    if (QWidget *terminal = paneTerminal(pane))
        terminal->setFocus(Qt::OtherFocusReason);
}

void TerminalPanesView::closeShellPane(const QUuid &paneID) {
    TerminalPaneGrid next = m_grid;
    next.root = TerminalPaneGrid::removeLeaf(m_grid.root, paneID).value_or(m_grid.root);
    m_processes.terminateAux(paneID);
    setGrid(next);
}

void TerminalPanesView::removeExitedShellPanes() {
    TerminalPaneGrid next = m_grid;
    QList<QUuid> ended;
    for (const QUuid &pane : TerminalPaneGrid::shellLeaves(m_grid.root)) {
        if (m_processes.exitedAuxPanes().contains(pane)) {
            ended << pane;
            next.root = TerminalPaneGrid::removeLeaf(next.root, pane).value_or(next.root);
        }
    }
    if (ended.isEmpty())
        return;
    setGrid(next);
    for (const QUuid &pane : ended)
        m_processes.terminateAux(pane); // clears the mark
}

QWidget *TerminalPanesView::paneTerminal(const QUuid &paneID) const {
    return m_shown.value(paneID);
}

void TerminalPanesView::focusMainTerminal() {
    if (m_mainTerminal)
        m_mainTerminal->setFocus(Qt::OtherFocusReason);
}

} // namespace Brindlewick
