/*
 * Builds a tree of FileNode objects that mirrors folders on disk; each node is a QObject child of
 * its parent node, and every row and change signal is emitted on the root for the whole tree.
 * Expanding a folder starts a DirectoryMonitor on the shared watch thread and loads its entries
 * through m_load, and every change the monitor reports loads them again. applyEntries matches the
 * new listing to the present children by name and kind, keeping matched nodes with their expansion
 * and monitors, and announces removals, insertions or a full reset with paired signals around each
 * change to m_children. Collapsing drops the monitors of a folder and everything under it but
 * keeps its children.
 */
#include "services/files/filenode.h"

#include "base/logging.h"
#include "services/files/directorymonitor.h"
#include "services/files/directorywatchthread.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace Brindlewick {

namespace {

constexpr std::chrono::milliseconds monitorDebounce{150};

QString lastComponent(const QString &path) {
    QString p = path;
    // Trailing slashes are stripped but a lone "/" is kept: "/home/me/" gives "me" and "/" gives
    // "/".
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? p : p.mid(slash + 1);
}

QString childPath(const QString &folder, const QString &name) {
    // Avoids a doubled slash at the root: "/" and "etc" give "/etc".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

// The root is always a folder and the only node given a watch thread; a null one leaves the whole
// tree without live refresh, because startMonitoring then returns at once.
FileNode::FileNode(const QString &url, std::shared_ptr<DirectoryWatchThread> watchThread, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_name(lastComponent(url))
    , m_isDirectory(true)
    , m_watchThread(std::move(watchThread)) {}

// The parent node is also the QObject parent, so deleting a node deletes its subtree; the watch
// thread is shared down the tree.
FileNode::FileNode(const QString &url, const QString &name, bool isDirectory, FileNode *parentNode)
    : QObject(parentNode)
    , m_url(url)
    , m_name(name)
    , m_isDirectory(isDirectory)
    , m_parentNode(parentNode)
    , m_watchThread(parentNode->m_watchThread) {}

FileNode::~FileNode() = default;

FileNode *FileNode::root() {
    FileNode *node = this;
    while (node->m_parentNode)
        node = node->m_parentNode;
    return node;
}

bool FileNode::isActive() const {
    return m_monitor && m_monitor->isActive();
}

void FileNode::setExpanded(bool expanded) {
    // Files and repeat calls do nothing.
    if (!m_isDirectory || m_isExpanded == expanded)
        return;
    m_isExpanded = expanded;
    if (expanded)
        activate();
    else
        deactivate();
    Q_EMIT root()->nodeChanged(this);
}

void FileNode::activate() {
    if (!m_isDirectory)
        return;
    // The watch starts before the load, so a change made while the folder is read causes one more
    // load instead of being lost.
    startMonitoring();
    // Expanded folders below were only deactivated when this one collapsed, so their monitors come
    // back too.
    for (FileNode *child : m_children)
        if (child->m_isExpanded)
            child->activate();
    loadChildren();
}

void FileNode::deactivate() {
    // m_isExpanded is left as it is below, which is what lets activate restore the subtree.
    m_monitor.reset();
    for (FileNode *child : m_children)
        child->deactivate();
}

void FileNode::startMonitoring() {
    // Files, folders already watched and trees without a watch thread start nothing.
    if (!m_isDirectory || m_monitor || !m_watchThread)
        return;
    auto monitor = std::make_unique<DirectoryMonitor>(m_watchThread, QStringList{m_url}, monitorDebounce,
                                                      this, [this] { loadChildren(); });
    if (Result<void> started = monitor->start(); !started) {
        // Shown without live refresh. The watch limit is said once per tree, not for every folder.
        if (m_watchThread->reportFailureOnce())
            qCDebug(lcFileNode, "monitor start failed for %s: %s", qUtf8Printable(m_url),
                    qUtf8Printable(started.error().description));
        // m_monitor stays empty, so a later activate tries again.
        return;
    }
    m_monitor = std::move(monitor);
}

void FileNode::loadChildren() {
    if (!m_isDirectory)
        return;
    // Only the path goes into the reading callable, which needs no node.
    const QString folder = m_url;
    // A newer load makes this one's result irrelevant; a deleted node receives none.
    m_load.run(
        this, [folder] { return readEntries(folder); },
        [this](const std::vector<FileClassifier::Entry> &entries) { applyEntries(entries); });
}

std::vector<FileClassifier::Entry> FileNode::readEntries(const QString &folder) {
    const QByteArray encoded = QFile::encodeName(folder);
    DIR *dir = ::opendir(encoded.constData());
    if (!dir) {
        qCDebug(lcFileNode, "readEntries failed at %s: %s", qUtf8Printable(folder), std::strerror(errno));
        // An empty answer makes applyEntries remove every child of the folder.
        return {};
    }
    std::vector<FileClassifier::Entry> entries;
    const int dirFd = ::dirfd(dir);
    while (dirent *e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        bool isDirectory = e->d_type == DT_DIR;
        // DT_UNKNOWN comes from file systems that leave d_type unset; fstatat relative to the
        // folder, with flags 0, follows links.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            // Follow a link to see what it names; a dangling or looping link is a file.
            struct stat st {};
            isDirectory = ::fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({QFile::decodeName(e->d_name), isDirectory});
    }
    ::closedir(dir);
    return FileClassifier::sortedForDisplay(std::move(entries));
}

FileNode::Reconciled FileNode::reconcile(const std::vector<FileNode *> &existing,
                                         const std::vector<FileClassifier::Entry> &entries,
                                         FileNode *parent) {
    // Existing children by name; the listing has unique names, so this finds at most one node per
    // entry.
    QHash<QString, FileNode *> byName;
    byName.reserve(int(existing.size()));
    for (FileNode *node : existing)
        byName.insert(node->m_name, node);
    Reconciled result;
    result.children.reserve(entries.size());
    QSet<FileNode *> reused;
    for (const FileClassifier::Entry &entry : entries) {
        FileNode *old = byName.value(entry.name);
        // A node is kept only when name and kind both match: a file replaced by a folder of the
        // same name gets a new node, and the old one is removed.
        if (old && old->m_isDirectory == entry.isDirectory && !reused.contains(old)) {
            reused.insert(old);
            result.children.push_back(old);
        } else {
            // The new node is owned by parent as its QObject child but is not in m_children until
            // applyEntries inserts it.
            result.children.push_back(
                new FileNode(childPath(parent->m_url, entry.name), entry.name, entry.isDirectory, parent));
        }
    }
    for (FileNode *node : existing)
        if (!reused.contains(node))
            result.removed.push_back(node);
    return result;
}

void FileNode::applyEntries(const std::vector<FileClassifier::Entry> &entries) {
    // A load that ends after its node was dropped from the tree (replaced, or under a removed
    // folder) has no rows to change.
    for (const FileNode *node = this; node; node = node->m_parentNode)
        if (node->m_detached)
            return;
    Reconciled next = reconcile(m_children, entries, this);
    FileNode *top = root();
    const QSet<FileNode *> removed(next.removed.begin(), next.removed.end());

    // Removals first, as contiguous ranges from the end so earlier rows keep their numbers.
    for (int last = int(m_children.size()) - 1; last >= 0;) {
        if (!removed.contains(m_children[size_t(last)])) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && removed.contains(m_children[size_t(first - 1)]))
            --first;
        Q_EMIT top->rowsAboutToBeRemoved(this, first, last);
        m_children.erase(m_children.begin() + first, m_children.begin() + last + 1);
        renumber();
        Q_EMIT top->rowsRemoved(this);
        last = first - 1;
    }
    for (FileNode *node : next.removed) {
        node->m_detached = true;
        node->deactivate();
        // Deletion is put off to the event loop, and m_detached makes any load of theirs ending
        // before that do nothing.
        node->deleteLater();
    }

    // What is left keeps its relative order in the new list (both are in display order), so the
    // new nodes go in as runs at their places.
    const QSet<FileNode *> present(m_children.begin(), m_children.end());
    bool inOrder = true;
    size_t k = 0;
    // Example: [a,d] left and a new list [a,x,y,d,z]: x and y go in as rows 1 to 2, then z as row
    // 4.
    while (k < next.children.size()) {
        if (k < m_children.size() && m_children[k] == next.children[k]) {
            ++k;
            continue;
        }
        if (present.contains(next.children[k])) {
            inOrder = false; // a kept node moved: the order itself changed
            break;
        }
        size_t end = k;
        while (end < next.children.size() && !present.contains(next.children[end]))
            ++end;
        Q_EMIT top->rowsAboutToBeInserted(this, int(k), int(end - 1));
        m_children.insert(m_children.begin() + qsizetype(k), next.children.begin() + qsizetype(k),
                          next.children.begin() + qsizetype(end));
        renumber();
        Q_EMIT top->rowsInserted(this);
        k = end;
    }
    // Kept nodes found out of order, or any remaining mismatch, end in a full reset: every row
    // removed, then the whole new list inserted.
    if (!inOrder || m_children != next.children) {
        if (!m_children.empty()) {
            Q_EMIT top->rowsAboutToBeRemoved(this, 0, int(m_children.size()) - 1);
            m_children.clear();
            Q_EMIT top->rowsRemoved(this);
        }
        if (!next.children.empty()) {
            Q_EMIT top->rowsAboutToBeInserted(this, 0, int(next.children.size()) - 1);
            m_children = next.children;
            renumber();
            Q_EMIT top->rowsInserted(this);
        }
    }
    // A kept folder may be a new one of the same name (removed and made again, as a build does
    // with its output): its watch went with the old one.
    for (FileNode *node : m_children)
        if (node->m_monitor && !removed.contains(node) && !node->m_detached)
            (void)node->m_monitor->start();
    const bool wasLoaded = m_isLoaded;
    m_isLoaded = true;
    // nodeChanged is emitted on the first load and whenever the folder turns out empty.
    if (!wasLoaded || next.children.empty())
        Q_EMIT top->nodeChanged(this);
}

void FileNode::renumber() {
    // m_row is each child's index in m_children; it is renumbered after each change, before the
    // matching rows signal.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->m_row = int(i);
}

} // namespace Brindlewick
