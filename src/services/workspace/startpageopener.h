#pragma once

#include "base/result.h"
#include "services/workspace/startpage.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace Brindlewick {

class DesktopOpening;

// Why a start page could not be opened.
struct StartPageOpenError {
    enum class Kind { InvalidValue, FileNotFound, FileTooLarge, ReadFailed, WriteFailed };
    Kind kind = Kind::ReadFailed;
    StartPageError invalid = StartPageError::Empty; // for Kind::InvalidValue
    friend bool operator==(const StartPageOpenError &, const StartPageOpenError &) = default;

    QString message() const;
};

// Opens a project's start page: a web address with its default handler, an HTML file in the
// default web browser, a Markdown file converted first (off the GUI thread) into a standalone page
// in the start-pages folder, which then opens in the default web browser.
class StartPageOpener {
public:
    // Markdown sources larger than this are refused before they are read.
    static constexpr qint64 maximumMarkdownBytes = 5 * 1024 * 1024;

    // The page generated for a project: <startPagesRoot>/<PROJECT-ID>.html.
    static QString pagePath(const QString &startPagesRoot, const QUuid &projectID);

    // Reads the Markdown file, renders it and writes the page atomically to `destination`, whose
    // folder is created owner-only (0700) when missing. Blocking; any thread.
    static Result<QString, StartPageOpenError> convertMarkdown(const QString &source,
                                                               const QString &destination);

    using Done = std::function<void(std::optional<StartPageOpenError>)>;
    // Classifies `raw` against `projectRoot` again and opens it through `desktop`. `done` runs on
    // the GUI thread with none when the page was handed to the desktop, unless `requester` is gone
    // by then. GUI thread.
    static void open(const QString &raw, const QString &projectRoot, const QUuid &projectID,
                     const QString &startPagesRoot, DesktopOpening &desktop, QObject *requester, Done done);
};

} // namespace Brindlewick
