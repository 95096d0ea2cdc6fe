/*
 * Classifies a file for the viewer and orders folder listings, using three constant tables built
 * once on first use: special whole names and extensions map to language names, and those map to
 * the highlighter's definition names. classify first stats the path, refuses anything but a
 * regular file, decides pictures, SVG drawings and oversized files from extension and size alone,
 * and only then reads at most sampleBytes to tell binary from Markdown, code and plain text. Each
 * failure of classify fills the optional ReadError and answers nullopt. sortedForDisplay drops two
 * names, then sorts folders first by precomputed collation keys.
 */
#include "services/files/fileclassifier.h"

#include "base/regularfile.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brindlewick {

namespace {

// Keys are lowercase whole file names; highlightLanguage lowercases before the lookup, so
// "CMakeLists.txt" answers cmake although "txt" has no row in the extension table.
const QHash<QString, QString> &specialNames() {
    static const QHash<QString, QString> table{
        {QStringLiteral("dockerfile"), QStringLiteral("dockerfile")},
        {QStringLiteral("makefile"), QStringLiteral("makefile")},
        {QStringLiteral("cmakelists.txt"), QStringLiteral("cmake")},
        {QStringLiteral("gemfile"), QStringLiteral("ruby")},
        {QStringLiteral("rakefile"), QStringLiteral("ruby")},
        {QStringLiteral("podfile"), QStringLiteral("ruby")},
        {QStringLiteral("package.swift"), QStringLiteral("swift")},
    };
    return table;
}

const QHash<QString, QString> &extensionLanguages() {
    // Built by a lambda in a static initialiser, which C++ runs once even when several threads
    // call at the same time.
    static const QHash<QString, QString> table = [] {
        const std::pair<const char *, const char *> rows[] = {
            {"swift", "swift"},   {"m", "objectivec"},   {"mm", "objectivec"},  {"h", "objectivec"},
            {"c", "c"},           {"cpp", "cpp"},        {"cc", "cpp"},         {"cxx", "cpp"},
            {"hpp", "cpp"},       {"hh", "cpp"},         {"hxx", "cpp"},        {"cs", "csharp"},
            {"js", "javascript"}, {"mjs", "javascript"}, {"cjs", "javascript"}, {"jsx", "javascript"},
            {"ts", "typescript"}, {"tsx", "typescript"}, {"py", "python"},      {"pyi", "python"},
            {"rb", "ruby"},       {"php", "php"},        {"go", "go"},          {"rs", "rust"},
            {"java", "java"},     {"kt", "kotlin"},      {"kts", "kotlin"},     {"scala", "scala"},
            {"dart", "dart"},     {"lua", "lua"},        {"pl", "perl"},        {"pm", "perl"},
            {"r", "r"},           {"html", "xml"},       {"htm", "xml"},        {"xml", "xml"},
            {"plist", "xml"},     {"svg", "xml"},        {"css", "css"},        {"scss", "scss"},
            {"less", "less"},     {"json", "json"},      {"yaml", "yaml"},      {"yml", "yaml"},
            {"toml", "ini"},      {"ini", "ini"},        {"conf", "ini"},       {"sql", "sql"},
            {"sh", "bash"},       {"bash", "bash"},      {"zsh", "bash"},       {"diff", "diff"},
            {"patch", "diff"},    {"gradle", "gradle"},  {"make", "makefile"},  {"mk", "makefile"},
        };
        QHash<QString, QString> t;
        for (const auto &[ext, language] : rows)
            t.insert(QString::fromLatin1(ext), QString::fromLatin1(language));
        return t;
    }();
    return table;
}

// The highlighter (KSyntaxHighlighting) names its definitions differently, case-sensitively.
const QHash<QString, QString> &definitionNames() {
    // Keys must cover every language the two tables above answer, which they do; a language
    // without a row would make definitionName answer an empty string.
    static const QHash<QString, QString> table = [] {
        const std::pair<const char *, const char *> rows[] = {
            {"swift", "Swift"},
            {"objectivec", "Objective-C"},
            {"c", "C"},
            {"cpp", "C++"},
            {"csharp", "C#"},
            {"javascript", "JavaScript"},
            {"typescript", "TypeScript"},
            {"python", "Python"},
            {"ruby", "Ruby"},
            {"php", "PHP/PHP"},
            {"go", "Go"},
            {"rust", "Rust"},
            {"java", "Java"},
            {"kotlin", "Kotlin"},
            {"scala", "Scala"},
            {"dart", "Dart"},
            {"lua", "Lua"},
            {"perl", "Perl"},
            {"r", "R Script"},
            {"xml", "XML"},
            {"css", "CSS"},
            {"scss", "SCSS"},
            {"less", "LESSCSS"},
            {"json", "JSON"},
            {"yaml", "YAML"},
            {"ini", "INI Files"},
            {"sql", "SQL"},
            {"bash", "Bash"},
            {"diff", "Diff"},
            {"gradle", "Groovy"},
            {"makefile", "Makefile"},
            {"dockerfile", "Dockerfile"},
            {"cmake", "CMake"},
        };
        QHash<QString, QString> t;
        for (const auto &[language, definition] : rows)
            t.insert(QString::fromLatin1(language), QString::fromLatin1(definition));
        return t;
    }();
    return table;
}

QString lastComponent(const QString &path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // Trailing slashes are not stripped here: "docs/" gives an empty name and so no extension.
    return slash < 0 ? path : path.mid(slash + 1);
}

QString extensionOf(const QString &name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not an extension (".bashrc" has none).
    return dot <= 0 ? QString() : name.mid(dot + 1).toLower();
}

QString errnoText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

// The extension must already be lowercase ("PNG" does not match); classify passes one from
// extensionOf, which lowercases it.
bool FileClassifier::isRasterImageExtension(const QString &ext) {
    static const QStringList raster{QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                    QStringLiteral("gif"),  QStringLiteral("heic"), QStringLiteral("heif"),
                                    QStringLiteral("webp"), QStringLiteral("tiff"), QStringLiteral("tif"),
                                    QStringLiteral("bmp")};
    return raster.contains(ext);
}

std::optional<QString> FileClassifier::highlightLanguage(const QString &fileNameOrPath) {
    // The whole name is lowercased before both lookups: "src/Main.CPP" becomes "main.cpp", is no
    // special name, and its extension "cpp" answers cpp.
    const QString name = lastComponent(fileNameOrPath).toLower();
    if (auto it = specialNames().constFind(name); it != specialNames().constEnd())
        return *it;
    const QString ext = extensionOf(name);
    if (ext.isEmpty())
        return std::nullopt;
    if (auto it = extensionLanguages().constFind(ext); it != extensionLanguages().constEnd())
        return *it;
    return std::nullopt;
}

QString FileClassifier::definitionName(const QString &language) {
    // Unknown language names answer an empty string.
    return definitionNames().value(language);
}

QStringList FileClassifier::languages() {
    // Keys of definitionNames are not included, so a language found only there is not listed.
    QStringList all = extensionLanguages().values() + specialNames().values();
    all.removeDuplicates();
    all.sort();
    return all;
}

std::optional<FileClassifier::Classification> FileClassifier::classify(const QString &path,
                                                                       qint64 maxPreviewBytes,
                                                                       qint64 maxImageBytes,
                                                                       ReadError *error) {
    auto fail = [&](const QString &reason) -> std::optional<Classification> {
        // The error is filled only when the caller passed somewhere to put it; every failure
        // answers nullopt.
        if (error)
            *error = {path, reason};
        return std::nullopt;
    };
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    // stat follows symbolic links (a loop fails with ELOOP).
    if (::stat(encoded.constData(), &st) != 0)
        return fail(errnoText(errno));
    // Folders, FIFOs, sockets and devices are never opened: reading a FIFO would block.
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("not a regular file"));
    // A non-positive size counts as 0.
    const qint64 size = st.st_size > 0 ? qint64(st.st_size) : 0;
    const QString name = lastComponent(path);
    const QString ext = extensionOf(name);

