// Running `claude -p` for real: a fake CLI (tests/helpers/fake-claude-print, which says it is a
// fake) records its command line, environment, folder and input and misbehaves on request, so the
// kill rules, the limits and the errors are seen with real processes. The path lookup runs a real
// login shell in a temporary home.
#include "base/processkillguard.h"
#include "services/prompts/claudeclibackend.h"
#include "services/prompts/claudepathcache.h"
#include "services/prompts/promptgenerator.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <csignal>

using namespace Brindlewick;
using namespace BrindlewickTest;
using Kind = PromptGenError::Kind;
using Outcome = PromptGenerationBackend::Outcome;

// Registers Kind as a metatype so it can serve as a QTest data column and be read back with QFETCH
// in failures().
Q_DECLARE_METATYPE(Kind)

namespace {

// The path is built from BW_SOURCE_DIR at compile time. The tests hand it to the path cache as the
// lookup's answer, so no real shell search happens, except in loginShellLookup.
const QString fakeClaude = QStringLiteral(BW_SOURCE_DIR "/tests/helpers/fake-claude-print/claude");

// Reads the pid that the fake wrote and probes it with signal 0, which delivers nothing and only
// tests whether the process exists. A missing or empty pid file gives toInt() == 0, so the answer
// is false rather than a probe of pid 0.
bool alive(const QString &pidFile) {
    const int pid = QString::fromUtf8(readFile(pidFile)).trimmed().toInt();
    return pid > 0 && ::kill(pid, 0) == 0;
}

// The second field of /proc/self/statm is resident pages. Scaling by the page size in KiB converts
// it, e.g. 1000 pages × (4096 / 1024) = 4000 KiB. A missing field reads as 0.
long residentKiB() {
    const QByteArray statm = readFile(QStringLiteral("/proc/self/statm"));
    return statm.split(' ').value(1).toLong() * (::sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

// Each test runs in a fresh temporary home made by init() and dropped by cleanup(). The fake
// writes its records into m_runDir, and the tests read them back.
class TestClaudeCLIBackend : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    // The folder named by FAKE_CLAUDE_DIR, where the fake leaves its stdin, argv, env, cwd and pid
    // records for each run.
    QString m_runDir;

    // Starts a generation and waits for its outcome (or gives up after `timeoutMs`).
    static std::optional<Outcome> generate(PromptGenerationBackend &backend,
                                           const PromptGenerationRequest &request, int timeoutMs = 15000) {
        std::optional<Outcome> outcome;
        // The requester is only the context object handed to the backend. It is local, so it lives
        // exactly as long as this wait.
        QObject requester;
        backend.generate(request, &requester, [&outcome](Outcome o) { outcome.emplace(std::move(o)); });
        QElapsedTimer clock;
        clock.start();
        // Events are pumped in 20 ms slices so the backend's queued completion can reach the
        // callback. On timeout the result is nullopt, and every caller QVERIFYs it.
        while (!outcome && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return outcome;
    }
    // The child inherits this environment variable, so the mode must be set before generate()
    // starts the fake. The modes used are reply, bogus, flood, slow and stubborn.
    void setMode(const char *mode) { qputenv("FAKE_CLAUDE_MODE", mode); }

private Q_SLOTS:
    void init() {
        m_home = std::make_unique<TempHome>();
        m_runDir = m_home->path() + QStringLiteral("/run-1");
        QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/tmp")));
        // TMPDIR points into the temporary home, so the backend's working folder lands there.
        // runsClaudeWithItsCommandLine checks for it as TMPDIR/BrindlewickPromptGen.
        qputenv("TMPDIR", QFile::encodeName(m_home->path() + QStringLiteral("/tmp")));
        qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(m_runDir));
        // Set only so that runsClaudeWithItsCommandLine can prove the variable is stripped from
        // the child's environment.
        qputenv("CLAUDE_CARD_ID", "0F0E0D0C-0000-4000-8000-000000000001");
        setMode("reply");
    }
    // TMPDIR and FAKE_CLAUDE_DIR stay set, but the next init() overwrites both.
    void cleanup() {
        qunsetenv("CLAUDE_CARD_ID");
        qunsetenv("FAKE_CLAUDE_MODE");
        m_home.reset();
    }

    void runsClaudeWithItsCommandLine_data();
    void runsClaudeWithItsCommandLine();
    void failures_data();
    void failures();
    void launchFailureClearsThePath();
    void cancellingStopsTheChild_data();
    void cancellingStopsTheChild();
    void cancelledBeforeTheChildStarted();
    void deadlineTerminatesThenKills_data();
    void deadlineTerminatesThenKills();
    void floodOnStandardErrorCostsNoMemory();
    void loginShellLookup_data();
    void loginShellLookup();
    void firstLine_data();
    void firstLine();
};

// One short row mixing scripts with a literal closing tag, and one row of 1 << 20 = 1,048,576
// characters, to show large input reaches stdin whole.
void TestClaudeCLIBackend::runsClaudeWithItsCommandLine_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("リファクタして </request> please");
    QTest::newRow("1 MB pasted") << QString(1 << 20, QLatin1Char('x'));
}

void TestClaudeCLIBackend::runsClaudeWithItsCommandLine() {
    QFETCH(QString, text);
    // The lookup always answers the fake, so only the backend's own behaviour is under test.
    ClaudePathCache paths([] { return std::optional<QString>(fakeClaude); });
    ClaudeCLIBackend backend(paths);
    const PromptGenerationRequest request{text, TargetModel::opus48, PromptFormat::xml};
    const auto outcome = generate(backend, request);
    QVERIFY(outcome);
    // The fake replies "fake prompt for N bytes", where N is the size of what it read. The
    // expected N is therefore the UTF-8 byte count of the user message, not the length of the
    // text.
    const QByteArray message = PromptGenerator::userMessage(request).toUtf8();
    QVERIFY2(outcome->ok(), qPrintable(outcome->ok() ? QString() : outcome->error().userMessage()));
    QCOMPARE(outcome->value(), QStringLiteral("fake prompt for %1 bytes").arg(message.size()));
    QCOMPARE(readFile(m_runDir + QStringLiteral("/stdin")), message);
    // The fake writes each argument followed by a newline, hence the join plus one final newline.
    QCOMPARE(QString::fromUtf8(readFile(m_runDir + QStringLiteral("/argv"))),
             PromptGenerator::cliArguments().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const QString env = QString::fromUtf8(readFile(m_runDir + QStringLiteral("/env")));
    QVERIFY(env.contains(QStringLiteral("FAKE_CLAUDE_DIR=")));
    QVERIFY2(!env.contains(QStringLiteral("CLAUDE_CARD_ID")),
             "the card of the app's own session must not leak");
    // canonicalFilePath() resolves symlinks in the temp path and returns empty for a missing
    // folder. The comparison therefore also requires that the backend created the folder.
    QCOMPARE(QString::fromUtf8(readFile(m_runDir + QStringLiteral("/cwd"))).trimmed(),
             QFileInfo(m_home->path() + QStringLiteral("/tmp/BrindlewickPromptGen")).canonicalFilePath());
    // A successful run keeps the resolved path for later generations.
    QCOMPARE(paths.cachedPath(), std::optional<QString>(fakeClaude));
}

// The first four rows give answers that are rejected before any launch: no answer, a relative
// name, a non-executable file and a folder. All four end as cliNotFound. The flood row shows 10 MB
// of stderr shrinking to a 200-character summary.
void TestClaudeCLIBackend::failures_data() {
    QTest::addColumn<QString>("resolved"); // what the lookup answers; "-" for nothing
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("summary");
    QTest::newRow("not on the login shell's path")
        << QStringLiteral("-") << QByteArray("reply") << Kind::cliNotFound << QString();
    QTest::newRow("relative answer") << QStringLiteral("claude") << QByteArray("reply") << Kind::cliNotFound
                                     << QString();
    QTest::newRow("not executable") << QStringLiteral(BW_SOURCE_DIR "/README.md") << QByteArray("reply")
                                    << Kind::cliNotFound << QString();
    QTest::newRow("a folder") << QStringLiteral("/usr/bin") << QByteArray("reply") << Kind::cliNotFound
                              << QString();
    QTest::newRow("output is not JSON") << fakeClaude << QByteArray("bogus") << Kind::badOutput << QString();
    QTest::newRow("10 MB on standard error")
        << fakeClaude << QByteArray("flood") << Kind::nonZeroExit << QString(200, QLatin1Char('e'));
}

void TestClaudeCLIBackend::failures() {
    QFETCH(QString, resolved);
    QFETCH(QByteArray, mode);
    QFETCH(Kind, kind);
    QFETCH(QString, summary);
    setMode(mode.constData());
    int lookups = 0;
    // Counts calls so the test can see whether a later generation asks the lookup again.
    ClaudePathCache paths([&lookups, resolved]() -> std::optional<QString> {
        ++lookups;
        if (resolved == QLatin1String("-"))
            return std::nullopt;
        return resolved;
    });
    ClaudeCLIBackend backend(paths);
    const auto outcome =
        generate(backend, {QStringLiteral("do it"), TargetModel::fable5, PromptFormat::autoFormat});
    QVERIFY(outcome);
    QVERIFY(!outcome->ok());
    QCOMPARE(outcome->error().kind, kind);
    QCOMPARE(outcome->error().summary, summary);
    if (kind == Kind::cliNotFound) {
        // Nothing unusable is kept: the next generation asks again.
        QVERIFY(!paths.cachedPath());
        // Only an outcome is needed here; the count of 2 below is what proves the lookup was
        // repeated.
        QVERIFY(generate(backend, {QStringLiteral("again"), TargetModel::fable5, PromptFormat::autoFormat}));
        QCOMPARE(lookups, 2);
    }
}

void TestClaudeCLIBackend::launchFailureClearsThePath() {
    // An executable whose interpreter is gone cannot be started.
    const QString broken = m_home->path() + QStringLiteral("/claude");
    // The shebang names a missing interpreter, so exec fails even though the file exists.
    QVERIFY(writeFile(broken, "#!/nonexistent/interpreter\n"));
    // Owner read and execute let the file pass the executable check, so the failure comes at
    // start-up and is reported as launchFailed, not cliNotFound.
    QVERIFY(QFile::setPermissions(broken, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    int lookups = 0;
    // The first lookup answers the broken file and every later one answers the fake.
    ClaudePathCache paths([&] {
        ++lookups;
        return std::optional<QString>(lookups == 1 ? broken : fakeClaude);
    });
    ClaudeCLIBackend backend(paths);
    const auto failed =
        generate(backend, {QStringLiteral("x"), TargetModel::fable5, PromptFormat::autoFormat});
    QVERIFY(failed && !failed->ok());
    QCOMPARE(failed->error().kind, Kind::launchFailed);
    // A launch failure drops the cached path just as a rejected answer does.
    QVERIFY(!paths.cachedPath());
    const auto retried =
        generate(backend, {QStringLiteral("x"), TargetModel::fable5, PromptFormat::autoFormat});
    QVERIFY(retried && retried->ok());
    // The retry succeeding with exactly two lookups shows the second run resolved afresh instead
    // of reusing the broken path.
    QCOMPARE(lookups, 2);
}

// A child that obeys SIGTERM must end within 700 ms of cancel. One that ignores SIGTERM is killed
// after about a second, so its outcome arrives between 900 and 2500 ms.
void TestClaudeCLIBackend::cancellingStopsTheChild_data() {
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");
    QTest::newRow("ends on SIGTERM") << QByteArray("slow") << 0 << 700;
    QTest::newRow("ignores SIGTERM: killed a second later") << QByteArray("stubborn") << 900 << 2500;
}

void TestClaudeCLIBackend::cancellingStopsTheChild() {
    QFETCH(QByteArray, mode);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);
    setMode(mode.constData());
    ClaudePathCache paths([] { return std::optional<QString>(fakeClaude); });
    ClaudeCLIBackend backend(paths);
    std::optional<Outcome> outcome;
    QObject requester;
    // generate() returns the cancel function, which is called later while the child is running.
    const auto cancel =
        backend.generate({QStringLiteral("x"), TargetModel::fable5, PromptFormat::autoFormat}, &requester,
                         [&outcome](Outcome o) { outcome.emplace(std::move(o)); });
    const QString pidFile = m_runDir + QStringLiteral("/pid");
    // Both records existing means the child started and has read its input, so cancel hits a live
    // process.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile) && QFile::exists(m_runDir + QStringLiteral("/stdin")),
                             10000);
    QTest::qWait(200); // past the fake's trap
    QVERIFY(alive(pidFile));
    QElapsedTimer clock;
    clock.start();
    cancel();
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 5000);
    const qint64 took = clock.elapsed();
    // The time is printed on failure to show which bound was missed.
    QVERIFY2(took >= atLeastMs && took <= atMostMs, qPrintable(QString::number(took)));
    QVERIFY(!outcome->ok());
    QCOMPARE(outcome->error().kind, Kind::cancelled);
    QVERIFY2(!alive(pidFile), "the fake claude is still running");
    cancel(); // a second cancel after the end sends nothing
}

// run() is called directly with a guard that fired before the call. The result is cancelled, and
// the absent stdin record shows the fake was never started.
void TestClaudeCLIBackend::cancelledBeforeTheChildStarted() {
    ClaudePathCache paths([] { return std::optional<QString>(fakeClaude); });
    ClaudeCLIBackend backend(paths);
    auto guard = std::make_shared<ProcessKillGuard>();
    guard->fire(ProcessKillGuard::Interrupt::cancel, SIGTERM);
    const Outcome outcome =
        backend.run({QStringLiteral("x"), TargetModel::fable5, PromptFormat::autoFormat}, guard);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.error().kind, Kind::cancelled);
    QVERIFY2(!QFile::exists(m_runDir + QStringLiteral("/stdin")), "the fake claude ran");
}

