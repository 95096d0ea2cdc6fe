#pragma once

// Shows a file selected in the desktop's file manager through the freedesktop FileManager1
// interface on the session bus. The call is asynchronous; `done` learns on the context's thread
// whether a file manager took it (without one, the caller opens the containing folder instead).
// GUI thread.

#include <QString>

#include <functional>

class QObject;

namespace Brindlewick {

namespace FileManagerReveal {

void showItem(const QString &path, QObject *context, std::function<void(bool shown)> done);

} // namespace FileManagerReveal

} // namespace Brindlewick
