#include "views/terminal/sessionterminalview.h"

#include "base/backgroundtask.h"
#include "base/logging.h"
#include "services/sessions/terminallinkpolicy.h"
#include "services/sessions/terminaltheme.h"
#include "services/settings/preferences.h"
#include "views/main/windowactivation.h"
#include "views/settings/fontsettings.h"
#include "views/terminal/terminalactivity.h"
#include "views/terminal/terminalsymbolsfont.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include <sys/statvfs.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Brindlewick {

namespace {

// The generated colour schemes of this run, removed at exit.
QTemporaryDir &schemeFolder() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/brindlewick-colors-XXXXXX"));
    return dir;
}

QString rgbText(quint32 rgb) {
    return QStringLiteral("%1,%2,%3").arg((rgb >> 16) & 0xFF).arg((rgb >> 8) & 0xFF).arg(rgb & 0xFF);
}

QString writeScheme(const TerminalAppearance &appearance, const QVector<quint32> &palette) {
    static int serial = 0;
    QString text;
    auto section = [&text](const QString &name, quint32 rgb) {
        text += QLatin1Char('[') + name + QStringLiteral("]\nBold=false\nColor=") + rgbText(rgb) +
                QStringLiteral("\n\n");
    };
    section(QStringLiteral("Background"), appearance.background);
    section(QStringLiteral("BackgroundIntense"), appearance.background);
    section(QStringLiteral("Foreground"), appearance.foreground);
    section(QStringLiteral("ForegroundIntense"), appearance.foreground);
    for (int i = 0; i < 8; ++i) {
        section(QStringLiteral("Color%1").arg(i), palette[i]);
        section(QStringLiteral("Color%1Intense").arg(i), palette[i + 8]);
        section(QStringLiteral("Color%1Faint").arg(i), palette[i]);
    }
    text += QStringLiteral("[General]\nDescription=Brindlewick\nOpacity=1\n");
    if (!schemeFolder().isValid())
        return {};
    const QString path = schemeFolder().path() + QStringLiteral("/scheme-%1.colorscheme").arg(++serial);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return {};
    return path;
}

QFont terminalFont(const TerminalAppearance &appearance) {
    // An empty family is the system's fixed-pitch font; FontSettings resolves it to a real one.
    if (appearance.fontFamily.isEmpty())
        return FontSettings::systemFont(FontSettings::Role::monospace, appearance.fontSize);
    TerminalSymbolsFont::install();
    QFont font(appearance.fontFamily);
    font.setPointSizeF(FontSettings::normalizedSize(FontSettings::Role::monospace, appearance.fontSize));
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Whether the temporary folder can take a scroll-back file: the widget creates it there (unnamed
// where the file system allows, else named, mode 0600, removed with the terminal) and silently drops
// lines it cannot write. A file at four times the limit, the most it grows, takes about 50 MB.
bool temporaryFolderTakesScrollback() {
    constexpr unsigned long long enough = 256ull << 20;
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(QDir::tempPath()).constData(), &fs) != 0)
        return false;
    if (static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < enough)
        return false;
    QTemporaryFile probe;
    return probe.open();
}

// The composition overlay: the text on the terminal's baseline (glyphs from fallback fonts would move
// a label's baseline and cut its underline off) with one underline in the text colour, on the
// terminal's background, cut off at its right edge.
class CompositionLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        QFont plain = font();
        plain.setUnderline(false);
        const QFontMetrics metrics(plain);
        const int baseline = std::min(metrics.ascent(), height() - metrics.descent());
        painter.setFont(plain);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(0, baseline, text());
        const int underline = std::min(baseline + std::max(1, metrics.underlinePos()), height() - 1);
        const int width = std::min(metrics.horizontalAdvance(text()), this->width());
        painter.drawLine(0, underline, width - 1, underline);
    }
};

} // namespace

