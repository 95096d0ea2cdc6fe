#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Brindlewick {

// One installed desktop application, as the desktop's application database describes it.
struct DesktopApplication {
    QString id;         // the desktop file id, e.g. "firefox-esr.desktop"
    QString name;       // the localised display name
    QString executable; // the program its Exec line starts (may be empty)
    QString iconName;   // a themed icon name, or a file path, or empty
    friend bool operator==(const DesktopApplication &, const DesktopApplication &) = default;
};

// The applications for one file: those the desktop recommends for its content type first,
// then every other application that is shown in menus, each list sorted by name.
struct ApplicationChoices {
    QString contentType;
    QList<DesktopApplication> recommended;
    QList<DesktopApplication> others;
};

// The desktop's application database through GIO: default handlers for a URI scheme or a file,
// the applications that can open a file, and launching one with files. Every call may read the
// desktop files and mimeapps.list from disk (the first one scans them all), so call these off the
// GUI thread; GIO guards its own caches, and launching double-forks, so no child is left to reap.
// Stateless: GIO reads XDG_DATA_HOME, XDG_DATA_DIRS and XDG_CONFIG_HOME once per process.
namespace DesktopApplications {

// The default application for a URI scheme such as "https" (x-scheme-handler/<scheme>), if any.
std::optional<DesktopApplication> defaultForURIScheme(const QString &scheme);

// The content type GIO guesses for a file from its name and first bytes, e.g. "text/markdown".
QString contentTypeOf(const QString &filePath);

// The default application for a file's content type, if any.
std::optional<DesktopApplication> defaultForFile(const QString &filePath);

// The recommended applications for the file's content type, then every other installed one.
ApplicationChoices applicationsForFile(const QString &filePath);

// Starts the application with the given files (as file paths or URIs, whichever its Exec line
// takes). An unknown id or a failed start is an error with GIO's message.
Result<void> launch(const QString &applicationID, const QStringList &filePaths);

} // namespace DesktopApplications

} // namespace Brindlewick
