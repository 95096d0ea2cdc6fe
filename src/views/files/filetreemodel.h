#pragma once

// The item model of the file tree over FileNode: the root's children are the top rows, a folder's
// children its rows. It follows the nodes' changes row by row, so the view keeps its selection and
// expansion across reloads. GUI thread.

#include <QAbstractItemModel>
#include <QPointer>

namespace Brindlewick {

class FileNode;

class FileTreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { NodeRole = Qt::UserRole + 1, PathRole, IsDirectoryRole };

    explicit FileTreeModel(QObject *parent = nullptr);

    void setRoot(FileNode *root);
    FileNode *root() const;
    FileNode *nodeAt(const QModelIndex &index) const;
    QModelIndex indexOf(const FileNode *node) const;

    // The symbol of a file row by its name: Markdown, picture, code or any other document.
    static QString fileSymbol(const QString &name);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QPointer<FileNode> m_root;
};

} // namespace Brindlewick
