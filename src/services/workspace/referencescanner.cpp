/*
 * Collects what Claude Code offers in a project. scanSlash walks four folders in a fixed order:
 * project commands, project skills, personal commands, personal skills. Each folder is listed
 * without hidden entries, its entries are typed with lstat and sorted by a case-insensitive
 * numeric collator, and at most 64 KiB of each file is read. All rows then go to
 * mergeSlashReferences, so when names clash the project's row comes first and gives the
 * description if it has one. queryMCP runs the CLI through a login shell with ProcessRunner and
 * maps every failure to an MCPUnavailableReason.
 */
#include "services/workspace/referencescanner.h"

#include "base/processrunner.h"
#include "base/regularfile.h"
#include "base/utf8validation.h"
#include "services/sessions/sessionlaunchcommand.h"
#include "services/workspace/referenceparsing.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brindlewick {

namespace {

enum class EntryType { File, Directory, Other, Unknown };

// The entry's own type, without following a symbolic link (a link is neither a file nor a folder).
EntryType entryType(const QString &path) {
    struct stat st {};
    // A path that cannot be examined, because it is missing or not permitted, is Unknown, and
    // callers treat it as absent.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return EntryType::Unknown;
    if (S_ISREG(st.st_mode))
        return EntryType::File;
    if (S_ISDIR(st.st_mode))
        return EntryType::Directory;
    return EntryType::Other;
}

// The folder's direct entries except hidden ones ("." included), unsorted.
QStringList visibleEntries(const QString &folder) {
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened gives an empty list, so a missing commands or skills folder
    // simply adds no rows.
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        // A leading dot skips ".", ".." and every hidden name alike.
        if (entry->d_name[0] == '.')
            continue;
        names << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

QCollator nameCollator() {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode sorts "step2" before "step10", and case-insensitivity keeps "Alpha" next to
    // "alpha".
    collator.setNumericMode(true);
    return collator;
}

QString joined(const QString &folder, const QString &name) {
    return folder + QLatin1Char('/') + name;
}

QString baseName(const QString &fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "deploy.prod.md" gives "deploy.prod". A name whose only dot is
    // its first character keeps its whole name.
    return dot > 0 ? fileName.left(dot) : fileName;
}

QList<SlashReference> commandsIn(const QString &folder, ReferenceScope scope) {
    QList<SlashReference> list;
    for (const QString &path : ReferenceScanner::markdownFiles(folder)) {
        SlashReference ref;
        ref.name = baseName(QFileInfo(path).fileName());
        // A file that cannot be read still gives a row, with its name and no description.
        if (const auto head = ReferenceScanner::readHead(path))
            ref.description = ReferenceParsing::commandDescription(*head);
        ref.sources = {SlashSource{SlashKind::Command, scope}};
        list << ref;
    }
    return list;
}

QList<SlashReference> skillsIn(const QString &folder, ReferenceScope scope) {
    QList<SlashReference> list;
    for (const auto &manifest : ReferenceScanner::skillManifests(folder)) {
        SlashReference ref;
        // When SKILL.md cannot be read, for instance because it is a folder, the skill is still
        // listed under its folder's name.
        if (const auto head = ReferenceScanner::readHead(manifest.path)) {
            const auto fields = ReferenceParsing::skillFields(*head, manifest.name);
            ref.name = fields.name;
            ref.description = fields.description;
        } else {
            ref.name = manifest.name;
        }
        ref.sources = {SlashSource{SlashKind::Skill, scope}};
        list << ref;
    }
    return list;
}

} // namespace

QStringList ReferenceScanner::markdownFiles(const QString &folder) {
    QStringList names;
    for (const QString &name : visibleEntries(folder)) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // The extension is compared in lower case, so "README.MD" passes and "notes.markdown" does
        // not.
        if (dot <= 0 || name.mid(dot + 1).toLower() != QStringLiteral("md"))
            continue;
        // Names are filtered before lstat runs, so only candidate files are examined. A symbolic
        // link to a file is dropped here.
        if (entryType(joined(folder, name)) == EntryType::File)
            names << name;
    }
    const QCollator collator = nameCollator();
    std::sort(names.begin(), names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    QStringList paths;
    for (const QString &name : names)
        paths << joined(folder, name);
    return paths;
}

QList<ReferenceScanner::SkillManifest> ReferenceScanner::skillManifests(const QString &folder) {
    QList<SkillManifest> manifests;
    for (const QString &name : visibleEntries(folder)) {
        const QString dir = joined(folder, name);
        if (entryType(dir) != EntryType::Directory)
            continue;
        const QString manifest = joined(dir, QStringLiteral("SKILL.md"));
        if (entryType(manifest) == EntryType::Unknown) // any kind of entry of that name counts
            continue;
        manifests << SkillManifest{name, manifest};
    }
    const QCollator collator = nameCollator();
    std::sort(manifests.begin(), manifests.end(), [&](const SkillManifest &a, const SkillManifest &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return manifests;
}

std::optional<QString> ReferenceScanner::readHead(const QString &path) {
    // 65536 bytes is the 64 KiB cap. fromUtf8 turns invalid bytes into replacement characters,
    // including a multibyte character cut off at the cap.
    const RegularFileRead read = readRegularFile(path, 65536);
    if (!read.ok)
        return std::nullopt;
    return QString::fromUtf8(read.bytes);
}

QList<SlashReference> ReferenceScanner::scanSlash(const QString &projectRoot,
                                                  const QString &personalClaudeFolder) {
    const QString project = joined(projectRoot, QStringLiteral(".claude"));
    QList<SlashReference> all;
    all << commandsIn(joined(project, QStringLiteral("commands")), ReferenceScope::Project);
    all << skillsIn(joined(project, QStringLiteral("skills")), ReferenceScope::Project);
    all << commandsIn(joined(personalClaudeFolder, QStringLiteral("commands")), ReferenceScope::Personal);
    all << skillsIn(joined(personalClaudeFolder, QStringLiteral("skills")), ReferenceScope::Personal);
    return ReferenceParsing::mergeSlashReferences(all);
}

std::variant<QString, MCPUnavailableReason>
ReferenceScanner::runMCPListProcess(const QString &projectDir, const MCPQueryOptions &options) {
    ProcessLaunch launch;
    // "-l" makes the shell read its login profile, so `claude` is looked up on the PATH that
    // profile sets.
    launch.program = options.shell.isEmpty() ? SessionLaunchCommand::loginShell() : options.shell;
    launch.arguments =
        QStringList{QStringLiteral("-l"), QStringLiteral("-c"), QStringLiteral("claude mcp list")};
    launch.environment = ProcessRunner::currentEnvironment();
    launch.workingDirectory = projectDir;
    // Only standard output is parsed, so the CLI's error messages cannot turn into server rows.
    launch.captureStandardError = false;
    launch.deadline = options.deadline;
    launch.killGrace = options.killGrace;
    launch.cancel = options.cancel;
    const ProcessOutcome outcome = ProcessRunner::run(std::move(launch));
    if (!outcome.started)
        return MCPUnavailableReason::CLIUnavailable;
    // Success needs exit code 0 and no signal. Unlike readHead, invalid UTF-8 here is a failure
    // rather than text with replacement characters.
    if (outcome.exitCode == 0 && outcome.terminatingSignal == 0) {
        if (!Utf8::isValid(outcome.standardOutput.constData(), outcome.standardOutput.size()))
            return MCPUnavailableReason::Failed;
        return QString::fromUtf8(outcome.standardOutput);
    }
    // This is checked only after success, so a child that finished cleanly is a success even if
    // the deadline passed.
    if (outcome.timedOut)
        return MCPUnavailableReason::TimedOut;
    // The shell reports 126 for a command found but not executable and 127 for one not found; both
    // mean the CLI is missing rather than failing.
    if (outcome.exitCode == 126 || outcome.exitCode == 127)
        return MCPUnavailableReason::CLIUnavailable;
    return MCPUnavailableReason::Failed;
}

MCPListResult ReferenceScanner::queryMCP(const QString &projectDir, const MCPQueryOptions &options) {
    const auto output = runMCPListProcess(projectDir, options);
    // Either alternative of the variant ends up in an MCPListResult; a reason is passed on
    // unchanged.
    if (const auto *reason = std::get_if<MCPUnavailableReason>(&output))
        return MCPListResult::unavailable(*reason);
    return MCPListResult::ok(ReferenceParsing::parseMCPList(std::get<QString>(output)));
}

} // namespace Brindlewick
