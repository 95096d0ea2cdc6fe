#pragma once

// The path of an entry as copied from the file tree: relative to the tree's root when the entry
// lies inside it (both with symbolic links resolved), else the entry's absolute resolved path.
// Touches the file system only to resolve links; any thread.

#include <QString>

namespace Brindlewick {

struct RelativeFilePath {
    // "." for the root itself.
    static QString relativePath(const QString &root, const QString &file);
    // Symbolic links resolved as far as the path exists, then "." and ".." folded.
    static QString resolved(const QString &path);
};

} // namespace Brindlewick
