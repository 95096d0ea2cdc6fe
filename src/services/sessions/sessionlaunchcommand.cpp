/*
 * Builds, as plain values, what a terminal is started with. loginShell picks the shell,
 * claudeCommand builds the text the shell runs with -c, and environment builds the NAME=value
 * list. launch wraps them as env -i <environment> <shell> <arguments>. sessionLaunch and
 * auxShellLaunch combine these for a session terminal and for an auxiliary shell. Only the
 * argument-less loginShell reads the process, the password database and the file system.
 */
#include "services/sessions/sessionlaunchcommand.h"

#include "models/uuidtext.h"
#include "services/hooks/hookpayload.h"

#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace Brindlewick {

QString SessionLaunchCommand::loginShell(const QString &shellVariable, const QString &passwordShell,
                                         const std::function<bool(const QString &)> &isExecutable) {
    // Candidates are tried in order, $SHELL first; an empty or relative one fails the
    // leading-slash test. A path containing '=' is refused because env would read it as another
    // assignment instead of the program to run.
    for (const QString &candidate : {shellVariable, passwordShell}) {
        if (candidate.startsWith(QLatin1Char('/')) && !candidate.contains(QLatin1Char('=')) &&
            isExecutable(candidate))
            return candidate;
    }
    // Reached when neither candidate is absolute, free of '=' and executable; this fallback is
    // returned without being checked.
    return QStringLiteral("/bin/sh");
}

QString SessionLaunchCommand::loginShell() {
    QString passwordShell;
    // getpwuid can return null, or an entry without a shell; either leaves passwordShell empty,
    // and the overload then skips it.
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_shell)
        passwordShell = QString::fromLocal8Bit(entry->pw_shell);
    // The predicate requires a regular file with execute permission, so a directory or a dangling
    // path is rejected.
    return loginShell(qEnvironmentVariable("SHELL"), passwordShell, [](const QString &path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable();
    });
}

QString SessionLaunchCommand::claudeCommand(const std::optional<QString> &resumeSessionID,
                                            bool skipPermissions, bool remoteControl) {
    // With exec the shell is replaced by claude, so the terminal's process ends when claude ends.
    QString command = QStringLiteral("exec claude");
    if (resumeSessionID) {
        // Only a well-formed id reaches the shell; anything else starts a fresh session.
        if (auto valid = HookPayload::validatedSessionID(*resumeSessionID))
            command += QStringLiteral(" --resume ") + *valid;
    }
    if (skipPermissions)
        command += QStringLiteral(" --dangerously-skip-permissions");
    if (remoteControl)
        command += QStringLiteral(" --remote-control");
    return command;
}

QStringList SessionLaunchCommand::environment(const std::optional<QUuid> &cardID,
                                              const QProcessEnvironment &app) {
    QStringList env;
    // Only session terminals pass an id; auxShellLaunch passes nullopt, so its shells get no
    // CLAUDE_CARD_ID.
    if (cardID)
        env << QStringLiteral("CLAUDE_CARD_ID=") + uuidText(*cardID);
    env << QStringLiteral("TERM=xterm-256color") << QStringLiteral("COLORTERM=truecolor")
        << QStringLiteral("LANG=en_US.UTF-8");
    // Copied from the application's environment only when present there. Any other variable, PATH
    // included, is absent from the child because env -i starts from an empty environment.
    static const char *const passed[] = {"LOGNAME",
                                         "USER",
                                         "DISPLAY",
                                         "LC_TYPE",
                                         "LC_CTYPE",
                                         "HOME",
                                         "WAYLAND_DISPLAY",
                                         "XDG_RUNTIME_DIR",
                                         "DBUS_SESSION_BUS_ADDRESS"};
    for (const char *name : passed) {
        const QString key = QLatin1String(name);
        if (app.contains(key))
            env << key + QLatin1Char('=') + app.value(key);
    }
    return env;
}

TerminalLaunch SessionLaunchCommand::launch(const QString &shell, const QStringList &shellArguments,
                                            const QStringList &environment, const QString &workingDirectory) {
    TerminalLaunch launch;
    launch.program = envProgram();
    // envProgram appears twice: as the program and as argument 0. For example, environment
    // {TERM=xterm-256color} with shell /bin/zsh and arguments -l -i gives /usr/bin/env -i
    // TERM=xterm-256color /bin/zsh -l -i.
    launch.arguments << envProgram() << QStringLiteral("-i") << environment << shell << shellArguments;
    launch.workingDirectory = workingDirectory;
    return launch;
}

TerminalLaunch SessionLaunchCommand::sessionLaunch(const QUuid &sessionID, const QString &workingDirectory,
                                                   bool skipPermissions, bool remoteControl,
                                                   const std::optional<QString> &resumeSessionID,
                                                   const QString &shell, const QProcessEnvironment &app) {
    // The shell runs as a login, interactive shell, so its start-up files run before -c executes
    // the claude command.
    const QStringList args{QStringLiteral("-l"), QStringLiteral("-i"), QStringLiteral("-c"),
                           claudeCommand(resumeSessionID, skipPermissions, remoteControl)};
    // The session's own id is what becomes CLAUDE_CARD_ID.
    return launch(shell, args, environment(sessionID, app), workingDirectory);
}

TerminalLaunch SessionLaunchCommand::auxShellLaunch(const QString &workingDirectory, const QString &shell,
                                                    const QProcessEnvironment &app) {
    return launch(shell, {QStringLiteral("-l"), QStringLiteral("-i")}, environment(std::nullopt, app),
                  workingDirectory);
}

} // namespace Brindlewick
