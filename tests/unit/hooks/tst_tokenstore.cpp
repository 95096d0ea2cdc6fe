// The token and port files, with real files in a temp folder: how an existing token is trusted or
// replaced, what is written and with which permissions, and the failures.
#include "base/logging.h"
#include "services/hooks/tokenstore.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

// Records the token store's messages for the duration of a test.
class LogRecorder {
public:
    // Clearing the static list gives each recorder an empty start. The previous handler is saved
    // so the destructor can put it back, which keeps recording scoped to one test.
    LogRecorder() {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&LogRecorder::handle);
    }
    ~LogRecorder() { qInstallMessageHandler(m_previous); }
    // Returned by value, so callers get a snapshot of the messages so far.
    static QStringList messages() { return s_messages; }
    static bool contains(const QString &text) {
        return std::any_of(s_messages.cbegin(), s_messages.cend(),
                           [&](const QString &m) { return m.contains(text); });
    }

private:
    // A message handler is a plain function pointer with no object, hence the static list. Only
    // messages whose category name equals the token store's are kept; all others are dropped and
    // not passed on to the previous handler.
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message) {
        if (context.category && QByteArray(context.category) == lcTokenStore().categoryName())
            s_messages.append(message);
    }
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// The recorder searches messages with contains, so only this text has to appear in the store's
// message.
const QString verificationWarning = QStringLiteral("Existing token file failed verification");

// lstat reports on a link itself, not on its target, so a symbolic link never counts as a regular
// file. Any failure, such as a missing path, gives 0, which fails the S_ISREG checks and every
// permission comparison.
mode_t modeOf(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode;
}

// Checks for 43 characters of the URL-safe base64 alphabet, the unpadded length for 32 bytes as
// the encoding test below shows. Tokens read back from existing files are not held to this shape.
bool isFreshToken(const QString &token) {
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    return shape.match(token).hasMatch();
}

} // namespace

