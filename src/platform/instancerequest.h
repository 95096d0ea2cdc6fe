#pragma once

// What a launch of `brindlewick` asks of the running instance, from its command line:
//   brindlewick                       bring the running app to the front
//   brindlewick PATH | open PATH      register PATH's project (by its repository root) and show it
//   brindlewick new PATH [--worktree] [--skip-permissions] [-m TEXT]
//                                     start a session there and open its window
// and the one-line form in which it crosses the single-instance socket. Pure; any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace Brindlewick {

struct InstanceRequest {
    enum class Kind { activate, open, newSession };
    Kind kind = Kind::activate;
    QString path; // absolute, for open and newSession
    bool worktree = false;
    bool skipPermissions = false;
    QString message; // the first instruction of a new session; may be empty
    bool operator==(const InstanceRequest &) const = default;

    // The command line's verdict: a request, or a text to print and an exit status.
    struct Exit {
        int status = 0; // 0 for --help and --version, 2 for a usage error
        QString text;   // printed on stdout for status 0, on stderr otherwise
        bool operator==(const Exit &) const = default;
    };
    using Parsed = std::variant<InstanceRequest, Exit>;

    // `arguments` without the program name; relative paths are taken from `workingDirectory`.
    // `isFolder` tells whether a path names an existing folder (the file system in the app, a table
    // in tests). Options of the toolkit itself (-platform NAME, -style NAME, -reverse, …) are left
    // for it.
    static Parsed parse(const QStringList &arguments, const QString &workingDirectory,
                        bool (*isFolder)(const QString &path));
    static QString helpText();

    QByteArray encode() const;
    // None for a line that is no request (it is then ignored).
    static std::optional<InstanceRequest> decode(const QByteArray &line);
};

} // namespace Brindlewick
