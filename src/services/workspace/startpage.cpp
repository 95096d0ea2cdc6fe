/*
 * Turns a project's start page text into an http(s) address, an absolute path to a Markdown or
 * HTML file, or an error kind with its message. classify trims the text and looks for a scheme
 * before "://". Otherwise it treats the text as a path that normalizedFilePath resolves against
 * the project folder, and the extension decides the file type. Only strings are worked on; no file
 * is opened.
 */
#include "services/workspace/startpage.h"

#include "base/localization.h"
#include "base/textsanitizing.h"

#include <QDir>
#include <QFileInfo>

namespace Brindlewick {

namespace {

// An ASCII letter followed by letters, digits, "+", "-" or "."; an empty string is not a scheme.
bool isScheme(const QString &s) {
    if (s.isEmpty())
        return false;
    const auto isAsciiLetter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    if (!isAsciiLetter(s.at(0)))
        return false;
    for (const QChar c : s) {
        const bool ok = isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                        c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

const QSet<QString> &StartPage::markdownExtensions() {
    static const QSet<QString> set{QStringLiteral("md"), QStringLiteral("markdown")};
    return set;
}

const QSet<QString> &StartPage::htmlExtensions() {
    static const QSet<QString> set{QStringLiteral("html"), QStringLiteral("htm")};
    return set;
}

QString StartPage::normalizedFilePath(const QString &path, const QString &projectRoot) {
    QString expanded = path;
    // Only "~" alone or "~/..." expands; "~user" is left as written and so becomes relative to the
    // project folder.
    if (expanded == QStringLiteral("~") || expanded.startsWith(QStringLiteral("~/")))
        expanded = QDir::homePath() + expanded.mid(1);
    if (!expanded.startsWith(QLatin1Char('/')))
        expanded = projectRoot + QLatin1Char('/') + expanded;
    return QDir::cleanPath(expanded);
}

Result<StartPageKind, StartPageError> StartPage::classify(const QString &raw, const QString &projectRoot) {
    const QString t = Text::trimSpaceAndLineBreaks(raw);
    if (t.isEmpty())
        return StartPageError::Empty;
    const qsizetype marker = t.indexOf(QStringLiteral("://"));
    // marker > 0 needs at least one character before "://", so a text starting with "://" falls
    // through to the file path branch.
    if (marker > 0) {
        const QString scheme = t.left(marker);
        if (isScheme(scheme)) {
            const QString lower = scheme.toLower();
            if (lower != QStringLiteral("http") && lower != QStringLiteral("https"))
                return StartPageError::UnsupportedScheme;
            const QUrl url(t, QUrl::StrictMode);
            // An address without a host opens nothing, so it counts as malformed too.
            if (!url.isValid() || url.host().isEmpty())
                return StartPageError::InvalidURL;
            return StartPageKind{StartPageKind::Type::URL, url, QString()};
        }
    }
    const QString file = normalizedFilePath(t, projectRoot);
    const QString name = QFileInfo(file).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // dot > 0 ignores a leading dot, so ".md" has no extension and is refused, while "notes.MD"
    // gives "md".
    const QString extension = dot > 0 ? name.mid(dot + 1).toLower() : QString();
    if (markdownExtensions().contains(extension))
        return StartPageKind{StartPageKind::Type::MarkdownFile, QUrl(), file};
    if (htmlExtensions().contains(extension))
        return StartPageKind{StartPageKind::Type::HTMLFile, QUrl(), file};
    // A path with no extension, or any other extension, ends here.
    return StartPageError::UnsupportedFileType;
}

QString StartPage::message(StartPageError error) {
    switch (error) {
    case StartPageError::Empty:
        return L("スタートページが未設定です。URL またはファイルパスを入力してください。");
    case StartPageError::UnsupportedScheme:
        return L("URL は http または https のみ指定できます。");
    case StartPageError::InvalidURL:
        return L("URL の形式が正しくありません。");
    case StartPageError::UnsupportedFileType:
        break;
    }
    return L("対応するのは Markdown（.md/.markdown）か HTML（.html/.htm）のファイルのみです。");
}

} // namespace Brindlewick
