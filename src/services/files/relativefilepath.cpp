/*
 * Resolves both paths through their longest existing ancestor, then compares them component by
 * component, so a root of /a never claims /ab/file.
 */
#include "services/files/relativefilepath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Brindlewick {

QString RelativeFilePath::resolved(const QString &path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A path that does not exist (deleted meanwhile, a dangling link): resolve its longest
    // existing ancestor and keep the rest as written.
    QString head = absolute;
    QStringList tail;
    // Walks up one component at a time: for /x/gone/f.txt it tries /x/gone, then /x, and if /x
    // resolves to /y the result is /y/gone/f.txt. If no ancestor resolves, the absolute path is
    // returned unchanged.
    while (!head.isEmpty() && head != QLatin1String("/")) {
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        tail.prepend(head.mid(slash + 1));
        head = slash <= 0 ? QStringLiteral("/") : head.left(slash);
        const QString c = QFileInfo(head).canonicalFilePath();
        if (!c.isEmpty())
            return QDir::cleanPath(c + QLatin1Char('/') + tail.join(QLatin1Char('/')));
    }
    return absolute;
}

QString RelativeFilePath::relativePath(const QString &root, const QString &file) {
    const QString rootPath = resolved(root);
    const QString filePath = resolved(file);
    const QStringList rootParts = rootPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList fileParts = filePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (fileParts.size() >= rootParts.size() &&
        std::equal(rootParts.begin(), rootParts.end(), fileParts.begin())) {
        const QStringList rest = fileParts.mid(rootParts.size());
        // Equal paths leave no rest, which gives "."; outside the root, the resolved absolute file
        // path is returned.
        return rest.isEmpty() ? QStringLiteral(".") : rest.join(QLatin1Char('/'));
    }
    return filePath;
}

} // namespace Brindlewick
