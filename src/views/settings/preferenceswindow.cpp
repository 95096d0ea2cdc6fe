#include "views/settings/preferenceswindow.h"

#include "base/localization.h"
#include "views/common/closeshortcut.h"
#include "views/common/symbols.h"
#include "views/common/windowplacement.h"
#include "views/settings/generalsettingspage.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Brindlewick {

namespace {

// The size the window opens at, when the screen has room for it.
constexpr int preferredWidth = 620;
constexpr int preferredHeight = 680;

} // namespace

PreferencesWindow::PreferencesWindow(LocalizationManager &localization, QWidget *parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("preferences"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    layout->addWidget(m_tabs);
    addPage(new GeneralSettingsPage(localization, m_tabs), BW_KEY("一般"), QStringLiteral("gearshape"));
    // Pages scroll, so a short screen still shows every control; the width follows the pages.
    setMinimumHeight(360);
    resize(preferredWidth, preferredHeight);
    CloseShortcut::install(*this);
    retranslate();
}

void PreferencesWindow::addPage(QWidget *page, const char *labelKey, const QString &symbol) {
    auto *scroll = new QScrollArea(m_tabs);
    scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's controls are the Tab stops; the area scrolls to the focused one by itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(page);
    // The page's background, not the scroll area's darker base, behind short pages.
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    m_pages.push_back({page, scroll, labelKey});
    m_tabs->addTab(scroll, symbolIcon(symbol), L(labelKey));
    fitWidthToPages();
}

void PreferencesWindow::showPage(QWidget *page) {
    if (QScrollArea *scroll = scrollAreaOf(page))
        m_tabs->setCurrentWidget(scroll);
}

QScrollArea *PreferencesWindow::scrollAreaOf(const QWidget *page) const {
    for (const PageInfo &p : m_pages) {
        if (p.page == page)
            return p.scroll;
    }
    return nullptr;
}

void PreferencesWindow::present(QWidget *over) {
    if (!isVisible()) {
        fitWidthToPages();
        const QRect available = WindowPlacement::availableAround(over ? over->frameGeometry() : geometry());
        if (available.isValid()) {
            // Leave room for the title bar and the panels' edges on a small screen.
            resize(std::max(minimumWidth(), std::min(preferredWidth, available.width() - 40)),
                   std::max(minimumHeight(), std::min(preferredHeight, available.height() - 80)));
        }
        if (over)
            WindowPlacement::centreOn(*this, *over);
        else if (available.isValid())
            move(available.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void PreferencesWindow::fitWidthToPages() {
    // A page is never narrower than its minimum: the scroll areas ask for that much plus their
    // scroll bar, and the window's layout passes the widest one on as its minimum width.
    for (const PageInfo &p : std::as_const(m_pages)) {
        const int page = std::max(p.page->minimumSizeHint().width(), p.page->minimumWidth());
        const int bar = p.scroll->verticalScrollBar()->sizeHint().width();
        p.scroll->setMinimumWidth(page + bar + 2 * p.scroll->frameWidth());
    }
}

void PreferencesWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The pages' texts change in their own handlers, which may run after this one.
        QTimer::singleShot(0, this, &PreferencesWindow::fitWidthToPages);
    }
    QWidget::changeEvent(event);
}

void PreferencesWindow::keyPressEvent(QKeyEvent *event) {
    // Escape reaches the window only when no control used it (an open list closes first).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreferencesWindow::showEvent(QShowEvent *event) {
    fitWidthToPages();
    QWidget::showEvent(event);
}

void PreferencesWindow::retranslate() {
    setWindowTitle(L("設定"));
    for (const PageInfo &p : std::as_const(m_pages))
        m_tabs->setTabText(m_tabs->indexOf(p.scroll), L(p.labelKey));
}

} // namespace Brindlewick
