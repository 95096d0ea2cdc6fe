#pragma once

#include <QString>
#include <QUrl>

namespace Brindlewick {

// How the start page reaches the desktop: a web address to its default handler, a local page to
// the default web browser. The application gives the live one (GIO and the desktop services);
// neither call waits for the application it starts. GUI thread.
class DesktopOpening {
public:
    virtual ~DesktopOpening() = default;
    virtual void openURL(const QUrl &url) = 0;
    // In the application that opens https addresses; with none, the file's default handler.
    virtual void openInDefaultBrowser(const QString &filePath) = 0;
};

} // namespace Brindlewick
