/*
 * Opens web addresses through QDesktopServices, and local pages in the default application for
 * https, which is looked up and launched in a background task whose result returns to this object.
 */
#include "views/dashboard/livedesktopopening.h"

#include "base/backgroundtask.h"
#include "platform/desktopapplications.h"

#include <QDesktopServices>

namespace Brindlewick {

void LiveDesktopOpening::openURL(const QUrl &url) {
    QDesktopServices::openUrl(url);
}

void LiveDesktopOpening::openInDefaultBrowser(const QString &filePath) {
    runInBackground(
        this,
        [filePath]() -> QString {
            const auto browser = DesktopApplications::defaultForURIScheme(QStringLiteral("https"));
            if (!browser)
                return QString();
            // The worker returns the id only after a successful launch; an empty id makes the GUI
            // side fall back to QDesktopServices, and handedOver fires either way.
            return DesktopApplications::launch(browser->id, {filePath}).ok() ? browser->id : QString();
        },
        [this, filePath](const QString &applicationID) {
            if (applicationID.isEmpty())
                QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
            Q_EMIT handedOver(filePath, applicationID);
        });
}

} // namespace Brindlewick
