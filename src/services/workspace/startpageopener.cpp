/*
 * Opens a project's start page after classifying its text: addresses and HTML files go straight to
 * the desktop, while Markdown files are first rendered into a generated HTML page. The conversion
 * runs as a background task. It checks type, size and UTF-8 before rendering and writes the page
 * atomically to a per-project path. Its outcome comes back to a completion that opens the page and
 * reports through done.
 */
#include "services/workspace/startpageopener.h"

#include "base/atomicfile.h"
#include "base/backgroundtask.h"
#include "base/localization.h"
#include "base/regularfile.h"
#include "base/utf8validation.h"
#include "persistence/appsupportpaths.h"
#include "services/workspace/desktopopening.h"
#include "services/workspace/markdownhtml.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <sys/stat.h>

namespace Brindlewick {

namespace {

// The invalid field has no meaning for these kinds; Empty only fills it, so two such errors
// compare equal when their kinds match.
StartPageOpenError openError(StartPageOpenError::Kind kind) {
    return StartPageOpenError{kind, StartPageError::Empty};
}

} // namespace

QString StartPageOpenError::message() const {
    switch (kind) {
    case Kind::InvalidValue:
        return StartPage::message(invalid);
    case Kind::FileNotFound:
        return L("スタートページのファイルが見つかりません。パスを確認してください。");
    case Kind::FileTooLarge:
        return L("ファイルが大きすぎます（上限 5MB）。");
    case Kind::ReadFailed:
        return L("ファイルを読み込めませんでした。");
    case Kind::WriteFailed:
        break;
    }
    return L("スタートページの生成に失敗しました。");
}

QString StartPageOpener::pagePath(const QString &startPagesRoot, const QUuid &projectID) {
    // Braces are dropped and the id upper-cased, so one project always maps to the same file name
    // in the start-pages folder.
    return startPagesRoot + QLatin1Char('/') + projectID.toString(QUuid::WithoutBraces).toUpper() +
           QStringLiteral(".html");
}

Result<QString, StartPageOpenError> StartPageOpener::convertMarkdown(const QString &source,
                                                                     const QString &destination) {
    using Kind = StartPageOpenError::Kind;
    const QByteArray sourceName = QFile::encodeName(source);
    struct stat st {};
    // A missing file, or a path through something that is not a directory, counts as not found;
    // other stat failures count as read failures.
    if (::stat(sourceName.constData(), &st) != 0)
        return openError(errno == ENOENT || errno == ENOTDIR ? Kind::FileNotFound : Kind::ReadFailed);
    // Directories, FIFOs and devices are refused before any read.
    if (!S_ISREG(st.st_mode))
        return openError(Kind::ReadFailed);
    if (st.st_size > maximumMarkdownBytes)
        return openError(Kind::FileTooLarge);

    // The file may have grown since it was measured (or been swapped for a FIFO, which must not
    // block the conversion): never read more than the limit allows.
    const RegularFileRead read = readRegularFile(source, maximumMarkdownBytes + 1);
    if (!read.ok)
        return openError(Kind::ReadFailed);
    const QByteArray &bytes = read.bytes;
    if (bytes.size() > maximumMarkdownBytes)
        return openError(Kind::FileTooLarge);
    // Invalid UTF-8 is refused rather than decoded with replacement characters.
    if (!Utf8::isValid(bytes.constData(), bytes.size()))
        return openError(Kind::ReadFailed);

    const QString name = QFileInfo(source).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The title drops only the last extension: "notes.v2.md" gives "notes.v2", and ".md" keeps its
    // whole name.
    const QString title = dot > 0 ? name.left(dot) : name;
    const QString page = MarkdownHTML::document(MarkdownHTML::renderBody(QString::fromUtf8(bytes)), title);

    // A failure to create the folder or to write the page is reported as WriteFailed.
    if (!AppSupportPaths::makePath(QFileInfo(destination).absolutePath(), 0700))
        return openError(Kind::WriteFailed);
    if (!AtomicFile::replace(destination, page.toUtf8(), 0600))
        return openError(Kind::WriteFailed);
    return destination;
}

void StartPageOpener::open(const QString &raw, const QString &projectRoot, const QUuid &projectID,
                           const QString &startPagesRoot, DesktopOpening &desktop, QObject *requester,
                           Done done) {
    using Kind = StartPageOpenError::Kind;
    const auto classified = StartPage::classify(raw, projectRoot);
    if (!classified) {
        done(StartPageOpenError{Kind::InvalidValue, classified.error()});
        return;
    }
    // URL and HTML pages are handled on the calling thread and report at once; only Markdown
    // reaches the background conversion below.
    const StartPageKind kind = classified.value();
    switch (kind.type) {
    case StartPageKind::Type::URL:
        desktop.openURL(kind.url);
        done(std::nullopt);
        return;
    case StartPageKind::Type::HTMLFile:
        // The HTML file is not read here; only its existence is checked before it goes to the
        // browser.
        if (!QFileInfo::exists(kind.filePath)) {
            done(openError(Kind::FileNotFound));
            return;
        }
        desktop.openInDefaultBrowser(kind.filePath);
        done(std::nullopt);
        return;
    case StartPageKind::Type::MarkdownFile:
        break;
    }
    const QString destination = pagePath(startPagesRoot, projectID);
    const QString source = kind.filePath;
    // The conversion's outcome travels as a plain pair: a future's value must be default-constructible.
    using Outcome = std::pair<QString, std::optional<StartPageOpenError>>;
    runInBackground(
        requester,
        [source, destination]() -> Outcome {
            const auto converted = convertMarkdown(source, destination);
            if (!converted)
                return {QString(), converted.error()};
            return {converted.value(), std::nullopt};
        },
        [&desktop, done = std::move(done)](const Outcome &outcome) {
            if (outcome.second) {
                done(outcome.second);
                return;
            }
            desktop.openInDefaultBrowser(outcome.first);
            done(std::nullopt);
        });
}

} // namespace Brindlewick