// With a 300 ms deadline, a child obeying SIGTERM ends between 300 and 1000 ms. A stubborn one
// also waits out the 1000 ms grace, about 300 + 1000 = 1300 ms, checked as at least 1250.
void TestClaudeCLIBackend::deadlineTerminatesThenKills_data() {
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");
    QTest::newRow("ends on SIGTERM") << QByteArray("slow") << 300 << 1000;
    QTest::newRow("ignores SIGTERM") << QByteArray("stubborn") << 1250 << 2800;
}

void TestClaudeCLIBackend::deadlineTerminatesThenKills() {
    QFETCH(QByteArray, mode);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);
    setMode(mode.constData());
    ClaudePathCache paths([] { return std::optional<QString>(fakeClaude); });
    // The real limits are 120 s and 1 s; the rule is the same at 300 ms.
    ClaudeCLIBackend backend(paths, {std::chrono::milliseconds(300), std::chrono::milliseconds(1000)});
    QElapsedTimer clock;
    clock.start();
    const auto outcome =
        generate(backend, {QStringLiteral("x"), TargetModel::fable5, PromptFormat::autoFormat});
    const qint64 took = clock.elapsed();
    QVERIFY(outcome && !outcome->ok());
    QCOMPARE(outcome->error().kind, Kind::timedOut);
    QVERIFY2(took >= atLeastMs && took <= atMostMs, qPrintable(QString::number(took)));
    // Neither mode may leave the child running after the timeout.
    QVERIFY(!alive(m_runDir + QStringLiteral("/pid")));
}

