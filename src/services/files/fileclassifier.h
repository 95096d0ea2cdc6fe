#pragma once

// What a file is for the viewer (Markdown, code in a highlighter language, plain text, a picture,
// an SVG drawing, binary or too large to preview) and the order in which the file tree lists a
// folder. The tables are constant; `classify` reads at most the first 8 KiB of the file and never
// opens anything but a regular file. Any thread.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Brindlewick {

struct FileClassifier {
    // One listed folder entry.
    struct Entry {
        QString name;
        bool isDirectory = false;
        bool operator==(const Entry &) const = default;
    };

    enum class Kind { markdown, code, plainText, image, svg, binary, tooLarge };
    struct Classification {
        Kind kind = Kind::plainText;
        QString language;     // the highlighter language name, for `code`
        qint64 byteCount = 0; // the file's size, for `tooLarge`
        static Classification of(Kind kind, const QString &language = {}, qint64 byteCount = 0) {
            Classification c;
            c.kind = kind;
            c.language = language;
            c.byteCount = byteCount;
            return c;
        }
        bool operator==(const Classification &) const = default;
    };
    // Why classify failed: the file (or what a link points to) is missing, unreadable or not a
    // regular file.
    struct ReadError {
        QString path;
        QString reason;
    };

    static constexpr qint64 sampleBytes = 8192;

    static bool isRasterImageExtension(const QString &lowercasedExtension);
    // The language for a file name or path: a special file name first, then the extension.
    static std::optional<QString> highlightLanguage(const QString &fileNameOrPath);
    // The highlighter's definition name for one of our language names ("cpp" → "C++").
    static QString definitionName(const QString &language);
    // Every language name the tables use, for checking that the highlighter knows each one.
    static QStringList languages();

    // Classifies the file at `path`. Symbolic links are resolved; the name and extension are taken
    // from `path` as given.
    static std::optional<Classification> classify(const QString &path, qint64 maxPreviewBytes,
                                                  qint64 maxImageBytes, ReadError *error = nullptr);

    // Drops ".git" and ".DS_Store"; folders first; then by a localised, case-insensitive
    // comparison of the names, equal ones by code points.
    static std::vector<Entry> sortedForDisplay(std::vector<Entry> entries);
};

} // namespace Brindlewick
