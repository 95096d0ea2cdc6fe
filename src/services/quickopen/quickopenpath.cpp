#include "services/quickopen/quickopenpath.h"

namespace Brindlewick {

QString QuickOpenPath::abbreviate(const QString &path, const QString &home) {
    if (home.isEmpty())
        return path;
    if (path == home)
        return QStringLiteral("~");
    // Only a whole folder name counts: /home/ab does not begin with the home /home/a.
    if (path.startsWith(home) && path.size() > home.size() && path.at(home.size()) == QLatin1Char('/'))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

} // namespace Brindlewick
