#pragma once

// The Files tab of a session window: the working folder's tree on the left (180–480 px wide,
// 240 at first) and the viewer of the selected file on the right (at least 320 px). The two share
// one watcher thread (one inotify instance) and the viewer's highlighter. GUI thread.

#include <QSplitter>
#include <QString>

#include <memory>

namespace Brindlewick {

class CodeHighlightService;
class DirectoryWatchThread;
class FileTreeView;
class FileViewer;

class FilesContainer final : public QSplitter {
    Q_OBJECT
public:
    explicit FilesContainer(const QString &workingDirectory, QWidget *parent = nullptr);
    ~FilesContainer() override;

    // Points the tree at another folder: the old tree's monitors stop.
    void setWorkingDirectory(const QString &workingDirectory);
    QString workingDirectory() const { return m_workingDirectory; }
    FileTreeView *tree() const { return m_tree; }
    FileViewer *viewer() const { return m_viewer; }
    std::shared_ptr<DirectoryWatchThread> watchThread() const { return m_watchThread; }

private:
    QString m_workingDirectory;
    std::shared_ptr<DirectoryWatchThread> m_watchThread;
    std::shared_ptr<CodeHighlightService> m_highlighter;
    FileTreeView *m_tree = nullptr;
    FileViewer *m_viewer = nullptr;
};

} // namespace Brindlewick
