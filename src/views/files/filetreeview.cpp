/*
 * Shows the working folder's tree, or an empty-state panel when the loaded root has no children,
 * in one stack. The root FileNode is created on the first show and activated on every show. It is
 * deactivated when the program hides the view, and destroyed when the root folder changes or the
 * view is destroyed; the model follows it through setRoot. A click on a folder toggles it, and
 * choosing a new file emits selectionChanged once per path. Rows reinserted by a reload are
 * reopened and reselected from what the nodes and m_selection remember. The context menu copies
 * relative paths and opens or reveals the item.
 */
#include "views/files/filetreeview.h"

#include "base/backgroundtask.h"
#include "base/localization.h"
#include "platform/desktopapplications.h"
#include "platform/filemanagerreveal.h"
#include "services/files/directorywatchthread.h"
#include "services/files/filenode.h"
#include "services/files/relativefilepath.h"
#include "views/files/emptystatepanel.h"
#include "views/files/filetreemodel.h"
#include "views/files/openwithdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QHideEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// Folder names are cut at the end, file names in the middle (their extension stays readable).
class FileRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Keeps the base option and changes only the elide mode. A long "a_very_long_name.txt" keeps
    // ".txt" visible, while a long folder name loses its end.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode =
            index.data(FileTreeModel::IsDirectoryRole).toBool() ? Qt::ElideRight : Qt::ElideMiddle;
    }
};

} // namespace

FileTreeView::FileTreeView(const QString &rootURL, std::shared_ptr<DirectoryWatchThread> watchThread,
                           QWidget *parent)
    : QWidget(parent)
    , m_rootURL(rootURL)
    , m_watchThread(std::move(watchThread)) {
    setObjectName(QStringLiteral("fileTree"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_tree = new QTreeView(m_stack);
    m_tree->setObjectName(QStringLiteral("fileTreeView"));
    m_tree->setHeaderHidden(true);
    // Every row is one line: lets the view skip measuring thousands of rows.
    m_tree->setUniformRowHeights(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setItemDelegate(new FileRowDelegate(m_tree));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setExpandsOnDoubleClick(false); // a single click opens a folder
    m_tree->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_tree->setAccessibleName(LFor("session tab", "ファイル"));
    m_model = new FileTreeModel(this);
    m_tree->setModel(m_model);
    m_empty = new EmptyStatePanel(m_stack);
    m_empty->setObjectName(QStringLiteral("fileTreeEmpty"));
    m_stack->addWidget(m_tree);
    m_stack->addWidget(m_empty);

    // The node remembers that it is open so restoreExpansion can reopen its row after a rebuild.
    // The invalid index is skipped because nodeAt maps it to the root.
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (FileNode *node = m_model->nodeAt(index); node && index.isValid())
            node->setExpanded(true);
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (FileNode *node = m_model->nodeAt(index); node && index.isValid())
            node->setExpanded(false);
    });
    // The same path never emits twice, so reselecting a row after a reload does not reload the
    // viewer.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                const FileNode *node = current.isValid() ? m_model->nodeAt(current) : nullptr;
                // A folder row only opens and closes; the viewer keeps the file it shows.
                if (node && !node->isDirectory() && m_selection != node->url()) {
                    m_selection = node->url();
                    Q_EMIT selectionChanged(m_selection);
                }
            });
    // Double-click expansion is off, so one click toggles a folder. A click on a file only moves
    // the current index, which the handler above deals with.
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        const FileNode *node = m_model->nodeAt(index);
        if (node && node->isDirectory() && index.isValid())
            m_tree->setExpanded(index, !m_tree->isExpanded(index));
    });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = m_tree->indexAt(at);
        if (!index.isValid())
            return;
        // The menu deletes itself when closed. popup does not block, so this handler returns at
        // once.
        QMenu *menu = contextMenu(m_model->nodeAt(index)->url(), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_tree->viewport()->mapToGlobal(at));
    });
    // Connected before updateEmptyState, so after each insert the expansion is restored first and
    // the stack is updated second.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FileTreeView::restoreExpansion);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FileTreeView::updateEmptyState);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FileTreeView::updateEmptyState);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &FileTreeView::updateEmptyState);
    connect(m_model, &QAbstractItemModel::modelReset, this, &FileTreeView::updateEmptyState);
    // The panel's text is set once; the panel is shown only when updateEmptyState finds a loaded
    // root with no children.
    m_empty->set(QStringLiteral("folder"), L("項目がありません"), QString());
    updateEmptyState();
}

FileTreeView::~FileTreeView() {
    // The root is deactivated and detached from the model before the child widgets and the model
    // are destroyed.
    tearDownRoot();
}

