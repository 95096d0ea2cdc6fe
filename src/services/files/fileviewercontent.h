#pragma once

// What the file viewer shows for a file: its text (Markdown, code with an optional highlighter
// language, SVG source), a picture's location, or why there is nothing to preview. Loading never
// fails; it reads at most the preview limit and never opens anything but a regular file. Any
// thread (the viewer loads off the GUI thread).

#include <QString>

#include <optional>

namespace Brindlewick {

struct FileViewerContent {
    enum class Kind { empty, markdown, code, image, svg, tooLarge, binary, unreadable };

    Kind kind = Kind::empty;
    QString text;                    // markdown, code, svg
    std::optional<QString> language; // code: the highlighter language, none for plain text
    QString url;                     // image, svg
    qint64 byteCount = 0;            // tooLarge

    static constexpr qint64 maxPreviewBytes = 1048576;
    static constexpr qint64 maxImageBytes = 10485760;

    static FileViewerContent load(const QString &path);
    static FileViewerContent of(Kind kind, const QString &text = {},
                                const std::optional<QString> &language = {}, const QString &url = {},
                                qint64 byteCount = 0) {
        FileViewerContent c;
        c.kind = kind;
        c.text = text;
        c.language = language;
        c.url = url;
        c.byteCount = byteCount;
        return c;
    }
    // Invalid UTF-8 becomes the replacement character; the text is never refused.
    static QString decode(const QByteArray &bytes);

    bool operator==(const FileViewerContent &) const = default;
};

} // namespace Brindlewick
