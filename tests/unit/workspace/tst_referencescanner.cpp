/*
 * Checks ReferenceScanner against a real temporary home. It covers scanSlash gathering commands
 * and skills from the project's and the personal .claude folders, and readHead's size cap. It also
 * covers queryMCP's outcomes when a script named claude exits, prints bad output, hangs or is
 * missing. initTestCase runs once before the other slots and creates the project folder, the bin
 * folder and a bash profile that puts bin first on PATH. Each MCP test writes its own script
 * before querying, and all slots share one home, so files written by one slot remain for later
 * ones.
 */
#include "services/workspace/referencescanner.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace Brindlewick;
using namespace BrindlewickTest;

// Scans of a real temporary home and project, and `claude mcp list` run through a real login shell
// whose start-up file puts a small stand-in `claude` (a shell script written by each test) first on
// the PATH.
class TestReferenceScanner : public QObject {
    Q_OBJECT

    TempHome m_home;
    // The project lives inside the temporary home, so its .claude folder is separate from the
    // personal one at the home's top.
    QString m_project;
    // The folder the profile puts first on PATH; the script named claude is written here.
    QString m_bin;

    // QVERIFY inside this helper records the failure and returns only from the helper, so a caller
    // keeps running after a failed write but the test still fails.
    void put(const QString &path, const QByteArray &contents) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(writeFile(path, contents));
    }

    // Adds the shebang and gives the owner read, write and execute permission, so the login shell
    // can run the file as claude.
    void fakeClaude(const QByteArray &script) {
        const QString path = m_bin + QStringLiteral("/claude");
        put(path, "#!/bin/sh\n" + script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A 400 ms deadline plus a 200 ms killGrace keep the hanging rows well under the 5 s bound
    // checked in mcpOutcomes.
    ReferenceScanner::MCPQueryOptions quickGuard() const {
        ReferenceScanner::MCPQueryOptions o;
        o.deadline = std::chrono::milliseconds(400);
        o.killGrace = std::chrono::milliseconds(200);
        return o;
    }

private Q_SLOTS:
    // SHELL is set to bash, whose login shell reads ~/.bash_profile, so the PATH line written here
    // takes effect for each query.
    void initTestCase() {
        m_project = m_home.path() + QStringLiteral("/work/project");
        m_bin = m_home.path() + QStringLiteral("/bin");
        QVERIFY(QDir().mkpath(m_project));
        QVERIFY(QDir().mkpath(m_bin));
        put(m_home.path() + QStringLiteral("/.bash_profile"),
            "export PATH=\"" + QFile::encodeName(m_bin) + ":$PATH\"\n");
        qputenv("SHELL", "/bin/bash");
    }

    // The expected order is project commands, project skills, personal commands, then personal
    // skills, each sorted by name without regard to case. A later entry with a name already seen
    // adds only its source label. Non-.md files, hidden files and folders, files in subfolders, a
    // folder named like a file, a symlink and a skill folder without SKILL.md are not listed. The
    // ".MD" extension matches in any case and is dropped from the name.
    void scanReadsTheFourPlacesAndMerges() {
        const QString pc = m_project + QStringLiteral("/.claude/commands/");
        const QString ps = m_project + QStringLiteral("/.claude/skills/");
        const QString hc = m_home.path() + QStringLiteral("/.claude/commands/");
        const QString hs = m_home.path() + QStringLiteral("/.claude/skills/");
        put(pc + QStringLiteral("Review.MD"), "---\r\ndescription: \"Review the diff\"\r\n---\r\nBody\r\n");
        put(pc + QStringLiteral("build.md"), "##   Build   the  app\n");
        put(pc + QStringLiteral("notes.txt"), "not markdown");
        put(pc + QStringLiteral(".hidden.md"), "hidden");
        put(pc + QStringLiteral("sub/inner.md"), "inside a subfolder");
        QVERIFY(QDir().mkpath(pc + QStringLiteral("folder.md"))); // a folder with the extension
        put(pc + QStringLiteral("binary.md"), QByteArray("\xff\xfe  garbage\n"));
        put(pc + QStringLiteral("unclosed.md"), "---\ndescription: never closed\n");
        QVERIFY(QFile::link(pc + QStringLiteral("build.md"), pc + QStringLiteral("link.md")));
        put(ps + QStringLiteral("pdf/SKILL.md"), "---\nname: pdf-tools\ndescription: Work with PDFs\n---\n");
        put(ps + QStringLiteral("noname/SKILL.md"), "---\ndescription: Nameless\n---\n");
        put(ps + QStringLiteral("empty/readme.md"), "no manifest");
        put(ps + QStringLiteral(".secret/SKILL.md"), "---\nname: secret\n---\n");
        // A manifest that is a FIFO: reading it must neither block nor fail the scan.
        QVERIFY(QDir().mkpath(ps + QStringLiteral("fifo")));
        QCOMPARE(::mkfifo(QFile::encodeName(ps + QStringLiteral("fifo/SKILL.md")).constData(), 0600), 0);
        put(hc + QStringLiteral("Review.md"), "Personal review\n");
        put(hc + QStringLiteral("a-first.md"), "First personal\n");
        put(hs + QStringLiteral("Review/SKILL.md"), "---\nname: Review\ndescription: skill\n---\n");

        QElapsedTimer timer;
        timer.start();
        const QList<SlashReference> refs =
            ReferenceScanner::scanSlash(m_project, m_home.path() + QStringLiteral("/.claude"));
        // Bounds the whole scan, FIFO included, at 2 s.
        QVERIFY(timer.elapsed() < 2000);
        QStringList rows;
        for (const SlashReference &r : refs) {
            QStringList badges;
            for (const SlashSource &s : r.sources)
                badges << s.label();
            rows << r.name + QLatin1Char('|') + r.description.value_or(QStringLiteral("-")) +
                        QLatin1Char('|') + badges.join(QLatin1Char(','));
        }
        const QString pcmd = QStringLiteral("プロジェクト・コマンド"),
                      pskill = QStringLiteral("プロジェクト・スキル");
        const QString hcmd = QStringLiteral("個人・コマンド"), hskill = QStringLiteral("個人・スキル");
        // The fifo skill is listed with no description, and noname takes its folder name. binary's
        // two invalid bytes each become U+FFFD and its spaces collapse. Review keeps the project
        // command's description and collects its three source labels in scan order.
        QCOMPARE(rows, (QStringList{
                           QStringLiteral("binary|\uFFFD\uFFFD garbage|") + pcmd, // bad bytes repaired
                           QStringLiteral("build|Build the app|") + pcmd,
                           QStringLiteral("Review|Review the diff|") + pcmd + QLatin1Char(',') + hcmd +
                               QLatin1Char(',') + hskill,
                           QStringLiteral("unclosed|---|") + pcmd,
                           QStringLiteral("fifo|-|") + pskill,
                           QStringLiteral("noname|Nameless|") + pskill,
                           QStringLiteral("pdf-tools|Work with PDFs|") + pskill,
                           QStringLiteral("a-first|First personal|") + hcmd,
                       }));
    }

    // 70000 bytes are cut at 65536 (64 KiB). A missing path and a directory both give nothing, and
    // listing a missing folder gives an empty list.
    void readHeadReadsAtMost64KiB() {
        const QString big = m_home.path() + QStringLiteral("/big.md");
        put(big, QByteArray(70000, 'x'));
        QCOMPARE(ReferenceScanner::readHead(big)->size(), 65536);
        QVERIFY(!ReferenceScanner::readHead(m_home.path() + QStringLiteral("/missing.md")).has_value());
        QVERIFY(!ReferenceScanner::readHead(m_home.path()).has_value());
        QVERIFY(ReferenceScanner::markdownFiles(m_home.path() + QStringLiteral("/nowhere")).isEmpty());
    }

    // A zero exit with UTF-8 output is ok even when no line is a server. Exit 126, like a missing
    // command, means the CLI is unavailable, and other non-zero exits are failed. Output that is
    // not UTF-8 fails even with exit 0, and passing the deadline is timedOut whatever was already
    // printed.
    void mcpOutcomes_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("expected");
        // The script exits 3 unless it is called as "claude mcp list". It records its working
        // folder so the test can check that the query runs in the project, and the health header
        // and blank line yield no server.
        QTest::newRow("servers")
            << QByteArray("[ \"$1 $2\" = \"mcp list\" ] || exit 3\npwd > \"$HOME/mcp-cwd\"\n"
                          "printf 'Checking MCP server health…\\n\\nfs: npx fs - ✔ Connected\\n'\n")
            << QStringLiteral("ok:fs=✔ Connected");
        QTest::newRow("another shape")
            << QByteArray("echo '[]'\necho 'no servers here'\n") << QStringLiteral("ok:");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("cliUnavailable");
        QTest::newRow("exit 126") << QByteArray("exit 126\n") << QStringLiteral("cliUnavailable");
        QTest::newRow("exit 1") << QByteArray("echo 'partial: x - y'\nexit 1\n") << QStringLiteral("failed");
        QTest::newRow("not utf-8") << QByteArray("printf 'a: b - \\377\\n'\n") << QStringLiteral("failed");
        QTest::newRow("never ends") << QByteArray("echo 'late: x - y'\nsleep 60\n")
                                    << QStringLiteral("timedOut");
        // Even a script that ignores TERM must end as timedOut within the 5 s bound.
        QTest::newRow("ignores SIGTERM")
            << QByteArray("trap '' TERM\nwhile :; do sleep 1; done\n") << QStringLiteral("timedOut");
    }
    void mcpOutcomes() {
        QFETCH(QByteArray, script);
        QFETCH(QString, expected);
        // Removing the script first leaves no claude for the "missing" row and keeps one row's
        // script from serving the next.
        QFile::remove(m_bin + QStringLiteral("/claude"));
        if (!script.isEmpty())
            fakeClaude(script);
        QElapsedTimer timer;
        timer.start();
        const MCPListResult result = ReferenceScanner::queryMCP(m_project, quickGuard());
        QVERIFY2(timer.elapsed() < 5000, "the guard must end a query that hangs");
        QString got;
        if (result.isOK()) {
            QStringList servers;
            for (const MCPReference &s : *result.servers)
                servers << s.name + QLatin1Char('=') + s.status.value_or(QString());
            got = QStringLiteral("ok:") + servers.join(QLatin1Char(','));
        } else {
            // Maps each failure reason to the tag used in the table; any reason other than the two
            // named counts as failed.
            got = result.reason == MCPUnavailableReason::CLIUnavailable ? QStringLiteral("cliUnavailable")
                  : result.reason == MCPUnavailableReason::TimedOut     ? QStringLiteral("timedOut")
                                                                        : QStringLiteral("failed");
        }
        QCOMPARE(got, expected);
        // Only the "servers" script writes mcp-cwd, so only that row checks the recorded folder
        // against the project path.
        if (QTest::currentDataTag() == QByteArray("servers"))
            QCOMPARE(readFile(m_home.path() + QStringLiteral("/mcp-cwd")).trimmed(),
                     QFile::encodeName(m_project));
    }

    // A working folder that does not exist is reported as CLIUnavailable, even though a runnable
    // claude is on PATH.
    void aMissingProjectFolderIsUnavailable() {
        fakeClaude("echo 'a: b - c'\n");
        const MCPListResult result =
            ReferenceScanner::queryMCP(m_home.path() + QStringLiteral("/gone"), quickGuard());
        QVERIFY(!result.isOK());
        QCOMPARE(result.reason, MCPUnavailableReason::CLIUnavailable);
    }
};

QTEST_GUILESS_MAIN(TestReferenceScanner)
#include "tst_referencescanner.moc"
