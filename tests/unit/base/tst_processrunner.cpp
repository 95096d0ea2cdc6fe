/*
 * Runs external programs through ProcessRunner::run, which takes a ProcessLaunch describing
 * program, arguments, exact environment, folder, input, limits and stop conditions. It returns a
 * ProcessOutcome with the exit code or terminating signal, captured output, and started, timedOut
 * and cancelled flags. Each test builds a request (mostly through /bin/sh -c), runs it
 * synchronously, and checks the outcome plus side effects on disk or in the process table. A child
 * can be stopped by a deadline, by a shared atomic cancel flag, or by a ProcessKillGuard fired
 * from another thread. SIGTERM comes first and SIGKILL follows after killGrace when it is ignored.
 */
#include "base/processrunner.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <thread>

using namespace Brindlewick;

namespace {

// PATH must be given explicitly, because the child receives only the listed environment.
ProcessLaunch shell(const QString &script) {
    ProcessLaunch request;
    request.program = QStringLiteral("/bin/sh");
    request.arguments = QStringList{QStringLiteral("-c"), script};
    request.environment = QStringList{QStringLiteral("PATH=/usr/bin:/bin")};
    return request;
}

// Signal 0 only tests whether the pid exists. Unparsable text counts as no process.
bool processExists(const QByteArray &pidText) {
    bool ok = false;
    const int pid = pidText.trimmed().toInt(&ok);
    return ok && ::kill(pid, 0) == 0;
}

} // namespace

class TestProcessRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exactEnvironmentAndFolder();
    void exitStatusAndStandardInput();
    void largeOutputOnBothPipes();
    void launchFailures();
    void deadlineEscalatesToKillForTheWholeGroup();
    void cancellationFromAnotherThread();
    void killGuardSignalsAndItsGrace_data();
    void killGuardSignalsAndItsGrace();
    void killGuardSendsNothingOnceTheOutputIsRead();
    void killGuardCancelledBeforeTheStart();
    void standardErrorLimit();
};

void TestProcessRunner::exactEnvironmentAndFolder() {
    QTemporaryDir dir;
    ProcessLaunch request;
    request.program = QStringLiteral("env");
    request.environment = QStringList{QStringLiteral("PATH=/usr/bin:/bin"), QStringLiteral("ONLY=this one")};
    const ProcessOutcome env = ProcessRunner::run(request);
    QVERIFY(env.succeeded());
    // env prints exactly the two listed variables in order, so nothing leaks in from the test's
    // own environment.
    QCOMPARE(env.standardOutput, QByteArray("PATH=/usr/bin:/bin\nONLY=this one\n"));

    ProcessLaunch pwd = shell(QStringLiteral("pwd"));
    pwd.workingDirectory = dir.path();
    // Compared against the canonical path so that a symlink inside the temporary folder's path
    // does not break the match.
    QCOMPARE(ProcessRunner::run(pwd).standardOutput.trimmed(),
             QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath()));
}

void TestProcessRunner::exitStatusAndStandardInput() {
    // A non-zero exit still counts as started, and stdout and stderr are captured separately.
    const ProcessOutcome failed = ProcessRunner::run(shell(QStringLiteral("echo out; echo err >&2; exit 3")));
    QVERIFY(failed.started);
    QCOMPARE(failed.exitCode, 3);
    QVERIFY(!failed.succeeded());
    QCOMPARE(failed.standardOutput, QByteArray("out\n"));
    QCOMPARE(failed.standardError, QByteArray("err\n"));

    ProcessLaunch quiet = shell(QStringLiteral("echo err >&2; read line; echo \"got $line\""));
    quiet.captureStandardError = false;
    const ProcessOutcome noInput = ProcessRunner::run(quiet);
    QCOMPARE(noInput.standardError, QByteArray());
    // With capture off, stderr is empty. With no input given, read hits end of file at once.
    QCOMPARE(noInput.standardOutput, QByteArray("got \n")); // /dev/null, not the test's stdin

    ProcessLaunch cat = shell(QStringLiteral("cat"));
    cat.standardInput = QByteArray(300000, 'y'); // more than a pipe holds
    // cat echoes input while it is still being fed, so run must write and read at the same time,
    // or both sides would block.
    const ProcessOutcome echoed = ProcessRunner::run(cat);
    QVERIFY(echoed.succeeded());
    QCOMPARE(echoed.standardOutput, cat.standardInput);

    // A child that never reads its input: the write fails quietly instead of raising SIGPIPE here.
    ProcessLaunch deaf = shell(QStringLiteral("exec 0<&-; exit 4"));
    deaf.standardInput = QByteArray(1 << 20, 'z');
    const ProcessOutcome ignored = ProcessRunner::run(deaf);
    QCOMPARE(ignored.exitCode, 4);

    // When a signal ends the child, exitCode is -1 and terminatingSignal holds the signal number.
    const ProcessOutcome signalled = ProcessRunner::run(shell(QStringLiteral("kill -KILL $$")));
    QCOMPARE(signalled.exitCode, -1);
    QCOMPARE(signalled.terminatingSignal, SIGKILL);
}

