#pragma once

#include "base/result.h"

#include <QSet>
#include <QString>
#include <QUrl>

namespace Brindlewick {

enum class StartPageError { Empty, UnsupportedScheme, InvalidURL, UnsupportedFileType };

// What a start page text names: a web address as typed, or a resolved Markdown or HTML file.
struct StartPageKind {
    enum class Type { URL, MarkdownFile, HTMLFile };
    Type type = Type::URL;
    QUrl url;         // for Type::URL
    QString filePath; // for the file types: absolute and standardised
    friend bool operator==(const StartPageKind &, const StartPageKind &) = default;
};

// Validates and classifies a project's start page text. Pure apart from reading HOME; touches no
// file; any thread.
struct StartPage {
    static const QSet<QString> &markdownExtensions(); // "md", "markdown"
    static const QSet<QString> &htmlExtensions();     // "html", "htm"

    // The trimmed text as an http(s) address (scheme compared in lower case), or as a file path
    // resolved against `projectRoot` with a Markdown or HTML extension.
    static Result<StartPageKind, StartPageError> classify(const QString &raw, const QString &projectRoot);
    // "~" expanded, relative paths taken from the project folder, "." and ".." removed (links are
    // not resolved).
    static QString normalizedFilePath(const QString &path, const QString &projectRoot);
    // The user-facing message of an error.
    static QString message(StartPageError error);
};

} // namespace Brindlewick
