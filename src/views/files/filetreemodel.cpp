/*
 * Adapts a FileNode tree to QAbstractItemModel. Each index carries its FileNode as the internal
 * pointer, the root node stands for the invalid index, and a node's row is its position among its
 * parent's children. setRoot wires the root's row signals to the matching begin and end calls.
 * Because those signals carry the affected parent node, insertions and removals anywhere under the
 * root reach the view as row events. The about-to and done signals have to arrive in pairs for the
 * begin and end calls to balance.
 */
#include "views/files/filetreemodel.h"

#include "services/files/fileclassifier.h"
#include "services/files/filenode.h"
#include "views/common/symbols.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPalette>

namespace Brindlewick {

FileTreeModel::FileTreeModel(QObject *parent)
    : QAbstractItemModel(parent) {}

void FileTreeModel::setRoot(FileNode *root) {
    beginResetModel();
    // Disconnecting stops the old root's signals from reaching this model after it has been
    // replaced.
    if (m_root)
        disconnect(m_root, nullptr, this, nullptr);
    m_root = root;
    if (root) {
        // indexOf gives the invalid index for the root, so rows added at the top level are
        // inserted under the view's root.
        connect(root, &FileNode::rowsAboutToBeRemoved, this, [this](FileNode *parent, int first, int last) {
            beginRemoveRows(indexOf(parent), first, last);
        });
        connect(root, &FileNode::rowsRemoved, this, [this] { endRemoveRows(); });
        connect(root, &FileNode::rowsAboutToBeInserted, this, [this](FileNode *parent, int first, int last) {
            beginInsertRows(indexOf(parent), first, last);
        });
        connect(root, &FileNode::rowsInserted, this, [this] { endInsertRows(); });
        connect(root, &FileNode::nodeChanged, this, [this](FileNode *node) {
            // The root has no row, so a change to the root itself gives an invalid index and emits
            // nothing.
            const QModelIndex i = indexOf(node);
            if (i.isValid())
                Q_EMIT dataChanged(i, i);
        });
    }
    endResetModel();
}

FileNode *FileTreeModel::root() const {
    // The QPointer reads as null once the root node is destroyed, so a deleted root behaves like
    // no tree.
    return m_root.data();
}

FileNode *FileTreeModel::nodeAt(const QModelIndex &index) const {
    // The invalid index stands for the root; this is how index(), rowCount() and hasChildren()
    // reach the top level.
    return index.isValid() ? static_cast<FileNode *>(index.internalPointer()) : m_root.data();
}

QModelIndex FileTreeModel::indexOf(const FileNode *node) const {
    // The root and any parentless node have no row. Mapping them to the invalid index is what
    // makes parent() return it for top-level rows.
    if (!node || node == m_root || !node->parentNode())
        return {};
    return createIndex(node->row(), 0, const_cast<FileNode *>(node));
}

QString FileTreeModel::fileSymbol(const QString &name) {
    // dot > 0 skips a leading dot, so ".bashrc" has no extension. "Notes.MD" gives "md".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 ? name.mid(dot + 1).toLower() : QString();
    if (ext == QLatin1String("md") || ext == QLatin1String("markdown"))
        return QStringLiteral("doc.richtext");
    if (FileClassifier::isRasterImageExtension(ext) || ext == QLatin1String("svg"))
        return QStringLiteral("photo");
    // Any name with a highlighting language counts as code.
    if (FileClassifier::highlightLanguage(name))
        return QStringLiteral("doc.plaintext");
    return QStringLiteral("doc");
}

QModelIndex FileTreeModel::index(int row, int column, const QModelIndex &parent) const {
    const FileNode *node = nodeAt(parent);
    // Only column 0 exists. Out-of-range rows give the invalid index instead of reading past the
    // children.
    if (!node || column != 0 || row < 0 || row >= int(node->children().size()))
        return {};
    return createIndex(row, 0, node->children()[size_t(row)]);
}

QModelIndex FileTreeModel::parent(const QModelIndex &child) const {
    if (!child.isValid())
        return {};
    // The child's internal pointer is always a FileNode, because index() and indexOf() are the
    // only places indexes are made.
    return indexOf(static_cast<FileNode *>(child.internalPointer())->parentNode());
}

int FileTreeModel::rowCount(const QModelIndex &parent) const {
    const FileNode *node = nodeAt(parent);
    return node ? int(node->children().size()) : 0;
}

int FileTreeModel::columnCount(const QModelIndex &) const {
    return 1;
}

bool FileTreeModel::hasChildren(const QModelIndex &parent) const {
    const FileNode *node = nodeAt(parent);
    if (!node)
        return false;
    // A folder not read yet may have children: show its disclosure arrow until it is known empty.
    return node->isDirectory() && (!node->isLoaded() || !node->children().empty());
}

QVariant FileTreeModel::data(const QModelIndex &index, int role) const {
    const FileNode *node = index.isValid() ? nodeAt(index) : nullptr;
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->name();
    case Qt::ToolTipRole:
    case PathRole:
        return node->url();
    case Qt::DecorationRole: {
        // Drawn in the text colour, so the monochrome symbols stay visible on a dark palette.
        const QString symbol = node->isDirectory() ? QStringLiteral("folder") : fileSymbol(node->name());
        // Made on every request from the current application palette, so a palette switch shows up
        // the next time the view asks.
        return QIcon(symbolPixmap(symbol, 16, QGuiApplication::palette().color(QPalette::Text),
                                  qApp->devicePixelRatio()));
    }
    case IsDirectoryRole:
        return node->isDirectory();
    case NodeRole:
        return QVariant::fromValue(static_cast<QObject *>(const_cast<FileNode *>(node)));
    default:
        return {};
    }
}

} // namespace Brindlewick
