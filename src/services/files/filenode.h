#pragma once

// One entry of the file tree: a folder or a file under the tree's root. Folders load their
// children lazily off the GUI thread (a newer load replaces an older one, whose result is dropped),
// watch themselves while active and reload 0.15 s after a change, and keep the nodes of unchanged
// names (with their expansion and children) across reloads. The root relays every change of the
// tree's shape as signals, for the model the tree view reads. GUI thread.

#include "base/backgroundtask.h"
#include "services/files/fileclassifier.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace Brindlewick {

class DirectoryMonitor;
class DirectoryWatchThread;

class FileNode final : public QObject {
    Q_OBJECT
public:
    // A root node: a folder whose monitors watch on `watchThread`.
    FileNode(const QString &url, std::shared_ptr<DirectoryWatchThread> watchThread,
             QObject *parent = nullptr);
    ~FileNode() override;

    QString url() const { return m_url; }
    QString name() const { return m_name; }
    bool isDirectory() const { return m_isDirectory; }
    bool isExpanded() const { return m_isExpanded; }
    bool isLoaded() const { return m_isLoaded; }
    bool isActive() const;
    const std::vector<FileNode *> &children() const { return m_children; }
    FileNode *parentNode() const { return m_parentNode; }
    int row() const { return m_row; }
    FileNode *root();

    // Expanding activates the folder (and its descendants still marked expanded); collapsing
    // deactivates it and all below, keeping their marks and children.
    void setExpanded(bool expanded);
    void activate();
    void deactivate();
    void loadChildren();
    void startMonitoring();

    // Lists a folder's direct entries (hidden ones too) in display order; an unlistable folder gives
    // an empty list (logged at debug level). Any thread.
    static std::vector<FileClassifier::Entry> readEntries(const QString &folder);

    struct Reconciled {
        std::vector<FileNode *> children; // reused and new nodes, in the entries' order
        std::vector<FileNode *> removed;  // existing nodes whose name or kind is gone, old order
    };
    // Reuses an existing child with the same name and kind; new nodes are made as children of
    // `parent` (not expanded, not loaded).
    static Reconciled reconcile(const std::vector<FileNode *> &existing,
                                const std::vector<FileClassifier::Entry> &entries, FileNode *parent);

Q_SIGNALS:
    // Emitted by the root for any node of its tree.
    void rowsAboutToBeRemoved(FileNode *parent, int first, int last);
    void rowsRemoved(FileNode *parent);
    void rowsAboutToBeInserted(FileNode *parent, int first, int last);
    void rowsInserted(FileNode *parent);
    void nodeChanged(FileNode *node);

private:
    FileNode(const QString &url, const QString &name, bool isDirectory, FileNode *parentNode);
    void applyEntries(const std::vector<FileClassifier::Entry> &entries);
    void renumber();

    QString m_url;
    QString m_name;
    bool m_isDirectory = false;
    bool m_isExpanded = false;
    bool m_isLoaded = false;
    bool m_detached = false; // removed from its parent's children, waiting to be deleted
    FileNode *m_parentNode = nullptr;
    int m_row = 0;
    std::vector<FileNode *> m_children; // owned as QObject children
    std::shared_ptr<DirectoryWatchThread> m_watchThread;
    std::unique_ptr<DirectoryMonitor> m_monitor;
    BackgroundSlot m_load;
};

} // namespace Brindlewick