class TestTokenStore : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Two levels below the temporary folder, neither existing at first, so the store has to create
    // missing parents.
    QString claudeDir() const { return m_dir->path() + QStringLiteral("/home/.claude"); }
    // Builds a fresh store on the same folder with each call; nothing is kept between calls.
    TokenStore store() const { return TokenStore(claudeDir()); }

    // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
    // sticky bits. So 0600 means owner read-write and nothing else, and the file must hold the
    // token bytes exactly.
    void verifyWrittenToken(const TokenStore &s, const QString &token) {
        QVERIFY2(isFreshToken(token), qPrintable(token));
        QCOMPARE(readFile(s.tokenURL()), token.toUtf8()); // no line end
        QVERIFY(S_ISREG(modeOf(s.tokenURL())));
        QCOMPARE(modeOf(s.tokenURL()) & 07777, mode_t(0600));
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void locationsAreInTheFolder() {
        const TokenStore s(QStringLiteral("/x/y/.claude/"));
        // A trailing slash on the given folder is dropped, and each file name is joined with a
        // single slash.
        QCOMPARE(s.directory(), QStringLiteral("/x/y/.claude"));
        QCOMPARE(s.tokenURL(), QStringLiteral("/x/y/.claude/brindlewick.token"));
        QCOMPARE(s.portURL(), QStringLiteral("/x/y/.claude/brindlewick.port"));
        // standard() is read while a TempHome is alive and must sit below QDir::homePath() as it
        // is at that moment.
        TempHome home;
        QCOMPARE(TokenStore::standard().tokenURL(),
                 QDir::homePath() + QStringLiteral("/.claude/brindlewick.token"));
    }

    void missingFolderIsCreatedPrivateWithAFreshToken() {
        LogRecorder log;
        const TokenStore s = store();
        auto token = s.loadToken();
        QVERIFY(token.ok());
        verifyWrittenToken(s, *token);
        QCOMPARE(modeOf(claudeDir()) & 07777, mode_t(0700));
        // The intermediate home folder was missing too and also gets 0700.
        QCOMPARE(modeOf(m_dir->path() + QStringLiteral("/home")) & 07777,
                 mode_t(0700)); // missing parents too
        QVERIFY(LogRecorder::contains(QStringLiteral("Generated new hook token")));
        QVERIFY(!LogRecorder::contains(verificationWarning));
        // Every recorded message is scanned for the token text.
        for (const QString &m : LogRecorder::messages())
            QVERIFY2(!m.contains(*token), "the token is never logged");
    }

    void existingFolderKeepsItsPermissions() {
        QVERIFY(QDir().mkpath(claudeDir()));
        // Set wider than the store creates folders, to show that an existing folder's mode is left
        // as it is.
        QVERIFY(::chmod(QFile::encodeName(claudeDir()).constData(), 0755) == 0);
        QVERIFY(store().loadToken().ok());
        QCOMPARE(modeOf(claudeDir()) & 07777, mode_t(0755));
    }

    void trustedTokenIsReusedAcrossLaunches() {
        auto first = store().loadToken();
        QVERIFY(first.ok());
        // Created after the first load, so only the second load's messages are recorded. Reusing a
        // trusted token logs nothing at all.
        LogRecorder log;
        auto second = TokenStore(claudeDir()).loadToken();
        QCOMPARE(*second, *first);
        QVERIFY(LogRecorder::messages().isEmpty());
    }

    void trustedFileContentIsTrimmedNotChecked_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("token");
        // Rows show that white space around the token is trimmed. A file only the owner can read
        // (0400) is trusted, and content of any length or alphabet is kept as the token.
        QTest::newRow("line end and spaces") << QByteArray("abc\n  ") << 0600 << "abc";
        QTest::newRow("CR LF and tabs around") << QByteArray("\t abc\r\n") << 0600 << "abc";
        QTest::newRow("read-only for the owner") << QByteArray("tok") << 0400 << "tok";
        QTest::newRow("any length and alphabet")
            << QByteArray("not base64! ключ") << 0600 << QStringLiteral("not base64! ключ");
    }
    void trustedFileContentIsTrimmedNotChecked() {
        QFETCH(QByteArray, content);
        QFETCH(int, mode);
        QFETCH(QString, token);
        const TokenStore s = store();
        QVERIFY(QDir().mkpath(claudeDir()));
        QVERIFY(writeFile(s.tokenURL(), content));
        QVERIFY(::chmod(QFile::encodeName(s.tokenURL()).constData(), mode_t(mode)) == 0);
        LogRecorder log;
        QCOMPARE(*s.loadToken(), token);
        QVERIFY(LogRecorder::messages().isEmpty());
        // A trusted file is only read, never rewritten, even when its content had to be trimmed.
        QCOMPARE(readFile(s.tokenURL()), content); // untouched
    }

    // Something is at the token path but it is not a token to use. `warned`: the file was opened
    // and failed verification (as opposed to an unopenable or empty one, replaced silently).
    void untrustworthyTokenIsReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("warned");
        QTest::newRow("group and others may read") << "0644" << true;
        QTest::newRow("group may write") << "0620" << true;
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("a FIFO (must not hang)") << "fifo" << true;
        QTest::newRow("owned by another user") << "foreign" << true;
        QTest::newRow("symbolic link to a valid token") << "symlink" << false;
        QTest::newRow("dangling symbolic link") << "dangling" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("white space only") << "blank" << false;
        QTest::newRow("a line break inside") << "split" << false;
        QTest::newRow("not UTF-8") << "binary" << false;
    }
    void untrustworthyTokenIsReplaced() {
        QFETCH(QString, kind);
        QFETCH(bool, warned);
        const TokenStore s = store();
        QVERIFY(QDir().mkpath(claudeDir()));
        const QByteArray path = QFile::encodeName(s.tokenURL());
        const QString target = m_dir->path() + QStringLiteral("/valid-token");
        QVERIFY(writeFile(target, "validtokenvalidtoken"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0600) == 0);

        // Each branch puts one kind of untrusted thing at the token path. The folder kind holds a
        // subfolder, so it is not empty.
        if (kind == QLatin1String("0644") || kind == QLatin1String("0620")) {
            QVERIFY(writeFile(s.tokenURL(), "oldtoken"));
            QVERIFY(::chmod(path.constData(), kind == QLatin1String("0644") ? 0644 : 0620) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(s.tokenURL() + QStringLiteral("/inside")));
            QVERIFY(::chmod(path.constData(), 0700) == 0);
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        } else if (kind == QLatin1String("foreign")) {
            // Changing a file's owner needs root, so this row is skipped for other users.
            if (::getuid() != 0)
                QSKIP("giving a file to another user needs root");
            QVERIFY(writeFile(s.tokenURL(), "oldtoken"));
            QVERIFY(::chmod(path.constData(), 0600) == 0);
            QVERIFY(::chown(path.constData(), 65534, 65534) == 0);
        } else if (kind == QLatin1String("symlink")) {
            // Points at an owner-only file with plausible content, to show that even good content
            // behind a link is not used.
            QVERIFY(QFile::link(target, s.tokenURL()));
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFile::link(m_dir->path() + QStringLiteral("/nothing"), s.tokenURL()));
        } else if (kind == QLatin1String("empty")) {
            QVERIFY(writeFile(s.tokenURL(), ""));
            QVERIFY(::chmod(path.constData(), 0600) == 0);
        } else if (kind == QLatin1String("blank")) {
            QVERIFY(writeFile(s.tokenURL(), " \n\t\r\n "));
            QVERIFY(::chmod(path.constData(), 0600) == 0);
        } else if (kind == QLatin1String("split")) {
            QVERIFY(writeFile(s.tokenURL(), "abc\ndef"));
            QVERIFY(::chmod(path.constData(), 0600) == 0);
        } else if (kind == QLatin1String("binary")) {
            QVERIFY(writeFile(s.tokenURL(), "ab\xff\xfe"));
            QVERIFY(::chmod(path.constData(), 0600) == 0);
        }

        LogRecorder log;
        // Every row must end with a fresh token written as a regular 0600 file. `warned` says
        // whether the rejection was logged as a failed verification.
        auto token = s.loadToken();
        QVERIFY(token.ok());
        verifyWrittenToken(s, *token);
        QCOMPARE(LogRecorder::contains(verificationWarning), warned);
        // The replacement is announced in every row, warned or not.
        QVERIFY(LogRecorder::contains(QStringLiteral("Generated new hook token")));
        // A link is replaced itself; what it pointed to is left alone.
        QCOMPARE(readFile(target), QByteArray("validtokenvalidtoken"));
    }

    // curl reads the Authorization header from this file, so the token is never an argument.
    void headerFileFollowsTheToken() {
        const TokenStore s = store();
        // The header file sits beside the token file, its name being the token file's name plus
        // ".header".
        QCOMPARE(s.headerURL(), claudeDir() + QStringLiteral("/brindlewick.token.header"));
        auto token = s.loadToken();
        QVERIFY(token.ok());
        // The header file holds one line: "Authorization: Bearer ", the token and a line feed,
        // readable by the owner only, like the token file.
        QCOMPARE(readFile(s.headerURL()), QByteArray("Authorization: Bearer ") + token->toUtf8() + '\n');
        QCOMPARE(modeOf(s.headerURL()) & 07777, mode_t(0600));
        // Regenerating rewrites the header as well, and headerContent produces the same bytes that
        // were written.
        auto renewed = s.regenerateToken();
        QVERIFY(renewed.ok());
        QCOMPARE(readFile(s.headerURL()), TokenStore::headerContent(*renewed));
        // A token file kept from an earlier version, without a header file: the header is added.
        QVERIFY(QFile::remove(s.headerURL()));
        LogRecorder log;
        // Restoring a missing header for a trusted token logs nothing.
        QCOMPARE(*s.loadToken(), *renewed);
        QCOMPARE(readFile(s.headerURL()), TokenStore::headerContent(*renewed));
        QVERIFY(LogRecorder::messages().isEmpty());
    }

    // Something at the header's path that is not the token's header, owner-only, is written anew;
    // what points elsewhere or others may read is reported as the token file would be.
    void untrustworthyHeaderIsRewritten_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("warned");
        QTest::newRow("group may read") << "0640" << true;
        QTest::newRow("others may read") << "0604" << true;
        QTest::newRow("symbolic link to the right content") << "symlink" << true;
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("an older token's header") << "stale" << false;
        QTest::newRow("empty") << "empty" << false;
    }
    void untrustworthyHeaderIsRewritten() {
        QFETCH(QString, kind);
        QFETCH(bool, warned);
        const TokenStore s = store();
        auto token = s.loadToken();
        QVERIFY(token.ok());
        const QByteArray path = QFile::encodeName(s.headerURL());
        const QString target = m_dir->path() + QStringLiteral("/elsewhere");
        // Correct header content is placed elsewhere so the symlink row points at matching bytes.
        // The header is then rejected for being a link, not for its content.
        QVERIFY(writeFile(target, TokenStore::headerContent(*token)));
        // loadToken has already written a header, and removing it lets each row put its own thing
        // at that path.
        QVERIFY(QFile::remove(s.headerURL()));
        if (kind == QLatin1String("0640") || kind == QLatin1String("0604")) {
            QVERIFY(writeFile(s.headerURL(), TokenStore::headerContent(*token)));
            QVERIFY(::chmod(path.constData(), kind == QLatin1String("0640") ? 0640 : 0604) == 0);
        } else if (kind == QLatin1String("symlink")) {
            QVERIFY(QFile::link(target, s.headerURL()));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(s.headerURL() + QStringLiteral("/inside")));
        } else if (kind == QLatin1String("stale")) {
            QVERIFY(writeFile(s.headerURL(), "Authorization: Bearer old\n"));
            QVERIFY(::chmod(path.constData(), 0600) == 0);
        } else {
            QVERIFY(writeFile(s.headerURL(), ""));
            QVERIFY(::chmod(path.constData(), 0600) == 0);
        }
        LogRecorder log;
        // Whatever sits at the header path, the token file is unaffected and the same token comes
        // back.
        QCOMPARE(*s.loadToken(), *token); // the token itself is still good
        QVERIFY(S_ISREG(modeOf(s.headerURL())));
        QCOMPARE(modeOf(s.headerURL()) & 07777, mode_t(0600));
        QCOMPARE(readFile(s.headerURL()), TokenStore::headerContent(*token));
        // Only a rejected header that was readable or pointed elsewhere logs this warning; stale
        // or empty content is rewritten silently.
        QCOMPARE(LogRecorder::contains(QStringLiteral("Existing token header file failed verification")),
                 warned);
        QCOMPARE(readFile(target), TokenStore::headerContent(*token)); // a link's target is left alone
        for (const QString &m : LogRecorder::messages())
            QVERIFY2(!m.contains(*token), "the token is never logged");
    }

    void tokensAreRandom() {
        const TokenStore s = store();
        auto a = s.regenerateToken();
        auto b = s.regenerateToken();
        QVERIFY(a.ok() && b.ok());
        // The two tokens differ, and the file holds the later one.
        QVERIFY(*a != *b);
        QCOMPARE(*s.loadToken(), *b);
    }

    void encodingIsUrlSafeBase64WithoutPadding() {
        // 32 bytes of 0xff are 256 set bits. The 42 full groups of six give value 63, written '_'.
        // The last 4 bits, padded with two zeros, give value 60, written '8', and no '=' padding
        // follows.
        QCOMPARE(TokenStore::encodeToken(QByteArray(32, '\xff')),
                 QString(42, QLatin1Char('_')) + QLatin1Char('8'));
        // The bytes fb ef are 11111011 11101111. Their groups 111110, 111110 and 1111 padded to
        // 111100 give 62, 62 and 60, which URL-safe base64 writes as "--8".
        QCOMPARE(TokenStore::encodeToken(QByteArray::fromHex("fbef")), QStringLiteral("--8"));
        // The length depends only on the byte count: 43 characters for 32 bytes.
        QCOMPARE(TokenStore::encodeToken(QByteArray(32, '\0')).size(), 43);
    }

    void randomSourceFailureTouchesNoFile() {
        // The second argument replaces the random source. It receives a buffer and a length and
        // returns a status, here always negative.
        const TokenStore s(claudeDir(), [](std::byte *, std::size_t) { return qint32(-38); });
        QVERIFY(QDir().mkpath(claudeDir()));
        // An empty token file would normally be replaced. Here it shows that nothing is written
        // when no random bytes can be had.
        QVERIFY(writeFile(s.tokenURL(), ""));
        QVERIFY(::chmod(QFile::encodeName(s.tokenURL()).constData(), 0600) == 0);
        auto token = s.loadToken();
        QVERIFY(!token.ok());
        QCOMPARE(int(token.error().kind()), int(TokenStoreError::Kind::randomGenerationFailed));
        // The description carries the status the source returned.
        QCOMPARE(token.error().description(), QStringLiteral("getrandom failed with status -38"));
        QVERIFY(QFileInfo::exists(s.tokenURL()));
        // The token file is still present and still empty.
        QCOMPARE(readFile(s.tokenURL()), QByteArray());
    }

    void writeFailureNamesThePath() {
        // A file where the folder should be: nothing can be created below it (even as root).
        QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/home")));
        // claudeDir is a regular file, so the folder cannot be made and no file can be created
        // below it.
        QVERIFY(writeFile(claudeDir(), "a file"));
        auto token = store().loadToken();
        QVERIFY(!token.ok());
        QCOMPARE(int(token.error().kind()), int(TokenStoreError::Kind::writeFailed));
        // The error names the path that could not be created, and toError keeps the same
        // description.
        QCOMPARE(token.error().description(), QStringLiteral("Failed to create file at ") + claudeDir());
        QCOMPARE(token.error().toError().description, token.error().description());
        // Writing the port fails for the same reason.
        QVERIFY(!store().writePort(1).ok());
    }

    void portFileHoldsTheDigitsOnly() {
        const TokenStore s = store();
        QVERIFY(s.writePort(8).ok());
        // The port file holds decimal digits only, with no line end, and each write replaces the
        // previous value.
        QCOMPARE(readFile(s.portURL()), QByteArray("8"));
        QVERIFY(s.writePort(65535).ok());
        QCOMPARE(readFile(s.portURL()), QByteArray("65535"));
        QCOMPARE(modeOf(s.portURL()) & 07777, mode_t(0600));
        // Writing the port alone creates the folder with 0700 and the file with 0600.
        QCOMPARE(modeOf(claudeDir()) & 07777, mode_t(0700));
    }

    void portFileReplacesALinkInsteadOfWritingThroughIt() {
        const TokenStore s = store();
        QVERIFY(QDir().mkpath(claudeDir()));
        const QString victim = m_dir->path() + QStringLiteral("/victim");
        QVERIFY(writeFile(victim, "keep"));
        // The port path starts out as a link to another file.
        QVERIFY(QFile::link(victim, s.portURL()));
        QVERIFY(s.writePort(4242).ok());
        QVERIFY(S_ISREG(modeOf(s.portURL())));
        QCOMPARE(readFile(s.portURL()), QByteArray("4242"));
        // The link itself is replaced by a regular file, and the file it pointed to keeps its
        // content.
        QCOMPARE(readFile(victim), QByteArray("keep"));
    }

    void clearingThePortNeverFails() {
        const TokenStore s = store();
        // First call, made while neither the port file nor the folder exists.
        s.clearPort(); // nothing there, not even the folder
        QVERIFY(s.writePort(1234).ok());
        s.clearPort();
        // The port file is removed, and the next call on the missing file must also pass without
        // failing.
        QVERIFY(!QFileInfo::exists(s.portURL()));
        s.clearPort();
    }
};

QTEST_GUILESS_MAIN(TestTokenStore)
#include "tst_tokenstore.moc"
