#pragma once

#include "services/workspace/desktopopening.h"

#include <QObject>

namespace Brindlewick {

// The desktop behind the start page: web addresses through the desktop services (xdg-open), local
// pages in the application GIO names for https, found and started off the GUI thread (the first
// lookup reads every .desktop file). Without a browser, or when it cannot be started, the page
// goes to its default handler. GUI thread.
class LiveDesktopOpening final : public QObject, public DesktopOpening {
    Q_OBJECT
public:
    using QObject::QObject;
    void openURL(const QUrl &url) override;
    void openInDefaultBrowser(const QString &filePath) override;

Q_SIGNALS:
    // The page was handed to this application id, or to the default handler when it is empty
    // (for tests and diagnostics).
    void handedOver(const QString &filePath, const QString &applicationID);
};

} // namespace Brindlewick