void TestProcessRunner::largeOutputOnBothPipes() {
    // Interleaved writes far beyond a pipe's buffer would stall a reader that drains one pipe first.
    const ProcessOutcome r = ProcessRunner::run(shell(QStringLiteral(
        "for i in 1 2 3 4 5 6 7 8; do head -c 200000 /dev/zero | tr '\\0' e >&2; head -c 200000 /dev/zero; done")));
    // Eight rounds of 200000 bytes give 1600000 bytes on each stream.
    QVERIFY(r.succeeded());
    QCOMPARE(r.standardOutput.size(), 1600000);
    QCOMPARE(r.standardError.size(), 1600000);
}

void TestProcessRunner::launchFailures() {
    ProcessLaunch missing;
    missing.program = QStringLiteral("no-such-program-here");
    missing.environment = QStringList{QStringLiteral("PATH=/usr/bin:/bin")};
    // A program that cannot be found reports started false and exitCode -1, with the name in
    // launchError.
    const ProcessOutcome a = ProcessRunner::run(missing);
    QVERIFY(!a.started);
    QCOMPARE(a.exitCode, -1);
    QVERIFY(a.launchError.contains(QLatin1String("no-such-program-here")));

    ProcessLaunch noFolder = shell(QStringLiteral("true"));
    noFolder.workingDirectory = QStringLiteral("/no/such/folder");
    // A missing working folder fails the launch instead of running the command elsewhere.
    const ProcessOutcome b = ProcessRunner::run(noFolder);
    QVERIFY(!b.started);
    QVERIFY(b.launchError.contains(QLatin1String("/no/such/folder")));

    // The search path is the child's, not this process's.
    ProcessLaunch noPath = shell(QStringLiteral("true"));
    noPath.program = QStringLiteral("sh");
    // With an empty environment there is no PATH, so the bare name "sh" cannot be found.
    noPath.environment = QStringList{};
    QVERIFY(!ProcessRunner::run(noPath).started);
}

void TestProcessRunner::deadlineEscalatesToKillForTheWholeGroup() {
    // The child ignores SIGTERM and leaves a grandchild in its group that reports its pid.
    QTemporaryDir dir;
    const QString pidFile = dir.path() + QStringLiteral("/grandchild");
    ProcessLaunch request =
        shell(QStringLiteral("trap '' TERM; sleep 30 & echo $! > '%1'; wait").arg(pidFile));
    request.deadline = std::chrono::milliseconds(300);
    // SIGKILL should arrive about 600 ms in. The 10-second bound only catches a hang.
    request.killGrace = std::chrono::milliseconds(300);
    QElapsedTimer t;
    t.start();
    const ProcessOutcome r = ProcessRunner::run(request);
    QVERIFY(r.timedOut);
    QVERIFY(!r.succeeded());
    QVERIFY(t.elapsed() < 10000);
    QFile f(pidFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray grandchild = f.readAll();
    // Polled, because the grandchild may take a moment to disappear. It disappears only if the
    // signals reached the whole group.
    QTRY_VERIFY(!processExists(grandchild));
}

void TestProcessRunner::cancellationFromAnotherThread() {
    ProcessLaunch request = shell(QStringLiteral("sleep 30"));
    // The flag is set 100 ms in from another thread. plain sleep does not ignore SIGTERM, so that
    // signal alone ends it.
    request.cancel = std::make_shared<std::atomic_bool>(false);
    std::thread canceller([flag = request.cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        flag->store(true);
    });
    const ProcessOutcome r = ProcessRunner::run(request);
    canceller.join();
    QVERIFY(r.cancelled);
    QCOMPARE(r.terminatingSignal, SIGTERM);
}

void TestProcessRunner::killGuardSignalsAndItsGrace_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("byDeadline");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");
    // Times are measured from when the canceller wakes at 200 ms. With an 800 ms grace, an ignored
    // SIGTERM means SIGKILL arrives about 800 ms later, within the 750 to 2000 ms window.
    QTest::newRow("cancel: SIGTERM at once") << QStringLiteral("sleep 30") << false << SIGTERM << 0 << 400;
    QTest::newRow("cancel, SIGTERM ignored: SIGKILL after the grace")
        << QStringLiteral("trap '' TERM; while :; do sleep 1; done") << false << SIGKILL << 750 << 2000;
    // The 200 ms deadline fires at about the moment the clock starts, so the lower bound leaves
    // extra slack below the 800 ms grace.
    QTest::newRow("deadline, SIGTERM ignored")
        << QStringLiteral("trap '' TERM; while :; do sleep 1; done") << true << SIGKILL << 650 << 2000;
}

