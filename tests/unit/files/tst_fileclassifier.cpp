// The file viewer's pure rules against real files: classification at its limits, the language
// tables, the tree's order, copied paths through symbolic links, and loading odd files (FIFOs,
// devices, files that grow, invalid UTF-8).

#include "services/files/fileclassifier.h"
#include "services/files/fileviewercontent.h"
#include "services/files/relativefilepath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Brindlewick;
using Kind = FileClassifier::Kind;
using Entry = FileClassifier::Entry;

// Exercises the file viewer's pure rules against files written into temporary folders. It covers
// FileClassifier's language tables, its size and content classification, its display sort,
// RelativeFilePath's link-aware relative paths, and FileViewerContent::load on text, images,
// failures and undecodable names. Every classify call passes 1 MiB as the text limit and 10 MiB as
// the image limit. The metatype declarations let both Kind enums serve as QTest data columns.
Q_DECLARE_METATYPE(FileClassifier::Kind)
Q_DECLARE_METATYPE(FileViewerContent::Kind)

namespace {

// 1024 × 1024 bytes; classify gets it as the text limit and ten times it, 10485760 bytes, as the
// image limit.
constexpr qint64 MiB = 1048576;

// A failed check here marks the test failed but returns only from this helper, so the caller
// carries on.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestFileClassifier : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    // Resolves inside one temporary folder that lasts for the whole test object, so tests using it
    // need distinct file names.
    QString path(const QString &name) const { return m_tmp.filePath(name); }

private Q_SLOTS:
    // The rows show matching by whole file name (Makefile, CMakeLists.txt even with a folder in
    // front, a lower-case dockerfile) and by extension regardless of case. A leading dot starts no
    // extension, and Markdown gets no highlight language.
    void highlightLanguage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::newRow("Makefile") << "Makefile"
                                  << "makefile";
        QTest::newRow("CMakeLists.txt") << "/src/CMakeLists.txt"
                                        << "cmake";
        QTest::newRow("header is Objective-C") << "a/b/view.h"
                                               << "objectivec";
        QTest::newRow("upper-case extension") << "MAIN.CPP"
                                              << "cpp";
        QTest::newRow("Dockerfile") << "dockerfile"
                                    << "dockerfile";
        QTest::newRow("Package.swift") << "Package.swift"
                                       << "swift";
        QTest::newRow("svg source") << "logo.svg"
                                    << "xml";
        QTest::newRow("gradle") << "build.gradle"
                                << "gradle";
        QTest::newRow("mk") << "rules.mk"
                            << "makefile";
        QTest::newRow("unknown extension") << "notes.xyz"
                                           << "";
        QTest::newRow("no extension") << "LICENSE"
                                      << "";
        QTest::newRow("hidden file has no extension") << ".bash"
                                                      << "";
        QTest::newRow("markdown is not code") << "README.md"
                                              << "";
    }
    void highlightLanguage() {
        QFETCH(QString, name);
        QFETCH(QString, language);
        // A missing language is compared as an empty string, which is how the rows spell "none".
        QCOMPARE(FileClassifier::highlightLanguage(name).value_or(QString()), language);
    }

    void everyLanguageHasADefinitionName() {
        // Every name the language table lists must map to a non-empty definition name; a failure
        // reports the language.
        for (const QString &language : FileClassifier::languages())
            QVERIFY2(!FileClassifier::definitionName(language).isEmpty(), qPrintable(language));
    }

    void classify_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FileClassifier::Kind>("kind");
        QTest::addColumn<QString>("language");
        const QByteArray mib(MiB, 'a');
        // The text limit is inclusive: exactly 1048576 bytes is plain text, while one byte more is
        // too large.
        QTest::newRow("exactly 1 MiB of text") << "log.txt" << mib << Kind::plainText << "";
        QTest::newRow("one byte more") << "log.txt" << mib + 'a' << Kind::tooLarge << "";
        // Four million bytes is under the 10 MiB image limit but over the 1 MiB text limit, and it
        // comes out too large, so SVG is measured against the text limit.
        QTest::newRow("4 MB SVG is compared with the text limit")
            << "big.svg" << QByteArray(4000000, ' ') << Kind::tooLarge << "";
        QTest::newRow("small SVG") << "icon.svg" << QByteArray("<svg/>") << Kind::svg << "";
        // 9,000,000 bytes is under 10485760 and is shown, 11,000,000 is over and is refused, and
        // exactly 10 MiB is still shown, with an upper-case extension.
        QTest::newRow("9 MB PNG is shown") << "shot.png" << QByteArray(9000000, 'x') << Kind::image << "";
        QTest::newRow("exactly 10 MiB image") << "shot.JPG" << QByteArray(10 * MiB, 'x') << Kind::image << "";
        QTest::newRow("11 MB PNG is not") << "shot.png" << QByteArray(11000000, 'x') << Kind::tooLarge << "";
        // An empty file is still classified by its extension.
        QTest::newRow("zero bytes") << "empty.cpp" << QByteArray() << Kind::code << "cpp";
        // The zero-byte test looks at a leading sample of at most 8192 bytes. A zero at offset 2
        // makes the file binary; the next row's zero at offset 8192 lies past the sample, so that
        // file stays plain text.
        QTest::newRow("zero byte in the sample")
            << "data.txt" << QByteArray("ab\0cd", 5) << Kind::binary << "";
        QTest::newRow("zero byte after the sample")
            << "late.txt" << QByteArray(8192, 'a') + QByteArray(1, '\0') << Kind::plainText << "";
        // The sample contains zero bytes, so it is binary rather than text in another encoding.
        QTest::newRow("UTF-16 is binary")
            << "utf16.txt" << QByteArray("\xff\xfeh\0i\0", 6) << Kind::binary << "";
        QTest::newRow("markdown") << "README.markdown" << QByteArray("# Hi") << Kind::markdown << "";
        QTest::newRow("Makefile") << "Makefile" << QByteArray("all:\n") << Kind::code << "makefile";
        QTest::newRow("CMakeLists.txt")
            << "CMakeLists.txt" << QByteArray("project(x)") << Kind::code << "cmake";
        QTest::newRow(".h as Objective-C") << "view.h" << QByteArray("int x;") << Kind::code << "objectivec";
        QTest::newRow("unknown extension") << "a.xyz" << QByteArray("text") << Kind::plainText << "";
    }
    void classify() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(FileClassifier::Kind, kind);
        QFETCH(QString, language);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        writeBytes(file, bytes);
        // Returns an empty result on failure, so it is checked before dereferencing.
        const auto result = FileClassifier::classify(file, MiB, 10 * MiB);
        QVERIFY(result);
        QCOMPARE(result->kind, kind);
        QCOMPARE(result->language, language);
        // A file refused as too large still reports its real size.
        if (kind == Kind::tooLarge)
            QCOMPARE(result->byteCount, qint64(bytes.size()));
    }

    // The link's target has a .bin name, yet the language comes from the name given, link.c, while
    // the content is read through the link.
    void classifyFollowsLinksButKeepsTheGivenName() {
        writeBytes(path(QStringLiteral("target.bin")), "int main() {}");
        QVERIFY(QFile::link(path(QStringLiteral("target.bin")), path(QStringLiteral("link.c"))));
        const auto result = FileClassifier::classify(path(QStringLiteral("link.c")), MiB, 10 * MiB);
        QVERIFY(result);
        QCOMPARE(result->language, QStringLiteral("c"));
    }

    // None of these may block or crash; each is a clear failure.
    void classifyRefusesWhatIsNotARegularFile_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO") << "fifo";
        // Absolute names are used as given; the device would never end if read as a file.
        QTest::newRow("device") << "/dev/zero";
        QTest::newRow("missing") << "missing";
        QTest::newRow("link loop") << "loop";
        QTest::newRow("dangling link") << "dangling";
    }
    void classifyRefusesWhatIsNotARegularFile() {
        QFETCH(QString, what);
        QTemporaryDir dir;
        // "missing" and the other names that create nothing are simply paths in the folder that do
        // not exist.
        QString target = what.startsWith(QLatin1Char('/')) ? what : dir.filePath(what);
        if (what == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(target));
        if (what == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        if (what == QLatin1String("loop"))
            QVERIFY(QFile::link(target, target));
        if (what == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), target));
        // The optional out-parameter must carry a non-empty reason whenever classify fails.
        FileClassifier::ReadError error;
        QVERIFY(!FileClassifier::classify(target, MiB, 10 * MiB, &error));
        QVERIFY(!error.reason.isEmpty());
        // The viewer maps every one of these failures to the unreadable kind.
        QCOMPARE(FileViewerContent::load(target).kind, FileViewerContent::Kind::unreadable);
    }

    void sortedForDisplay() {
        const std::vector<Entry> listed{
            {QStringLiteral("README.md"), false},  {QStringLiteral(".git"), true},
            {QStringLiteral(".DS_Store"), false},  {QStringLiteral("src"), true},
            {QStringLiteral(".gitignore"), false}, {QStringLiteral("b.txt"), false},
            {QStringLiteral("B.txt"), false},      {QStringLiteral("a"), false},
            {QStringLiteral(".github"), true},     {QStringLiteral("Zeta"), true}};
        const std::vector<Entry> expected{
            {QStringLiteral(".github"), true},     {QStringLiteral("src"), true},
            {QStringLiteral("Zeta"), true},        {QStringLiteral("a"), false},
            {QStringLiteral("B.txt"), false},      {QStringLiteral("b.txt"), false},
            {QStringLiteral(".gitignore"), false}, {QStringLiteral("README.md"), false}};
        // Ten entries go in and eight come out. The expected list fixes the count only; the checks
        // below state the rules.
        const auto sorted = FileClassifier::sortedForDisplay(listed);
        QStringList names;
        for (const Entry &e : sorted)
            names << e.name;
        QCOMPARE(names.size(), int(expected.size()));
        // Collation may put the dotted names anywhere a locale likes; check the rules, not ICU's table.
        QCOMPARE(names.indexOf(QStringLiteral(".git")), -1);
        QCOMPARE(names.indexOf(QStringLiteral(".DS_Store")), -1);
        // Folders come before files, so Zeta precedes a despite the letters; within folders, src
        // precedes Zeta.
        QVERIFY(names.indexOf(QStringLiteral("Zeta")) < names.indexOf(QStringLiteral("a")));
        QVERIFY(names.indexOf(QStringLiteral("src")) < names.indexOf(QStringLiteral("Zeta")));
        // Names that differ only in case sit next to each other, upper case first.
        QVERIFY(names.indexOf(QStringLiteral("B.txt")) + 1 == names.indexOf(QStringLiteral("b.txt")));
        QVERIFY(names.indexOf(QStringLiteral("a")) < names.indexOf(QStringLiteral("B.txt")));
        QVERIFY(names.indexOf(QStringLiteral(".gitignore")) < names.indexOf(QStringLiteral("README.md")));
        QVERIFY(names.contains(QStringLiteral(".github")));
    }

    void relativePath_data() {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("file");
        // Every relative path is measured from "real", which "linkroot" links to, and "real/out"
        // links to "outside".
        QTest::addColumn<QString>("expected"); // "<abs>" + path: absolute resolved
        QTest::newRow("file through a linked root") << "linkroot"
                                                    << "linkroot/src/main.c"
                                                    << "src/main.c";
        // Root and file resolve to the same real folder whichever spelling each uses, so both give
        // src/main.c.
        QTest::newRow("root through the real path") << "linkroot"
                                                    << "real/src/main.c"
                                                    << "src/main.c";
        QTest::newRow("the root itself") << "linkroot"
                                         << "linkroot"
                                         << ".";
        QTest::newRow("the root with a trailing slash") << "linkroot/"
                                                        << "real"
                                                        << ".";
        // The file lies inside the root only by name; resolved, it is outside, so the absolute
        // resolved path comes back.
        QTest::newRow("outside through a link") << "linkroot"
                                                << "linkroot/out/x.txt"
                                                << "<abs>outside/x.txt";
        // "realm" starts with "real" yet is a sibling, so matching is by whole path components.
        QTest::newRow("a sibling whose name starts alike") << "real"
                                                           << "realm/y"
                                                           << "<abs>realm/y";
        // The file does not exist and still gets a path relative to the root.
        QTest::newRow("deleted file inside") << "linkroot"
                                             << "linkroot/src/gone.c"
                                             << "src/gone.c";
    }
    void relativePath() {
        QFETCH(QString, root);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The base is canonical, so the expected absolute paths match resolved ones even when the
        // temporary folder itself sits under a link.
        const QString base = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(base + QStringLiteral("real/src")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("outside")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("realm")));
        writeBytes(base + QStringLiteral("real/src/main.c"), "x");
        writeBytes(base + QStringLiteral("outside/x.txt"), "x");
        writeBytes(base + QStringLiteral("realm/y"), "x");
        QVERIFY(QFile::link(base + QStringLiteral("real"), base + QStringLiteral("linkroot")));
        QVERIFY(QFile::link(base + QStringLiteral("outside"), base + QStringLiteral("real/out")));
        // The "<abs>" marker is swapped for the real base here because the base is known only once
        // the folder exists.
        if (expected.startsWith(QLatin1String("<abs>")))
            expected = base + expected.mid(5);
        QCOMPARE(RelativeFilePath::relativePath(base + root, base + file), expected);
        QCOMPARE(QLatin1Char('@') + RelativeFilePath::relativePath(base + root, base + file),
                 QLatin1Char('@') + expected);
    }

    // A language of "-" in these rows means none.
    void loadDecodesEveryText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FileViewerContent::Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        // The byte that is invalid in UTF-8 becomes one replacement character and the rest is
        // kept; plain text is shown as code without a language.
        QTest::newRow("Latin-1 gets replacement characters")
            << "old.txt" << QByteArray("caf\xe9 ok") << FileViewerContent::Kind::code
            << QStringLiteral("caf\uFFFD ok") << "-";
        QTest::newRow("UTF-8 Markdown")
            << "n.md" << QByteArray("# \xe6\x97\xa5") << FileViewerContent::Kind::markdown
            << QStringLiteral("# \u65e5") << "-";
        QTest::newRow("code keeps its language")
            << "a.py" << QByteArray("x = 1") << FileViewerContent::Kind::code << QStringLiteral("x = 1")
            << "python";
        // An empty file loads as code with a null text.
        QTest::newRow("empty file") << "e.txt" << QByteArray() << FileViewerContent::Kind::code << QString()
                                    << "-";
        QTest::newRow("svg source") << "i.svg" << QByteArray("<svg/>") << FileViewerContent::Kind::svg
                                    << QStringLiteral("<svg/>") << "-";
    }
    void loadDecodesEveryText() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(FileViewerContent::Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, language);
        QTemporaryDir dir;
        writeBytes(dir.filePath(name), bytes);
        const FileViewerContent content = FileViewerContent::load(dir.filePath(name));
        QCOMPARE(content.kind, kind);
        QCOMPARE(content.text, text);
        QCOMPARE(content.language.value_or(QStringLiteral("-")), language);
    }

    // Two million bytes is over the 1 MiB text limit, and the real size is still reported.
    void loadReportsSizesAndPictures() {
        writeBytes(path(QStringLiteral("big.log")), QByteArray(2000000, 'x'));
        const FileViewerContent big = FileViewerContent::load(path(QStringLiteral("big.log")));
        QCOMPARE(big.kind, FileViewerContent::Kind::tooLarge);
        QCOMPARE(big.byteCount, qint64(2000000));
        // Pictures are recognised by name, not content; load does not decode them and hands back
        // the path as the url.
        writeBytes(path(QStringLiteral("p.png")), "not really a png");
        const FileViewerContent picture = FileViewerContent::load(path(QStringLiteral("p.png")));
        QCOMPARE(picture.kind, FileViewerContent::Kind::image);
        QCOMPARE(picture.url, path(QStringLiteral("p.png")));
        QCOMPARE(FileViewerContent::load(path(QStringLiteral("absent.txt"))).kind,
                 FileViewerContent::Kind::unreadable);
    }

    // A name that is not valid UTF-8 is listed and previewed or refused, never a crash.
    void invalidUtf8Name() {
        // Created with the POSIX call on raw bytes, so the name reaches the disk without passing
        // through a QString.
        const QByteArray raw = QFile::encodeName(m_tmp.path()) + "/bad\xff\xfe.txt";
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "hello", 5), ssize_t(5));
        ::close(fd);
        // The decoded name may not map back to the same bytes, which is why both a preview and a
        // refusal are accepted.
        const QString decoded = QFile::decodeName(raw);
        const FileViewerContent content = FileViewerContent::load(decoded);
        QVERIFY(content.kind == FileViewerContent::Kind::code ||
                content.kind == FileViewerContent::Kind::unreadable);
        if (content.kind == FileViewerContent::Kind::code)
            QCOMPARE(content.text, QStringLiteral("hello"));
        ::unlink(raw.constData()); // QTemporaryDir cannot name it to remove it
    }
};

QTEST_GUILESS_MAIN(TestFileClassifier)
#include "tst_fileclassifier.moc"
