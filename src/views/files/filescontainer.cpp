/*
 * Builds the Files tab as a horizontal splitter. The tree and the viewer are made with the shared
 * watcher thread, and the viewer also gets the shared highlighter. The tree's selection decides
 * which file the viewer shows.
 */
#include "views/files/filescontainer.h"

#include "services/files/directorywatchthread.h"
#include "views/files/codehighlightservice.h"
#include "views/files/filetreeview.h"
#include "views/files/fileviewer.h"

namespace Brindlewick {

FilesContainer::FilesContainer(const QString &workingDirectory, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_workingDirectory(workingDirectory)
    , m_watchThread(DirectoryWatchThread::make())
    , m_highlighter(std::make_shared<CodeHighlightService>()) {
    setObjectName(QStringLiteral("filesContainer"));
    // Neither pane can be dragged shut; each stops at its minimum width.
    setChildrenCollapsible(false);
    m_tree = new FileTreeView(workingDirectory, m_watchThread, this);
    m_tree->setMinimumWidth(180);
    m_tree->setMaximumWidth(480);
    m_viewer = new FileViewer(m_watchThread, m_highlighter, this);
    m_viewer->setMinimumWidth(320);
    addWidget(m_tree);
    addWidget(m_viewer);
    // Only the viewer takes extra width when the window grows; the tree keeps its width.
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({240, 720});
    connect(m_tree, &FileTreeView::selectionChanged, m_viewer, &FileViewer::setUrl);
}

FilesContainer::~FilesContainer() = default;

void FilesContainer::setWorkingDirectory(const QString &workingDirectory) {
    m_workingDirectory = workingDirectory;
    m_tree->setRootURL(workingDirectory);
    // setRootURL resets the tree's selection without emitting selectionChanged, so the viewer is
    // cleared here.
    m_viewer->setUrl(std::nullopt);
}

} // namespace Brindlewick
