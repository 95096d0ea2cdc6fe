/*
 * Turns a launch's command line either into a request for the running instance or into a text with
 * an exit status, and carries a request across the single-instance socket as one line. parse walks
 * the arguments once, collecting options and positional words, then picks the kind, checks where
 * options were used, resolves the path against the working directory and asks the supplied
 * isFolder. encode writes the bare word "activate" or a compact JSON object. decode accepts only
 * those shapes and answers none for anything else. It does not check that the folder exists.
 */
#include "platform/instancerequest.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace Brindlewick {

namespace {

// The toolkit's own options that take a value; QApplication reads them itself.
const QSet<QString> toolkitOptionsWithValue{QStringLiteral("-platform"),
                                            QStringLiteral("-platformpluginpath"),
                                            QStringLiteral("-platformtheme"),
                                            QStringLiteral("-plugin"),
                                            QStringLiteral("-qwindowgeometry"),
                                            QStringLiteral("-qwindowicon"),
                                            QStringLiteral("-qwindowtitle"),
                                            QStringLiteral("-style"),
                                            QStringLiteral("-stylesheet"),
                                            QStringLiteral("-display"),
                                            QStringLiteral("-geometry"),
                                            QStringLiteral("-session"),
                                            QStringLiteral("-name"),
                                            QStringLiteral("-title")};
// Flags of the toolkit that take no value; only the flag itself is skipped.
const QSet<QString> toolkitFlags{QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                 QStringLiteral("-nograb"), QStringLiteral("-dograb"),
                                 QStringLiteral("-sync")};

// Every usage error has status 2 and ends with a pointer to --help.
InstanceRequest::Exit usage(const QString &problem) {
    return {2, QStringLiteral("brindlewick: ") + problem +
                   QStringLiteral("\nTry 'brindlewick --help' for more information.\n")};
}

} // namespace

QString InstanceRequest::helpText() {
    return QStringLiteral(
        "Usage: brindlewick [PATH]\n"
        "       brindlewick open PATH\n"
        "       brindlewick new PATH [--worktree] [--skip-permissions] [-m TEXT]\n"
        "\n"
        "Brindlewick keeps your projects, starts Claude Code sessions in embedded terminals and shows every\n"
        "session as a card on a board whose columns follow the sessions' hook events.\n"
        "\n"
        "Commands (handed to the running Brindlewick, which is started first when none runs):\n"
        "  (none)             bring Brindlewick to the front\n"
        "  PATH, open PATH    add the folder as a project (by the root of the git repository that holds\n"
        "                     it; an existing project is reused) and show its dashboard\n"
        "  new PATH           add the project the same way, start a Claude Code session in it and open\n"
        "                     the session's window\n"
        "\n"
        "Options of new:\n"
        "  --worktree         start the session in a git worktree of its own, on a new branch\n"
        "  --skip-permissions start claude with --dangerously-skip-permissions\n"
        "  -m, --message TEXT type TEXT into the session as its first instruction (not sent)\n"
        "\n"
        "  -h, --help         show this help and exit\n"
        "  -v, --version      show the version and exit\n"
        "\n"
        "A path that is not a folder or an unknown option ends with status 2 and starts nothing.\n"
        "Only one Brindlewick runs per user and data folder. Data: $XDG_DATA_HOME/io.brindlewick.Brindlewick\n"
        "(store Library.sqlite); preferences: $XDG_CONFIG_HOME/Brindlewick/Brindlewick.conf.\n");
}

