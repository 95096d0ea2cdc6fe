/*
 * These tests check how a session's terminal launch is built: the command string with an optional
 * resume id and two flags, the choice of login shell, the reduced environment passed through
 * /usr/bin/env -i, and the full argument lists for a session and an auxiliary shell. A resume id
 * is added only when it is well formed; otherwise it is dropped and the flags are kept. loginShell
 * takes its executability check as a function, so the table decides which paths count as
 * executable without touching the file system. The environment builders take the application
 * environment as a value, so each test sets exactly the variables it needs.
 */
#include "models/uuidtext.h"
#include "services/sessions/sessionlaunchcommand.h"

#include <QtTest>

using namespace Brindlewick;

class TestSessionLaunchCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Flags always appear in the order resume, skip, remote. hasResume false stands for no id at
    // all, which is distinct from an empty id.
    void commandString_data() {
        QTest::addColumn<QString>("resume");
        QTest::addColumn<bool>("hasResume");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("expected");
        // A fixed well-formed id, so the expected strings can be written out literally.
        const QString id = QStringLiteral("0f8e1c2a-3b4d-4e5f-8a9b-0c1d2e3f4a5b");
        QTest::newRow("plain") << QString() << false << false << false << QStringLiteral("exec claude");
        QTest::newRow("all flags, in order")
            << id << true << true << true
            << QStringLiteral("exec claude --resume ") + id +
                   QStringLiteral(" --dangerously-skip-permissions --remote-control");
        QTest::newRow("skip only") << QString() << false << true << false
                                   << QStringLiteral("exec claude --dangerously-skip-permissions");
        QTest::newRow("remote only") << QString() << false << false << true
                                     << QStringLiteral("exec claude --remote-control");
        // Upper-case ids pass and are not normalised to lower case.
        QTest::newRow("upper-case id kept as it is")
            << id.toUpper() << true << false << false
            << QStringLiteral("exec claude --resume ") + id.toUpper();
        // An id with trailing shell text is dropped whole, not escaped or cut down, so the command
        // stays plain.
        QTest::newRow("shell injection dropped")
            << QStringLiteral("0f8e1c2a-3b4d-4e5f-8a9b-0c1d2e3f;rm -rf ~") << true << false << false
            << QStringLiteral("exec claude");
        // Right length alone does not make an id valid. The id goes, but the skip flag in the same
        // row still appears.
        QTest::newRow("36 chars but not a uuid dropped")
            << QStringLiteral("------------------------------------") << true << true << false
            << QStringLiteral("exec claude --dangerously-skip-permissions");
        // A present but empty id is treated exactly like no id.
        QTest::newRow("empty id dropped")
            << QString() << true << false << false << QStringLiteral("exec claude");
        // A leading space makes the id invalid; it is not trimmed first.
        QTest::newRow("id with spaces dropped") << QStringLiteral(" 0f8e1c2a-3b4d-4e5f-8a9b-0c1d2e3f4a5b")
                                                << true << false << false << QStringLiteral("exec claude");
    }
    void commandString() {
        QFETCH(QString, resume);
        QFETCH(bool, hasResume);
        QFETCH(bool, skip);
        QFETCH(bool, remote);
        QFETCH(QString, expected);
        // Wraps resume, even when empty, in an optional only when hasResume is set; otherwise it
        // passes nullopt.
        QCOMPARE(SessionLaunchCommand::claudeCommand(
                     hasResume ? std::optional<QString>(resume) : std::nullopt, skip, remote),
                 expected);
    }

    // SHELL is used only when it is absolute, executable and free of '='. Otherwise the password
    // shell is used if it is absolute and executable. Failing both, the result is /bin/sh.
    void loginShell_data() {
        QTest::addColumn<QString>("shellVariable");
        QTest::addColumn<QString>("passwordShell");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SHELL absolute and executable") << "/bin/bash"
                                                       << "/bin/zsh"
                                                       << "/bin/bash";
        QTest::newRow("bare program name") << "bash"
                                           << "/bin/dash"
                                           << "/bin/dash";
        QTest::newRow("relative path") << "./bash"
                                       << "/bin/dash"
                                       << "/bin/dash";
        QTest::newRow("not executable") << "/etc/passwd"
                                        << "/bin/dash"
                                        << "/bin/dash";
        QTest::newRow("unset, password shell") << ""
                                               << "/bin/dash"
                                               << "/bin/dash";
        // "zsh" is bare, so it is rejected even though /bin/zsh counts as executable.
        // /usr/bin/missing is not in the set, so /bin/sh results.
        QTest::newRow("neither usable") << "zsh"
                                        << "/usr/bin/missing"
                                        << "/bin/sh";
        // /bin/sh is not in the fake executable set yet is still returned, so the final fallback
        // is not checked.
        QTest::newRow("password shell relative") << ""
                                                 << "bash"
                                                 << "/bin/sh";
        // env reads an argument holding '=' as a variable assignment, so such a path cannot be the
        // program run after the variables.
        QTest::newRow("path with = cannot go through env") << "/opt/a=b/bash"
                                                           << "/bin/dash"
                                                           << "/bin/dash";
    }
    void loginShell() {
        QFETCH(QString, shellVariable);
        QFETCH(QString, passwordShell);
        QFETCH(QString, expected);
        // Only these four paths count as executable for this table.
        const QSet<QString> executables{QStringLiteral("/bin/bash"), QStringLiteral("/bin/zsh"),
                                        QStringLiteral("/bin/dash"), QStringLiteral("/opt/a=b/bash")};
        QCOMPARE(SessionLaunchCommand::loginShell(shellVariable, passwordShell,
                                                  [&](const QString &p) { return executables.contains(p); }),
                 expected);
    }

    // Only listed variables are copied from the application: USER, DISPLAY, LC_CTYPE, HOME and
    // XDG_RUNTIME_DIR; PATH and SECRET_TOKEN are dropped. TERM, COLORTERM and LANG are fixed
    // values, so the application's de_DE LANG becomes en_US.UTF-8. Order is fixed: card id, fixed
    // values, then copied ones in list order.
    void environmentHasOnlyTheListedVariables() {
        QProcessEnvironment app;
        app.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin"));
        app.insert(QStringLiteral("HOME"), QStringLiteral("/home/u"));
        app.insert(QStringLiteral("USER"), QStringLiteral("u"));
        app.insert(QStringLiteral("LC_CTYPE"), QStringLiteral("ja_JP.UTF-8"));
        app.insert(QStringLiteral("SECRET_TOKEN"), QStringLiteral("x"));
        app.insert(QStringLiteral("DISPLAY"), QStringLiteral(":1"));
        app.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/1"));
        app.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        const QUuid id = QUuid::createUuid();
        const QStringList expected{QStringLiteral("CLAUDE_CARD_ID=") + uuidText(id),
                                   QStringLiteral("TERM=xterm-256color"),
                                   QStringLiteral("COLORTERM=truecolor"),
                                   QStringLiteral("LANG=en_US.UTF-8"),
                                   QStringLiteral("USER=u"),
                                   QStringLiteral("DISPLAY=:1"),
                                   QStringLiteral("LC_CTYPE=ja_JP.UTF-8"),
                                   QStringLiteral("HOME=/home/u"),
                                   QStringLiteral("XDG_RUNTIME_DIR=/run/user/1")};
        QCOMPARE(SessionLaunchCommand::environment(id, app), expected);
        // uuidText writes the id in upper case.
        QVERIFY(uuidText(id) == uuidText(id).toUpper());
        // An auxiliary shell gets the same without the card.
        QCOMPARE(SessionLaunchCommand::environment(std::nullopt, app), expected.mid(1));
    }

    void launchGoesThroughEnvMinusI() {
        QProcessEnvironment app;
        app.insert(QStringLiteral("HOME"), QStringLiteral("/h"));
        const QUuid id = QUuid::createUuid();
        // The first flag true and the second false yield only the skip flag. With no resume id and
        // an application environment holding only HOME, HOME=/h is the single copied variable.
        const TerminalLaunch session = SessionLaunchCommand::sessionLaunch(
            id, QStringLiteral("/work/p"), true, false, std::nullopt, QStringLiteral("/bin/bash"), app);
        QCOMPARE(session.program, QStringLiteral("/usr/bin/env"));
        QCOMPARE(session.workingDirectory, QStringLiteral("/work/p"));
        // The arguments repeat the program as argv[0], then -i to start env from an empty
        // environment, then the variables, and finally the shell run as a login, interactive shell
        // with -c and the command.
        QCOMPARE(session.arguments,
                 (QStringList{QStringLiteral("/usr/bin/env"), QStringLiteral("-i"),
                              QStringLiteral("CLAUDE_CARD_ID=") + uuidText(id),
                              QStringLiteral("TERM=xterm-256color"), QStringLiteral("COLORTERM=truecolor"),
                              QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("HOME=/h"),
                              QStringLiteral("/bin/bash"), QStringLiteral("-l"), QStringLiteral("-i"),
                              QStringLiteral("-c"),
                              QStringLiteral("exec claude --dangerously-skip-permissions")}));
        const TerminalLaunch aux =
            SessionLaunchCommand::auxShellLaunch(QStringLiteral("/work/p"), QStringLiteral("/bin/bash"), app);
        // The auxiliary shell ends with the login and interactive flags and has no -c command.
        QCOMPARE(aux.arguments.mid(aux.arguments.size() - 3),
                 (QStringList{QStringLiteral("/bin/bash"), QStringLiteral("-l"), QStringLiteral("-i")}));
        // The card variable appears nowhere in the auxiliary shell's arguments.
        QVERIFY(!aux.arguments.join(QLatin1Char(' ')).contains(QStringLiteral("CLAUDE_CARD_ID")));
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSessionLaunchCommand)
#include "tst_sessionlaunchcommand.moc"