// Three runs, each pouring 10 MB into stderr, would hold about 30 MB if kept. Resident growth must
// stay below 4096 KiB.
void TestClaudeCLIBackend::floodOnStandardErrorCostsNoMemory() {
    setMode("flood");
    ClaudePathCache paths([] { return std::optional<QString>(fakeClaude); });
    ClaudeCLIBackend backend(paths);
    // Measured after the backend exists, so only what the runs themselves keep is counted.
    const long before = residentKiB();
    for (int i = 0; i < 3; ++i) {
        const auto outcome =
            generate(backend, {QStringLiteral("x"), TargetModel::fable5, PromptFormat::autoFormat});
        QVERIFY(outcome && !outcome->ok());
        QCOMPARE(outcome->error().kind, Kind::nonZeroExit);
    }
    const long grown = residentKiB() - before;
    QVERIFY2(grown < 4096, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));
}

void TestClaudeCLIBackend::loginShellLookup_data() {
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<bool>("found");
    // The login shell's start-up file is where the user's PATH comes from.
    QTest::newRow("on the path set by the profile")
        << QByteArray("PATH=\"$HOME/bin:$PATH\"; export PATH\n") << true;
    // The lookup keeps only the first output line. A greeting printed first becomes the answer,
    // and that relative answer is rejected.
    QTest::newRow("a greeting printed first")
        << QByteArray("echo 'Welcome back!'\nPATH=\"$HOME/bin:$PATH\"\n") << false;
    QTest::newRow("not on the path") << QByteArray("PATH=/usr/bin:/bin\n") << false;
}