SessionTerminalView::SessionTerminalView(QWidget *parent, std::shared_ptr<TerminalActivity> activity)
    : QTermWidget(0, parent)
    , m_activity(activity ? std::move(activity) : std::make_shared<TerminalActivity>()) {
    setObjectName(QStringLiteral("sessionTerminal"));
    setAutoClose(false); // the last screen stays readable after the process ends
    setHistorySize(m_scrollback.memoryLimit());
    setScrollBarPosition(QTermWidget::ScrollBarRight);
    setFlowControlEnabled(false);
    setTerminalSizeHint(false);
    setMargin(2);
    resize(800, 480);
    m_palette = TerminalTheme::preset(QStringLiteral("default")).palette();
    for (QWidget *child : findChildren<QWidget *>()) {
        if (qstrcmp(child->metaObject()->className(), "Konsole::TerminalDisplay") == 0) {
            m_display = child;
            break;
        }
    }
    if (m_display) {
        m_display->installEventFilter(this);
        m_display->setMouseTracking(true);
        setFocusProxy(m_display);
        // The display says when its selection changes (the widget itself does not pass it on):
        // a double or triple click selects without a drag.
        const QMetaObject *meta = m_display->metaObject();
        const int signal = meta->indexOfSignal("copyAvailable(bool)");
        const int slot = metaObject()->indexOfSlot("selectionMayHaveChanged()");
        if (signal >= 0 && slot >= 0)
            connect(m_display, meta->method(signal), this, metaObject()->method(slot), Qt::QueuedConnection);
    }
    m_clock.start();
    m_restTimer = new QTimer(this);
    m_restTimer->setSingleShot(true);
    m_restTimer->setInterval(ScrollbackPolicy::restMs);
    connect(m_restTimer, &QTimer::timeout, this, &SessionTerminalView::scrollbackAtRest);
    // The store is empty, so the move to the file is free; ordinary output goes there line by line.
    if (temporaryFolderTakesScrollback())
        moveScrollback(ScrollbackPolicy::Store::file);
    connect(this, &QTermWidget::receivedData, this, [this](const QString &data) {
        const QByteArray bytes = data.toLatin1();
        m_modes.feed(bytes);
        outputArrived(bytes.size(), int(std::count(bytes.cbegin(), bytes.cend(), '\n')));
        if (m_imeState.isComposing())
            placeIMEComposition(); // the caret may have moved
    });
    connect(this, &QTermWidget::urlActivated, this, [this](const QUrl &url, bool) { openLink(url); });
    connect(this, &QTermWidget::bell, this, [] { QApplication::beep(); });
    // A plain Return sends what was typed; Shift+Return and Ctrl+Return only break the line.
    connect(this, &QTermWidget::termKeyPressed, this, [this](QKeyEvent *key) {
        const bool submit = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (submit && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && m_onSubmit)
            m_onSubmit();
    });

    auto shortcut = [this](const char *keys, auto slot) {
        auto *s = new QShortcut(QKeySequence(QLatin1String(keys)), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut("Ctrl+Shift+C", [this] { copyClipboard(); });
    shortcut("Ctrl+Shift+V", [this] { pasteClipboard(); });
}

SessionTerminalView::~SessionTerminalView() = default;

SessionTerminalFactory SessionTerminalView::factory() {
    SessionTerminalFactory factory;
    auto activity = std::make_shared<TerminalActivity>();
    factory.make = [activity] { return new SessionTerminalView(nullptr, activity); };
    factory.mainScreenArea = []() -> std::optional<QRect> {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            return screen->availableGeometry();
        return std::nullopt;
    };
    return factory;
}

bool SessionTerminalView::startProcess(const TerminalLaunch &launch) {
    // The widget expands "$NAME" in every argument and in the folder with the application's own
    // variables, which would change values that contain "$". So nothing is passed as an argument:
    // each word travels in a variable of the widget's environment, and a POSIX shell puts the words
    // back as they were and replaces itself with the launch (env -i then drops all of them). The
    // names in the script are followed by a quote, which the widget never finds as a variable.
    QStringList environment{QStringLiteral("BWK_CWD=") + launch.workingDirectory};
    QString script = QStringLiteral("cd -- \"$BWK_CWD\" || exit 127; exec");
    QStringList words = launch.arguments;
    if (!words.isEmpty())
        words[0] = launch.program; // argument 0 is the program here
    for (int i = 0; i < words.size(); ++i) {
        environment << QStringLiteral("BWK_%1=").arg(i) + words[i];
        script += QStringLiteral(" \"$BWK_%1\"").arg(i);
    }
    setShellProgram(QStringLiteral("/bin/sh"));
    setArgs({QStringLiteral("-c"), script});
    setEnvironment(environment);
    setWorkingDirectory(launch.workingDirectory.contains(QLatin1Char('$')) ? QDir::rootPath()
                                                                           : launch.workingDirectory);
    startShellProgram();
    m_pid = getShellPID();
    return m_pid > 0;
}

qint64 SessionTerminalView::processID() const {
    if (m_pid <= 0)
        m_pid = const_cast<SessionTerminalView *>(this)->getShellPID();
    return m_pid;
}

void SessionTerminalView::sendInput(const QString &text) {
    sendText(text);
}

void SessionTerminalView::applyAppearance(const TerminalAppearance &appearance) {
    setTerminalFont(terminalFont(appearance));
    m_appearance = appearance;
    // Any other number of colours is not a palette: the terminal keeps the colours it has.
    if (appearance.palette.size() == 16)
        m_palette = appearance.palette;
    if (m_imeState.isComposing())
        showIMEComposition(m_imeState.text);
    const QString path = writeScheme(appearance, m_palette);
    if (path.isEmpty()) {
        qCWarning(lcSessionProcessManager, "could not write a terminal colour scheme");
        return;
    }
    setColorScheme(path);
    const QString old = std::exchange(m_schemePath, path);
    if (!old.isEmpty())
        QFile::remove(old);
}

bool SessionTerminalView::hasKeyboardFocus() const {
    if (!isInWindow())
        return false;
    const QWidget *focus = window()->focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

bool SessionTerminalView::isInWindow() const {
    return window() != this;
}

bool SessionTerminalView::bringWindowToFront() {
    if (!isInWindow())
        return false;
    WindowActivation::bringToFront(window());
    if (m_display)
        m_display->setFocus(Qt::OtherFocusReason);
    return true;
}

void SessionTerminalView::setWindowFrame(const QRect &frame) {
    if (!isInWindow())
        return;
    QWidget *w = window();
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    const QMargins decoration(inner.left() - outer.left(), inner.top() - outer.top(),
                              outer.right() - inner.right(), outer.bottom() - inner.bottom());
    w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    w->setGeometry(frame - decoration);
}

void SessionTerminalView::detach() {
    if (parentWidget())
        setParent(nullptr);
    hide();
}

void SessionTerminalView::showFind() {
    QMetaObject::invokeMethod(this, "find");
}
void SessionTerminalView::findNext() {
    QMetaObject::invokeMethod(this, "findNext");
}
void SessionTerminalView::findPrevious() {
    QMetaObject::invokeMethod(this, "findPrevious");
}

void SessionTerminalView::copySelectionIfWanted() {
    // Never written reads as on; a stored false turns it off.
    if (!Preferences::boolValue(QStringLiteral("terminal.behavior.copyOnSelect"), true))
        return;
    const QString text = selectedText(true);
    if (text.isEmpty())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->setText(text, QClipboard::Clipboard);
}

void SessionTerminalView::selectionMayHaveChanged() {
    // While a button is down the selection is still being made; the release copies it.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        copySelectionIfWanted();
}

void SessionTerminalView::showIMEComposition(const QString &text) {
    if (text.isEmpty()) {
        hideIMEComposition();
        return;
    }
    m_imeState.text = text;
    if (!m_display)
        return;
    if (!m_imeField) {
        m_imeField = new CompositionLabel(m_display);
        m_imeField->setObjectName(QStringLiteral("imeComposition"));
        m_imeField->setTextFormat(Qt::PlainText);
        m_imeField->setTextInteractionFlags(Qt::NoTextInteraction);
        m_imeField->setFocusPolicy(Qt::NoFocus);
        m_imeField->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_imeField->setAutoFillBackground(true);
        m_imeField->setContentsMargins(0, 0, 0, 0);
        m_imeField->setMargin(0);
        m_imeField->setIndent(0);
        m_imeField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    QFont font = getTerminalFont();
    font.setUnderline(true);
    m_imeField->setFont(font);
    QPalette p = m_imeField->palette();
    const QColor foreground = QColor::fromRgb(m_appearance.foreground);
    const QColor background = QColor::fromRgb(m_appearance.background);
    p.setColor(QPalette::WindowText, foreground);
    p.setColor(QPalette::Text, foreground);
    p.setColor(QPalette::Window, background);
    m_imeField->setPalette(p);
    m_imeField->setText(text);
    placeIMEComposition();
    m_imeField->show();
    m_imeField->raise();
}

void SessionTerminalView::placeIMEComposition() {
    if (!m_imeField || !m_display)
        return;
    // The caret's cell; the overlay starts there, covers the terminal's cursor (at least one cell
    // wide, a whole line high) and is cut off at the end of the line.
    const QRect caret = m_display->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(m_imeField->font());
    const int cell = std::max(metrics.horizontalAdvance(QLatin1Char('M')), caret.width());
    const int height = std::max(metrics.height(), caret.height());
    int right = m_display->width();
    if (const auto *bar = m_display->findChild<QScrollBar *>(); bar && bar->isVisible() && bar->x() > 0)
        right = bar->x();
    const int wanted = std::max(metrics.horizontalAdvance(m_imeState.text), cell);
    const int width = std::max(0, std::min(wanted, right - caret.left()));
    m_imeField->setGeometry(caret.left(), caret.top(), width, height);
}

void SessionTerminalView::hideIMEComposition() {
    m_imeState = {};
    if (m_imeField) {
        m_imeField->hide();
        m_imeField->clear();
    }
}

void SessionTerminalView::inputMethodEventArrived(QInputMethodEvent *event) {
    if (!event->commitString().isEmpty()) {
        hideIMEComposition();
        sendText(event->commitString());
    }
    showIMEComposition(event->preeditString());
    event->accept();
}

bool SessionTerminalView::reportWheel(const QWheelEvent *event) {
    const int delta = event->angleDelta().y();
    if (!m_modes.mouseReporting() || delta == 0)
        return false;
    // One press of button 4 (up) or 5 (down) per wheel event, at the first cell: the program
    // scrolls its own view; the emulator's scroll-back stays where it is.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QByteArray report =
        m_modes.mouseButtonReport(delta > 0 ? 4 : 5, false, mods & Qt::ShiftModifier, mods & Qt::AltModifier,
                                  mods & Qt::ControlModifier, 1, 1);
    if (!report.isEmpty())
        sendText(QString::fromLatin1(report));
    return true;
}

void SessionTerminalView::setScrollbackRestInterval(int ms) {
    m_restTimer->setInterval(ms);
}

void SessionTerminalView::outputArrived(qint64 bytes, int newlines) {
    m_restTimer->start();
    const ScrollbackPolicy::Store target =
        m_scrollback.outputArrived(bytes, newlines, m_clock.elapsed(), historyLinesCount());
    if (target == m_scrollback.store())
        return;
    if (target == ScrollbackPolicy::Store::file && (isReadingBack() || !temporaryFolderUsable()))
        return; // the lines stay while the user reads them; the next output or the rest asks again
    // Terminals take turns, so that two moves never fall into one frame; the next output asks again,
    // and the rest comes for the last one.
    if (m_activity->delayBeforeTurn() > 0)
        return;
    moveScrollback(target);
    m_activity->moved();
}

void SessionTerminalView::scrollbackAtRest() {
    if (m_restTimer->isActive())
        return; // output came since this was planned
    const ScrollbackPolicy::Store current = m_scrollback.store();
    if (current == ScrollbackPolicy::Store::memory && m_scrollback.fileFailed())
        return;
    if (isReadingBack()) {
        m_restTimer->start(); // later, when the user is done
        return;
    }
    // The folder check creates a file, so it runs here and not for every output.
    const ScrollbackPolicy::Store target =
        m_scrollback.storeAtRest(historyLinesCount(), temporaryFolderTakesScrollback());
    if (target == current)
        return;
    // Nothing presses at rest: the move waits until the user has not typed, clicked or scrolled for
    // a while, and terminals that fell quiet together take turns.
    if (const int wait = m_activity->delayBeforeMove(); wait > 0) {
        QTimer::singleShot(wait + 10, this, &SessionTerminalView::scrollbackAtRest);
        return;
    }
    moveScrollback(target);
    m_activity->moved();
    if (target == ScrollbackPolicy::Store::memory && !m_scrollback.fileFailed())
        m_restTimer->start(); // a trimmed file: the next rest writes the kept lines to a new one
}

bool SessionTerminalView::temporaryFolderUsable() {
    // A folder that refused the file is asked again after a rest's time, not for every output.
    if (m_folderRefused.isValid() && m_folderRefused.elapsed() < ScrollbackPolicy::restMs)
        return false;
    if (temporaryFolderTakesScrollback()) {
        m_folderRefused.invalidate();
        return true;
    }
    m_folderRefused.start();
    return false;
}

void SessionTerminalView::moveScrollback(ScrollbackPolicy::Store store) {
    QElapsedTimer took;
    took.start();
    const int before = historyLinesCount();
    if (store == ScrollbackPolicy::Store::file) {
        setHistorySize(-1); // the widget's file store; it copies every line and frees the memory
#ifdef __GLIBC__
        // The lines were small blocks amid others: hand their pages back, off the GUI thread (the
        // allocator locks its own arenas).
        if (before > 0) {
            runInBackground(
                this,
                [] {
                    malloc_trim(0);
                    return true;
                },
                [](bool) {});
        }
#endif
        if (historyLinesCount() < before) {
            // The widget could not write its file; what it kept goes back to memory, for good.
            qCWarning(lcSessionProcessManager, "scroll-back file failed: %d of %d lines kept",
                      historyLinesCount(), before);
            m_scrollback.fileWriteFailed();
            setHistorySize(m_scrollback.memoryLimit());
            store = ScrollbackPolicy::Store::memory;
        }
    } else {
        // Copies the last lines from the file and drops it; growing the store afterwards is free.
        setHistorySize(m_scrollback.linesIntoMemory());
        if (m_scrollback.linesIntoMemory() < m_scrollback.memoryLimit())
            setHistorySize(m_scrollback.memoryLimit());
    }
    m_scrollback.moved(store);
    const int copied = store == ScrollbackPolicy::Store::file ? before : historyLinesCount();
    qCDebug(lcSessionProcessManager, "scroll-back of %d lines moved to %s, %d copied", before,
            store == ScrollbackPolicy::Store::file ? "its file" : "memory", copied);
    Q_EMIT scrollbackMoved(store == ScrollbackPolicy::Store::file, copied, took.nsecsElapsed());
}

bool SessionTerminalView::isReadingBack() {
    if (const auto *bar = findChild<QScrollBar *>(); bar && bar->value() < bar->maximum())
        return true;
    return !selectedText(false).isEmpty();
}

void SessionTerminalView::openLink(const QUrl &url) {
    if (!TerminalLinkPolicy::allows(url))
        return;
    Q_EMIT linkOpened(url);
    QDesktopServices::openUrl(url);
}

bool SessionTerminalView::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_display)
        return QTermWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::InputMethod:
        inputMethodEventArrived(static_cast<QInputMethodEvent *>(event));
        return true;
    case QEvent::FocusOut:
        // Another window or widget took the keys: the composition is no longer being typed here.
        hideIMEComposition();
        break;
    case QEvent::Wheel:
        if (reportWheel(static_cast<QWheelEvent *>(event)))
            return true;
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            (key->modifiers() & Qt::ControlModifier)) {
            // Tab and Shift+Tab belong to the program (completion, claude's mode switch); Ctrl+Tab
            // and Ctrl+Shift+Tab move the keyboard focus on, so the terminal never traps it.
            QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (isReturn && hasMarkedText())
            return true; // the input method's: it neither submits nor breaks the line
        if (isReturn && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            // A line break in the program's input instead of submitting it.
            sendText(m_modes.keyboardFlags() != 0 ? QStringLiteral("\x1b[13;2u") : QStringLiteral("\n"));
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // The selection is final once the widget has handled the release.
        QTimer::singleShot(0, this, [this] { copySelectionIfWanted(); });
        break;
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        // Bare pointer motion is not reported to a program that tracks the mouse.
        if (move->buttons() == Qt::NoButton && m_modes.mouseReporting() &&
            !(move->modifiers() & Qt::ControlModifier))
            return true;
        break;
    }
    default:
        break;
    }
    return QTermWidget::eventFilter(watched, event);
}

} // namespace Brindlewick