    // Pictures and SVG are decided by extension before any read, with pictures held to their own
    // limit: with maxPreviewBytes 1 MiB and maxImageBytes 20 MiB, a 5 MiB ".png" is an image while
    // a 5 MiB ".svg" is tooLarge with byteCount 5242880.
    if (isRasterImageExtension(ext))
        return size <= maxImageBytes ? Classification::of(Kind::image)
                                     : Classification::of(Kind::tooLarge, {}, size);
    if (ext == QLatin1String("svg"))
        return size <= maxPreviewBytes ? Classification::of(Kind::svg)
                                       : Classification::of(Kind::tooLarge, {}, size);
    // Every other file above maxPreviewBytes is tooLarge without being opened.
    if (size > maxPreviewBytes)
        return Classification::of(Kind::tooLarge, {}, size);

    // Opened non-blocking: should the path have been swapped for a FIFO since the stat, the read
    // refuses it at once.
    const RegularFileRead read = readRegularFile(path, sampleBytes);
    if (!read.ok)
        return fail(read.error != 0 ? errnoText(read.error) : read.reason());

    // A NUL byte anywhere in the sample makes the file binary, whatever its extension, before
    // Markdown and language checks.
    if (read.bytes.contains('\0'))
        return Classification::of(Kind::binary);
    if (ext == QLatin1String("md") || ext == QLatin1String("markdown"))
        return Classification::of(Kind::markdown);
    // The language comes from the name as given, so a link is highlighted by its own name, not its
    // target's.
    if (auto language = highlightLanguage(name))
        return Classification::of(Kind::code, *language);
    return Classification::of(Kind::plainText);
}

std::vector<FileClassifier::Entry> FileClassifier::sortedForDisplay(std::vector<Entry> entries) {
    // The two names are dropped before sorting, for files and folders alike.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry &e) {
                                     return e.name == QLatin1String(".git") ||
                                            e.name == QLatin1String(".DS_Store");
                                 }),
                  entries.end());
    // The collator uses the default locale.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys once per name: comparing through the collator each time is several times slower
    // on a folder of thousands of entries.
    struct Keyed {
        Entry entry;
        QCollatorSortKey key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (Entry &e : entries) {
        // Folded first: in the C locale Qt's sort keys ignore the collator's case setting.
        QCollatorSortKey key = collator.sortKey(e.name.toCaseFolded());
        keyed.push_back({std::move(e), std::move(key)});
    }
    // Stable, with a code-point tie-break so the order is fixed: "README" and "Readme" collate
    // equal once folded, and "README" comes first because 'E' is below 'e'.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        // A folder sorts before a file: true when only a is a folder.
        if (a.entry.isDirectory != b.entry.isDirectory)
            return a.entry.isDirectory;
        const int order = a.key.compare(b.key);
        if (order != 0)
            return order < 0;
        return a.entry.name < b.entry.name;
    });
    // The entries were moved into keyed, so the vector is cleared and refilled in sorted order.
    entries.clear();
    for (Keyed &k : keyed)
        entries.push_back(std::move(k.entry));
    return entries;
}

} // namespace Brindlewick