// Runs a real /bin/sh as a login shell with the temporary home. Its .profile decides whether the
// copied fake is found on PATH.
void TestClaudeCLIBackend::loginShellLookup() {
    QFETCH(QByteArray, profile);
    QFETCH(bool, found);
    const QString bin = m_home->path() + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(bin));
    // The fake is copied into $HOME/bin, the folder the first profile row adds to PATH.
    QVERIFY(QFile::copy(fakeClaude, bin + QStringLiteral("/claude")));
    QVERIFY(writeFile(m_home->path() + QStringLiteral("/.profile"), profile));
    int lookups = 0;
    ClaudePathCache paths([&lookups] {
        ++lookups;
        return ClaudePathCache::lookUpThroughShell(QStringLiteral("/bin/sh"));
    });
    const auto first = paths.resolve();
    const auto second = paths.resolve();
    QCOMPARE(first.has_value(), found);
    // Two resolves must agree whether or not the first one found anything.
    QCOMPARE(second, first);
    if (found)
        QCOMPARE(*first, bin + QStringLiteral("/claude"));
    // Found once, the shell is not asked again; rejected answers are not kept.
    QCOMPARE(lookups, found ? 1 : 2);
    // When nothing is found, nothing is cached, which is why the second resolve asked the shell
    // again.
    QCOMPARE(paths.cachedPath(), first);
}