// The first deciding argument wins. With ["new", "proj", "-m", "fix it"] in /home/u, the result is
// newSession with path /home/u/proj and message "fix it", provided isFolder accepts that path.
InstanceRequest::Parsed InstanceRequest::parse(const QStringList &arguments, const QString &workingDirectory,
                                               bool (*isFolder)(const QString &path)) {
    QStringList positional;
    bool worktree = false, skipPermissions = false, endOfOptions = false;
    std::optional<QString> message;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // A lone "-" and every word after "--" are positional, so a folder named "-x" can be given
        // as "-- -x".
        if (endOfOptions || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            positional << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            endOfOptions = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            // Help is printed only if reached before an error: "--help --bogus" prints help, while
            // "--bogus --help" ends with "unknown option".
            return Exit{0, helpText()};
        } else if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            return Exit{0, QStringLiteral("brindlewick " BW_APP_VERSION "\n")};
        } else if (a == QLatin1String("--worktree")) {
            worktree = true;
        } else if (a == QLatin1String("--skip-permissions")) {
            skipPermissions = true;
        } else if (a == QLatin1String("-m") || a == QLatin1String("--message")) {
            if (i + 1 >= arguments.size())
                return usage(QStringLiteral("option '%1' needs a text").arg(a));
            // The next argument is taken even when it starts with a dash, so "-m --worktree" makes
            // "--worktree" the message.
            message = arguments[++i];
        } else if (a.startsWith(QLatin1String("--message="))) {
            // "--message=" has 10 characters; mid(10) keeps the rest, which may be empty.
            message = a.mid(10);
        } else if (toolkitOptionsWithValue.contains(a)) {
            // The value is skipped unread. If the option is the last argument, i passes the end
            // and the loop simply stops.
            ++i; // the toolkit reads it
        } else if (toolkitFlags.contains(a)) {
            continue;
        } else {
            return usage(QStringLiteral("unknown option '%1'").arg(a));
        }
    }

    InstanceRequest request;
    // No positional word means activate, and then any option of new is an error.
    if (positional.isEmpty()) {
        if (worktree || skipPermissions || message)
            return usage(QStringLiteral("--worktree, --skip-permissions and -m belong to 'new PATH'"));
        return request;
    }
    QString path;
    // "new" and "open" are commands only as the first positional word: "brindlewick open" alone
    // fails with "needs a folder", and a folder called open must be given as "./open" or "open
    // open".
    if (positional.first() == QLatin1String("new") || positional.first() == QLatin1String("open")) {
        request.kind = positional.first() == QLatin1String("new") ? Kind::newSession : Kind::open;
        if (positional.size() < 2)
            return usage(QStringLiteral("'%1' needs a folder").arg(positional.first()));
        if (positional.size() > 2)
            return usage(QStringLiteral("unexpected argument '%1'").arg(positional[2]));
        path = positional[1];
    } else {
        request.kind = Kind::open;
        if (positional.size() > 1)
            return usage(QStringLiteral("unexpected argument '%1'").arg(positional[1]));
        path = positional.first();
    }
    // Options are gathered before the command is known, so this catches both "open X --worktree"
    // and "X -m hi".
    if (request.kind == Kind::open && (worktree || skipPermissions || message))
        return usage(QStringLiteral("--worktree, --skip-permissions and -m belong to 'new PATH'"));
    if (path.isEmpty())
        return usage(QStringLiteral("the folder is empty"));
    // From /home/u/x, "../a/./b" becomes /home/u/a/b. isFolder sees this absolute form, but the
    // error message quotes the path as typed.
    request.path = QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(path));
    if (!isFolder(request.path))
        return usage(QStringLiteral("'%1' is not a folder").arg(path));
    request.worktree = worktree;
    request.skipPermissions = skipPermissions;
    // A missing -m and "-m ''" both end as an empty message.
    request.message = message.value_or(QString());
    return request;
}

// activate is sent as a bare word, not JSON. The option fields are written only for newSession.
QByteArray InstanceRequest::encode() const {
    if (kind == Kind::activate)
        return "activate";
    QJsonObject o;
    o.insert(QStringLiteral("command"), kind == Kind::open ? QStringLiteral("open") : QStringLiteral("new"));
    o.insert(QStringLiteral("path"), path);
    if (kind == Kind::newSession) {
        o.insert(QStringLiteral("worktree"), worktree);
        o.insert(QStringLiteral("skipPermissions"), skipPermissions);
        o.insert(QStringLiteral("message"), message);
    }
    // Compact JSON escapes line breaks, so the request stays one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<InstanceRequest> InstanceRequest::decode(const QByteArray &line) {
    // Only an exact match counts; surrounding spaces or a newline make the line fail here.
    if (line == "activate")
        return InstanceRequest{};
    // A line that does not start with a brace is rejected before any JSON parsing.
    if (!line.startsWith('{'))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QString command = o.value(QStringLiteral("command")).toString();
    const QJsonValue path = o.value(QStringLiteral("path"));
    // The path must be a JSON string that is already absolute; a relative path from the line is
    // rejected, not resolved.
    if (!path.isString() || !QDir::isAbsolutePath(path.toString()))
        return std::nullopt;
    InstanceRequest r;
    r.path = path.toString();
    if (command == QLatin1String("open"))
        r.kind = Kind::open;
    else if (command == QLatin1String("new"))
        r.kind = Kind::newSession;
    else
        return std::nullopt;
    // For new, each optional field may be absent (then false or empty), but a field of the wrong
    // type, such as "worktree": "yes", rejects the whole line. For open, these fields are ignored.
    if (r.kind == Kind::newSession) {
        const QJsonValue worktree = o.value(QStringLiteral("worktree")),
                         skip = o.value(QStringLiteral("skipPermissions")),
                         message = o.value(QStringLiteral("message"));
        if ((!worktree.isUndefined() && !worktree.isBool()) || (!skip.isUndefined() && !skip.isBool()) ||
            (!message.isUndefined() && !message.isString()))
            return std::nullopt;
        r.worktree = worktree.toBool();
        r.skipPermissions = skip.toBool();
        r.message = message.toString();
    }
    return r;
}

} // namespace Brindlewick
