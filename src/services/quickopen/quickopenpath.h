#pragma once

#include <QString>

namespace Brindlewick {

// How the quick-open palette shows a project's folder: the home folder as "~".
struct QuickOpenPath {
    // "~" for `home` itself, "~/rest" below it, anything else (a sibling such as /home/ab beside
    // /home/a included) unchanged; unchanged too when `home` is empty.
    static QString abbreviate(const QString &path, const QString &home);
};

} // namespace Brindlewick
