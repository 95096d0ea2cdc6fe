#include "views/main/mainwindow.h"

#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "views/board/boardview.h"
#include "views/common/layouttaborder.h"
#include "views/dashboard/projectdashboardview.h"
#include "views/hooks/hooklogview.h"
#include "views/sidebar/sidebarview.h"

#include <QCloseEvent>
#include <QSplitter>
#include <QStackedWidget>

namespace Brindlewick {

MainWindow::MainWindow(ModelContext &context, AppModel &appModel, const Services &services, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_appModel(appModel)
    , m_services(services) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Brindlewick"));
    setMinimumSize(600, 400);
    resize(1200, 800);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_sidebar = new SidebarView(context, appModel, services.git, services.processes, m_splitter);
    m_sidebar->setMinimumWidth(200);
    m_detail = new QStackedWidget(m_splitter);
    m_detail->setObjectName(QStringLiteral("detail"));
    m_board =
        new BoardView(context, appModel, services.processes, services.lifecycle, services.clock, m_detail);
    m_hookLog = new HookLogView(appModel, m_detail);
    m_detail->addWidget(m_board);
    m_detail->addWidget(m_hookLog);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_detail);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({240, 960});
    setCentralWidget(m_splitter);

    connect(m_board, &BoardView::openSessionRequested, this,
            [this](const QUuid &sessionID) { Q_EMIT openSessionRequested(sessionID, QString()); });
    connect(m_board, &BoardView::hooksPageRequested, this, &MainWindow::hooksPageRequested);
    connect(&m_appModel, &AppModel::selectionChanged, this, &MainWindow::showSelection);
    showSelection();
}

bool MainWindow::focusNextPrevChild(bool next) {
    // Cards, rows and the memo editor are built after the window; Tab (either way, from anywhere in
    // the window) follows the layout, not the order in which they were made.
    applyLayoutTabOrder(this);
    return QMainWindow::focusNextPrevChild(next);
}

void MainWindow::closeEvent(QCloseEvent *event) {
    if (m_closeAllowed) {
        QMainWindow::closeEvent(event);
        return;
    }
    // Whether closing hides the window or asks to quit is the application's decision.
    event->ignore();
    Q_EMIT closeRequested();
}

ProjectDashboardView *MainWindow::dashboard() const {
    return m_dashboard;
}

QWidget *MainWindow::currentDetail() const {
    return m_detail->currentWidget();
}

void MainWindow::showProjectTitle(const QString &projectTitle) {
    // The project first, as desktop windows name their document, then the application.
    setWindowTitle(projectTitle + QStringLiteral(" — Brindlewick"));
}

void MainWindow::showSelection() {
    const SidebarItem item = m_appModel.selection().value_or(SidebarItem::board());
    if (item.kind == SidebarItem::Kind::project) {
        // A different project gets a dashboard built from scratch.
        if (!m_dashboard || m_dashboard->projectID() != item.projectID) {
            if (m_dashboard) {
                m_detail->removeWidget(m_dashboard);
                m_dashboard->deleteLater();
            }
            m_dashboard =
                new ProjectDashboardView(item.projectID, m_context, m_services.git, m_services.starter,
                                         m_services.lifecycle, m_services.clock, m_detail);
            connect(m_dashboard, &ProjectDashboardView::openSessionRequested, this,
                    &MainWindow::openSessionRequested);
            // While a project is shown, the window carries its name (it follows a rename).
            connect(m_dashboard, &QWidget::windowTitleChanged, this, &MainWindow::showProjectTitle);
            m_detail->addWidget(m_dashboard);
        }
        m_detail->setCurrentWidget(m_dashboard);
        showProjectTitle(m_dashboard->windowTitle());
        return;
    }
    setWindowTitle(QStringLiteral("Brindlewick"));
    if (m_dashboard) {
        m_detail->removeWidget(m_dashboard);
        m_dashboard->deleteLater();
        m_dashboard = nullptr;
    }
    m_detail->setCurrentWidget(item.kind == SidebarItem::Kind::hookLog ? static_cast<QWidget *>(m_hookLog)
                                                                       : m_board);
}

} // namespace Brindlewick