void FileTreeView::setRootURL(const QString &rootURL) {
    // An unchanged folder keeps its tree, expansion and selection.
    if (rootURL == m_rootURL)
        return;
    m_rootURL = rootURL;
    tearDownRoot();
    m_selection.reset();
    // A hidden view leaves the new root to its next showEvent, so no folder is read or watched
    // while the tab is not shown.
    if (isVisible())
        setUpRoot();
}

void FileTreeView::setUpRoot() {
    // A root kept over a hide still has its loaded children and expansion; only its watching and
    // refresh resume.
    if (m_root) {
        // Shown again: watch and refresh what is still open.
        m_root->activate();
        return;
    }
    m_root = new FileNode(m_rootURL, m_watchThread, this);
    m_model->setRoot(m_root);
    // The root has no row of its own: its first load reaches the view only through this.
    connect(m_root, &FileNode::nodeChanged, this, &FileTreeView::updateEmptyState);
    m_root->activate();
}

void FileTreeView::tearDownRoot() {
    if (!m_root)
        return;
    // Detached from the model before deletion, so the model holds no pointer to the node while it
    // is destroyed.
    m_root->deactivate();
    m_model->setRoot(nullptr);
    delete m_root;
    m_root = nullptr;
}

void FileTreeView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    setUpRoot();
}

void FileTreeView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Nothing is watched while the tab is not shown; the tree keeps its shape for its return.
    if (!event->spontaneous() && m_root)
        m_root->deactivate();
}

bool FileTreeView::showsEmptyState() const {
    return m_stack->currentWidget() == m_empty;
}

void FileTreeView::updateEmptyState() {
    // Until the root has loaded, the tree stays shown, so a folder not yet read never flashes the
    // empty panel.
    const bool empty = m_root && m_root->isLoaded() && m_root->children().empty();
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_empty) : m_tree);
}

void FileTreeView::restoreExpansion(const QModelIndex &parent, int first, int last) {
    // Rows that come back (a reload that had to rebuild a list) open as their nodes remember.
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        const FileNode *node = m_model->nodeAt(index);
        if (node && node->isExpanded() && !m_tree->isExpanded(index))
            m_tree->setExpanded(index, true);
        // Also makes the previously selected file current again. Since m_selection already equals
        // its path, the currentChanged handler emits nothing.
        if (node && !node->isDirectory() && m_selection == node->url())
            m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
}

void FileTreeView::setSelection(const std::optional<QString> &url) {
    // Equal values emit nothing. The tree's current row is not moved here, only the remembered
    // selection.
    if (url == m_selection)
        return;
    m_selection = url;
    Q_EMIT selectionChanged(m_selection);
}

QMenu *FileTreeView::contextMenu(const QString &url, QWidget *parent) {
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("fileTreeContextMenu"));
    menu->addAction(L("ルートからのパスをコピー"), this, [this, url] { copyPath(url, false); });
    menu->addAction(L("@付きでパスをコピー"), this, [this, url] { copyPath(url, true); });
    menu->addSeparator();
    menu->addAction(L("開く"), this, [this, url] { openWithDefaultApplication(url); });
    menu->addAction(L("このアプリケーションで開く…"), this, [this, url] { openWithOtherApplication(url); });
    menu->addSeparator();
    menu->addAction(L("ファイルマネージャで表示"), this, [this, url] { showInFileManager(url); });
    return menu;
}

void FileTreeView::copyPath(const QString &url, bool withAt) const {
    // Relative to the root at the time of the click, not the root when the menu was built.
    const QString path = RelativeFilePath::relativePath(m_rootURL, url);
    QApplication::clipboard()->setText(withAt ? QLatin1Char('@') + path : path);
}

void FileTreeView::openWithDefaultApplication(const QString &url) {
    // A failure (no handler) is the desktop's to report; nothing is lost.
    QDesktopServices::openUrl(QUrl::fromLocalFile(url));
}

void FileTreeView::openWithOtherApplication(const QString &url) {
    auto *dialog = new OpenWithDialog(url, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QDialog::accepted, this, [this, dialog, url] {
        const QString id = dialog->chosenApplicationID();
        // An empty ID means no application was chosen, so nothing is launched.
        if (id.isEmpty())
            return;
        // Starting reads the desktop file and may wait on the launcher: off the GUI thread.
        runInBackground(
            this, [id, url] { return DesktopApplications::launch(id, {url}).ok(); }, [](bool) {});
    });
    dialog->open();
}

void FileTreeView::showInFileManager(const QString &url) {
    // If the file manager cannot reveal the item, its parent folder is opened instead, without the
    // file selected.
    FileManagerReveal::showItem(url, this, [url](bool shown) {
        if (!shown)
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(url).absolutePath()));
    });
}

void FileTreeView::changeEvent(QEvent *event) {
    // The accessible name is a translated string, so it is set again when the language changes.
    if (event->type() == QEvent::LanguageChange)
        m_tree->setAccessibleName(LFor("session tab", "ファイル"));
    QWidget::changeEvent(event);
}

} // namespace Brindlewick
