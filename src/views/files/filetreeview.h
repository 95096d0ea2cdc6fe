#pragma once

// The left half of the Files tab: the working folder as a lazily loaded, live tree (the root
// itself is not shown). Expanding a folder reads and watches it; collapsing stops watching but
// keeps its shape. While hidden (the terminal tab) nothing is watched; on showing again the open
// folders are refreshed. Every row has a context menu: copy its path from the root (plain or
// with "@"), open it, open it with another application, show it in the file manager. GUI thread.

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QMenu;
class QStackedWidget;
class QTreeView;

namespace Brindlewick {

class DirectoryWatchThread;
class EmptyStatePanel;
class FileNode;
class FileTreeModel;

class FileTreeView final : public QWidget {
    Q_OBJECT
public:
    FileTreeView(const QString &rootURL, std::shared_ptr<DirectoryWatchThread> watchThread,
                 QWidget *parent = nullptr);
    ~FileTreeView() override;

    QString rootURL() const { return m_rootURL; }
    void setRootURL(const QString &rootURL);
    std::optional<QString> selection() const { return m_selection; }
    void setSelection(const std::optional<QString> &url);

    FileNode *root() const { return m_root; }
    QTreeView *treeView() const { return m_tree; }
    FileTreeModel *model() const { return m_model; }
    bool showsEmptyState() const;
    // The context menu for an entry (the caller owns it).
    QMenu *contextMenu(const QString &url, QWidget *parent);

    // Copies the entry's path from the root ("." for the root), with "@" in front when asked.
    void copyPath(const QString &url, bool withAt) const;
    void openWithDefaultApplication(const QString &url);
    void openWithOtherApplication(const QString &url);
    void showInFileManager(const QString &url);

Q_SIGNALS:
    void selectionChanged(const std::optional<QString> &url);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setUpRoot();
    void tearDownRoot();
    void updateEmptyState();
    void restoreExpansion(const QModelIndex &parent, int first, int last);

    QString m_rootURL;
    std::shared_ptr<DirectoryWatchThread> m_watchThread;
    FileNode *m_root = nullptr; // owned (QObject child)
    std::optional<QString> m_selection;
    QStackedWidget *m_stack = nullptr;
    QTreeView *m_tree = nullptr;
    FileTreeModel *m_model = nullptr;
    EmptyStatePanel *m_empty = nullptr;
};

} // namespace Brindlewick