// Surrounding spaces, tabs and the CR are trimmed while inner spaces stay. A blank first line
// gives no answer rather than falling through to the second line. Invalid bytes become U+FFFD.
void TestClaudeCLIBackend::firstLine_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("expected"); // "-" for none
    QTest::newRow("path") << QByteArray("/usr/bin/claude\n") << QStringLiteral("/usr/bin/claude");
    QTest::newRow("spaces and tabs") << QByteArray(" \t/opt/c laude \t\r\nsecond\n")
                                     << QStringLiteral("/opt/c laude");
    QTest::newRow("only the first line") << QByteArray("hello\n/usr/bin/claude\n") << QStringLiteral("hello");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("-");
    QTest::newRow("blank first line") << QByteArray(" \n/usr/bin/claude\n") << QStringLiteral("-");
    QTest::newRow("invalid UTF-8 replaced") << QByteArray("/x\xff") << QStringLiteral("/x\uFFFD");
}

void TestClaudeCLIBackend::firstLine() {
    QFETCH(QByteArray, output);
    QFETCH(QString, expected);
    // firstLine() returns an optional; value_or maps "none" to "-" to match the data rows.
    const auto line = ClaudePathCache::firstLine(output);
    QCOMPARE(line.value_or(QStringLiteral("-")), expected);
}

// Uses a QCoreApplication without GUI, whose event loop serves processEvents and the QTRY macros.
QTEST_GUILESS_MAIN(TestClaudeCLIBackend)
#include "tst_claudeclibackend.moc"
