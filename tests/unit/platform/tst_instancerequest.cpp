// The command line of `brindlewick` and the one-line requests it hands to the running app.
#include "platform/instancerequest.h"

#include <QTest>

using namespace Brindlewick;

// InstanceRequest is a QTest data column in parse_data.
Q_DECLARE_METATYPE(InstanceRequest)

namespace {
// The folders of the table: /work/repo and /work/repo/sub exist, nothing else does.
bool tableFolders(const QString &path) {
    return path == QLatin1String("/work/repo") || path == QLatin1String("/work/repo/sub");
}
// The defaults are no worktree, no skipping of permissions and an empty message, which is what a
// plain open expects.
InstanceRequest make(InstanceRequest::Kind kind, const char *path, bool worktree = false, bool skip = false,
                     const char *message = "") {
    InstanceRequest r;
    r.kind = kind;
    r.path = QString::fromUtf8(path);
    r.worktree = worktree;
    r.skipPermissions = skip;
    r.message = QString::fromUtf8(message);
    return r;
}
QStringList args(std::initializer_list<const char *> list) {
    QStringList out;
    for (const char *a : list)
        out << QString::fromUtf8(a);
    return out;
}
} // namespace

class TestInstanceRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data() {
        using K = InstanceRequest::Kind;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<InstanceRequest>("expected");
        // No arguments at all parse to a default-constructed request.
        QTest::newRow("nothing: bring forward") << args({}) << InstanceRequest{};
        QTest::newRow("bare path") << args({"/work/repo"}) << make(K::open, "/work/repo");
        // The relative "sub" is resolved against the working folder /work/repo passed to parse.
        QTest::newRow("open, relative") << args({"open", "sub"}) << make(K::open, "/work/repo/sub");
        // A leading "./" and a trailing slash are both removed, giving /work/repo/sub.
        QTest::newRow("dot and trailing slash") << args({"./sub/"}) << make(K::open, "/work/repo/sub");
        QTest::newRow("new with everything")
            << args({"new", ".", "--worktree", "--skip-permissions", "-m", "fix the tests"})
            << make(K::newSession, "/work/repo", true, true, "fix the tests");
        // The options may come before the command word, and --message=VALUE is accepted alongside
        // -m VALUE.
        QTest::newRow("new, options first, --message=")
            << args({"--worktree", "new", "/work/repo", "--message=a b"})
            << make(K::newSession, "/work/repo", true, false, "a b");
        // The word after -m is always the text, even when it starts with dashes.
        QTest::newRow("a message that looks like an option")
            << args({"new", ".", "-m", "--help"})
            << make(K::newSession, "/work/repo", false, false, "--help");
        // After "--", no word is read as an option.
        QTest::newRow("after --, a dash is a name")
            << args({"new", "--", "sub"}) << make(K::newSession, "/work/repo/sub");
        // -platform takes its value, offscreen, with it, and -reverse stands alone. Neither ends
        // up in the request.
        QTest::newRow("toolkit options are left to it")
            << args({"-platform", "offscreen", "-reverse", "sub"}) << make(K::open, "/work/repo/sub");
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(InstanceRequest, expected);
        const auto parsed = InstanceRequest::parse(arguments, QStringLiteral("/work/repo"), tableFolders);
        // parse returns either a request or an Exit carrying a status and text. Each row here must
        // give a request.
        QVERIFY(std::holds_alternative<InstanceRequest>(parsed));
        QCOMPARE(std::get<InstanceRequest>(parsed), expected);
        // What crosses the socket comes back as it was.
        QCOMPARE(InstanceRequest::decode(expected.encode()), std::optional<InstanceRequest>(expected));
    }

    // Each row is a mistake that must give status 2, a text containing the given words, and a
    // pointer to --help.
    void mistakesExitWithTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentions");
        // README.md is not one of the two table folders, so it counts as not a folder.
        QTest::newRow("not a folder") << args({"/work/repo/README.md"}) << "is not a folder";
        QTest::newRow("missing folder of new") << args({"new", "/nowhere"}) << "is not a folder";
        QTest::newRow("unknown option") << args({"--frobnicate", "."}) << "unknown option '--frobnicate'";
        QTest::newRow("new without a folder") << args({"new"}) << "'new' needs a folder";
        QTest::newRow("-m without text") << args({"new", ".", "-m"}) << "needs a text";
        QTest::newRow("two folders") << args({".", "sub"}) << "unexpected argument 'sub'";
        QTest::newRow("new's options on open") << args({"open", ".", "--worktree"}) << "belong to 'new PATH'";
        QTest::newRow("empty path") << args({""}) << "empty";
    }
    void mistakesExitWithTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentions);
        const auto parsed = InstanceRequest::parse(arguments, QStringLiteral("/work/repo"), tableFolders);
        QVERIFY(std::holds_alternative<InstanceRequest::Exit>(parsed));
        const auto &exit = std::get<InstanceRequest::Exit>(parsed);
        QCOMPARE(exit.status, 2);
        QVERIFY2(exit.text.contains(mentions), qPrintable(exit.text));
        QVERIFY(exit.text.contains(QStringLiteral("--help")));
    }

    void helpAndVersionWin() {
        for (const char *flag : {"--help", "-h"}) {
            // Help wins over a following path that does not exist, and it gives status 0 rather
            // than 2.
            const auto parsed = InstanceRequest::parse({QLatin1String(flag), QStringLiteral("/nowhere")},
                                                       QStringLiteral("/"), tableFolders);
            const auto &exit = std::get<InstanceRequest::Exit>(parsed);
            QCOMPARE(exit.status, 0);
            QVERIFY(exit.text.contains(QStringLiteral("brindlewick new PATH [--worktree]")));
        }
        const auto version = std::get<InstanceRequest::Exit>(
            InstanceRequest::parse({QStringLiteral("--version")}, QStringLiteral("/"), tableFolders));
        // BW_APP_VERSION is pasted into the literal at compile time, so the text is "brindlewick",
        // a space, the version and a newline.
        QCOMPARE(version.text, QStringLiteral("brindlewick " BW_APP_VERSION "\n"));
    }

    // decode must refuse each of these with no value: non-objects, unknown commands, a relative
    // path, fields of the wrong type, and bytes that are not text.
    void unknownLinesDecodeToNothing_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("word") << QByteArray("shutdown");
        QTest::newRow("not JSON") << QByteArray("{open");
        QTest::newRow("unknown command") << QByteArray("{\"command\":\"rm\",\"path\":\"/x\"}");
        QTest::newRow("relative path") << QByteArray("{\"command\":\"open\",\"path\":\"x\"}");
        QTest::newRow("path not text") << QByteArray("{\"command\":\"open\",\"path\":7}");
        QTest::newRow("flag not a flag")
            << QByteArray("{\"command\":\"new\",\"path\":\"/x\",\"worktree\":\"yes\"}");
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
    }
    void unknownLinesDecodeToNothing() {
        QFETCH(QByteArray, line);
        QVERIFY(!InstanceRequest::decode(line));
    }

    // A request is sent as one line, so encode must escape the line breaks in the message, and
    // decode must restore them exactly, \r\n included.
    void messageWithLineBreaksStaysOneLine() {
        const InstanceRequest r = make(InstanceRequest::Kind::newSession, "/w", false, false, "a\nb\r\nc");
        QVERIFY(!r.encode().contains('\n'));
        QCOMPARE(InstanceRequest::decode(r.encode())->message, QStringLiteral("a\nb\r\nc"));
    }
};

QTEST_GUILESS_MAIN(TestInstanceRequest)
#include "tst_instancerequest.moc"