void TestProcessRunner::killGuardSignalsAndItsGrace() {
    QFETCH(QString, script);
    QFETCH(bool, byDeadline);
    QFETCH(int, signal);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);
    ProcessLaunch request = shell(script);
    request.killGuard = std::make_shared<ProcessKillGuard>();
    request.killGrace = std::chrono::milliseconds(800);
    if (byDeadline)
        request.deadline = std::chrono::milliseconds(200);
    QElapsedTimer t;
    // The timer is started inside the canceller thread and read by the main thread only after run
    // returns.
    std::thread canceller([guard = request.killGuard, byDeadline, &t] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        t.start();
        if (!byDeadline)
            guard->fire(ProcessKillGuard::Interrupt::cancel, SIGTERM);
    });
    const ProcessOutcome r = ProcessRunner::run(request);
    const qint64 took = t.elapsed();
    canceller.join();
    QCOMPARE(r.cancelled, !byDeadline);
    QCOMPARE(r.timedOut, byDeadline);
    QCOMPARE(r.terminatingSignal, signal);
    // On failure, the actual time taken is printed.
    QVERIFY2(took >= atLeastMs && took <= atMostMs, qPrintable(QString::number(took)));
}

void TestProcessRunner::killGuardSendsNothingOnceTheOutputIsRead() {
    // The child closes its outputs, then lives on a little: a cancellation now must not touch it.
    QTemporaryDir dir;
    const QString marker = dir.path() + QStringLiteral("/survived");
    ProcessLaunch request =
        shell(QStringLiteral("echo done; exec >&- 2>&-; sleep 0.5; touch '%1'").arg(marker));
    request.killGuard = std::make_shared<ProcessKillGuard>();
    std::thread canceller([guard = request.killGuard] {
        // Polls every 5 ms until run has marked the output as fully read.
        while (!guard->isCompleted())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Both fires come after completion, so neither sends a signal. The child lives on to touch
        // the marker.
        guard->fire(ProcessKillGuard::Interrupt::cancel, SIGTERM);
        guard->fire(ProcessKillGuard::Interrupt::cancel, SIGKILL);
    });
    const ProcessOutcome r = ProcessRunner::run(request);
    canceller.join();
    QVERIFY(r.succeeded());
    QVERIFY(!r.cancelled);
    QCOMPARE(r.standardOutput, QByteArray("done\n"));
    QVERIFY(QFile::exists(marker));
    // The late fires leave no recorded interrupt on the guard.
    QVERIFY(!request.killGuard->interrupt());
}

void TestProcessRunner::killGuardCancelledBeforeTheStart() {
    QTemporaryDir dir;
    const QString marker = dir.path() + QStringLiteral("/ran");
    ProcessLaunch request = shell(QStringLiteral("sleep 0.2; touch '%1'").arg(marker));
    request.killGuard = std::make_shared<ProcessKillGuard>();
    // Firing before run starts makes run report cancellation, and the script never reaches its
    // touch.
    request.killGuard->fire(ProcessKillGuard::Interrupt::cancel, SIGTERM);
    const ProcessOutcome r = ProcessRunner::run(request);
    QVERIFY(r.cancelled);
    QVERIFY(!r.succeeded());
    // The wait is longer than the script's 0.2 s sleep, so the marker would exist by now if the
    // script had run.
    QTest::qWait(400);
    QVERIFY(!QFile::exists(marker));
}

void TestProcessRunner::standardErrorLimit() {
    ProcessLaunch request = shell(QStringLiteral("head -c 3000000 /dev/zero | tr '\\0' e >&2; echo out"));
    // Only the first 1000 bytes of stderr are kept. The child still finishes and its stdout
    // arrives after 3 MB of error output.
    request.standardErrorLimit = 1000;
    const ProcessOutcome r = ProcessRunner::run(request);
    QVERIFY(r.succeeded());
    QCOMPARE(r.standardError, QByteArray(1000, 'e'));
    QCOMPARE(r.standardOutput, QByteArray("out\n"));
}

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_processrunner.moc"
