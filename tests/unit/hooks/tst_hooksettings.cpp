// Hook entries in Claude Code's settings.json: the pure merge, the installer's file work (backups,
// status, refusals), meaning-preserving rewrites, links kept, and a full disk that changes nothing.
#include "base/atomicfile.h"
#include "services/hooks/hooksettingsinstaller.h"
#include "services/hooks/hooksettingsmerge.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Brindlewick;
using namespace BrindlewickTest;
using Json = nlohmann::json;
using Mode = HookSettingsMerge::Mode;
using MergeError = HookSettingsMerge::MergeError;

Q_DECLARE_METATYPE(Brindlewick::HookSettingsMerge::Mode)

namespace {

// Parses without exceptions, so malformed bytes give a discarded value instead of throwing. Tests
// then compare dumped text, and a bad parse shows up as a mismatch rather than a crash.
Json parsed(const QByteArray &data) {
    return Json::parse(data.constData(), data.constData() + data.size(), nullptr, false);
}

// Builds the exact entry the installer writes for one column: an empty matcher and one command
// hook with timeout 5. The expected documents below are built from it, so it must stay identical
// to what HookSettingsMerge produces.
Json ownEntry(const char *column) {
    return Json{
        {"matcher", ""},
        {"hooks",
         Json::array({Json{{"type", "command"},
                           {"command", HookSettingsMerge::command(QString::fromLatin1(column)).toStdString()},
                           {"timeout", 5}}})}};
}

// What earlier versions installed: four events, the token expanded into curl's arguments.
Json oldHooks(Json before = Json::object()) {
    // `before` carries the user's lists, and the old entries are appended after them, which is the
    // order an old install left behind.
    Json hooks = std::move(before);
    for (const char *event : {"UserPromptSubmit", "PreToolUse", "Notification", "Stop"}) {
        // UserPromptSubmit and PreToolUse report "working"; Notification and Stop report
        // "attention".
        const std::string column =
            std::string(event) == "UserPromptSubmit" || std::string(event) == "PreToolUse" ? "working"
                                                                                           : "attention";
        // operator[] inserts null for a missing event; the next line turns that null into an array
        // so that push_back appends to a list.
        Json &list = hooks[event];
        if (list.is_null())
            list = Json::array();
        list.push_back(Json{
            {"matcher", ""},
            {"hooks", Json::array({Json{
                          {"type", "command"},
                          {"command", "curl -s --max-time 2 --connect-timeout 1 -X POST -H "
                                      "\"Authorization: Bearer $(cat ~/.claude/brindlewick.token "
                                      "2>/dev/null)\" \"http://127.0.0.1:$(cat ~/.claude/brindlewick.port "
                                      "2>/dev/null || echo 0)/v1/event?card=$CLAUDE_CARD_ID&column=" +
                                          column + "\" -d @- >/dev/null 2>&1 || true"},
                          {"timeout", 5}}})}});
    }
    return hooks;
}

// Matcher "Bash" and no timeout, so the merge must treat this entry as foreign and keep it.
Json userEntry(const char *command) {
    return Json{{"matcher", "Bash"},
                {"hooks", Json::array({Json{{"type", "command"}, {"command", command}}})}};
}

// The events as an install writes them, after `before` (the user's entries) per event.
Json installedHooks(Json before = Json::object()) {
    // Appends one ownEntry per hookTable row, in table order, after whatever `before` already
    // holds for that event.
    Json hooks = std::move(before);
    for (const auto &event : HookSettingsMerge::hookTable) {
        Json &list = hooks[event.name];
        if (list.is_null())
            list = Json::array();
        // rawValue turns the table's column value into the string that ownEntry puts into the
        // command's URL.
        list.push_back(ownEntry(rawValue(event.column).toLatin1().constData()));
    }
    return hooks;
}

// Compact dump; nlohmann's default object type is a std::map, so keys come out sorted and equal
// content always gives equal text.
QByteArray text(const Json &j) {
    return QByteArray::fromStdString(j.dump());
}

// Masks to the permission bits including setuid, setgid and sticky; if stat fails, the zeroed
// struct makes the result 0.
mode_t modeOf(const QString &path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Hidden and system entries are included so that a leftover dot-named temporary file is counted
// too; name order keeps comparisons stable.
QStringList entriesOf(const QString &dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

} // namespace

// Each test function works inside its own TempHome, created in init and dropped in cleanup.
// claudeDir and settingsPath are derived from it, so files from one test never reach the next.
class TestHookSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    QString claudeDir() const { return m_home->path() + QStringLiteral("/.claude"); }
    QString settingsPath() const { return claudeDir() + QStringLiteral("/settings.json"); }
    // Backups sit beside settings.json and are matched by their name prefix only, whatever their
    // timestamp suffix.
    QStringList backups() const {
        return QDir(claudeDir())
            .entryList({QStringLiteral("settings.json.bak-*")}, QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    // QTest calls init before and cleanup after every test function, including each data row.
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup() { m_home.reset(); }

    void commandLine() {
        // curl runs only inside a session, reads the header from the owner-only file (the token is
        // never an argument) and the command always succeeds without output.
        QCOMPARE(HookSettingsMerge::command(QStringLiteral("attention")),
                 QStringLiteral(
                     "[ -z \"$CLAUDE_CARD_ID\" ] || curl -s --max-time 2 --connect-timeout 1 -X POST -H "
                     "@\"$HOME/.claude/brindlewick.token.header\" \"http://127.0.0.1:$(cat "
                     "~/.claude/brindlewick.port 2>/dev/null || echo 0)/v1/event?card=$CLAUDE_CARD_ID&column="
                     "attention\" -d @- >/dev/null 2>&1 || true"));
        // The old form that expanded the token file into curl's arguments must not appear for any
        // column.
        QVERIFY(!HookSettingsMerge::command(QStringLiteral("idle"))
                     .contains(QLatin1String("$(cat ~/.claude/brindlewick.token")));
    }

    // Content in, expected hooks (or error) out; everything beside "hooks" must survive.
    void merge_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<Mode>("mode");
        // An empty QByteArray here means the row expects an error.
        QTest::addColumn<QByteArray>("expectedHooks"); // empty when an error is expected
        QTest::addColumn<QString>("errorDetail");      // "invalid" for invalidJSON

        // A user's own Stop list; every row that includes it checks that foreign entries survive
        // and keep their place.
        const Json stopOfUser = Json{{"Stop", Json::array({userEntry("say done")})}};
        // "model" stands for every setting beside hooks; merge() checks that it comes back
        // unchanged.
        Json withOthers = {{"model", "opus"}, {"hooks", stopOfUser}};

        // A null QByteArray is passed to merged as nullopt, meaning no file exists yet.
        QTest::newRow("nothing, install")
            << QByteArray() << Mode::install << text(installedHooks()) << QString();
        // The user's entry stays first and ours follows it in the Stop list.
        QTest::newRow("user's Stop kept first")
            << text(withOthers) << Mode::install << text(installedHooks(stopOfUser)) << QString();
        Json installedWithUser = {{"model", "opus"}, {"hooks", installedHooks(stopOfUser)}};
        QTest::newRow("uninstall restores user's Stop")
            << text(installedWithUser) << Mode::uninstall << text(stopOfUser) << QString();
        // The hooks key stays, as an empty object, rather than being removed.
        QTest::newRow("uninstall of ours alone leaves empty hooks")
            << text(Json{{"hooks", installedHooks()}}) << Mode::uninstall << QByteArray("{}") << QString();
        // Even with nothing to remove, uninstall writes an empty hooks object.
        QTest::newRow("uninstall without hooks adds empty hooks")
            << QByteArray("{}") << Mode::uninstall << QByteArray("{}") << QString();

        // The entries of an earlier version: replaced by the whole new set, or removed whole.
        QTest::newRow("old four entries upgraded on install")
            << text(Json{{"hooks", oldHooks(stopOfUser)}}) << Mode::install
            << text(installedHooks(stopOfUser)) << QString();
        // Old-format entries count as ours, so uninstall removes all of them and keeps only the
        // user's Stop entry.
        QTest::newRow("old four entries removed on uninstall")
            << text(Json{{"hooks", oldHooks(stopOfUser)}}) << Mode::uninstall << text(stopOfUser)
            << QString();
        // New entries placed after old ones are all removed together on uninstall.
        QTest::newRow("old and new entries together removed on uninstall")
            << text(Json{{"hooks", installedHooks(oldHooks(stopOfUser))}}) << Mode::uninstall
            << text(stopOfUser) << QString();

        // Copies duplicated by hand all go; reinstalling leaves exactly one, last.
        Json doubled = installedHooks(installedHooks(stopOfUser));
        // installedHooks applied twice gives the user's entry followed by two of ours per event.
        QTest::newRow("duplicates removed on uninstall")
            << text(Json{{"hooks", doubled}}) << Mode::uninstall << text(stopOfUser) << QString();
        QTest::newRow("duplicates collapse on install") << text(Json{{"hooks", doubled}}) << Mode::install
                                                        << text(installedHooks(stopOfUser)) << QString();

        // Entries that are not ours in odd shapes stay, and other events are never touched.
        Json odd = {{"Stop", Json::array({Json{{"matcher", "x"}}, Json{{"hooks", "not an array"}},
                                          Json{{"hooks", Json::array({Json{{"command", 42}}})}}})},
                    {"SessionStart", Json::array({ownEntry("idle")})},
                    {"Custom", "anything"}};
        // The expected result is the odd document with our entries appended, so the merge must
        // leave each odd entry in place.
        Json oddInstalled = installedHooks(odd);
        QTest::newRow("odd entries and other events stay")
            << text(Json{{"hooks", odd}}) << Mode::install << text(oddInstalled) << QString();

        // JSON with trailing commas or comments is not accepted; both map to invalidJSON rather
        // than a structure error.
        QTest::newRow("trailing comma")
            << QByteArray("{\"a\": 1,}") << Mode::install << QByteArray() << "invalid";
        QTest::newRow("comment") << QByteArray("{// x\n}") << Mode::install << QByteArray() << "invalid";
        // A non-object at the top level is a structure error, in both install and uninstall modes.
        QTest::newRow("top level array")
            << QByteArray("[1, 2]") << Mode::install << QByteArray() << MergeError::topLevelDetail();
        QTest::newRow("top level string")
            << QByteArray("\"x\"") << Mode::uninstall << QByteArray() << MergeError::topLevelDetail();
        // A hooks value that is not an object is refused before any event is looked at.
        QTest::newRow("hooks is an array")
            << QByteArray("{\"hooks\": []}") << Mode::install << QByteArray() << MergeError::hooksDetail();
        QTest::newRow("Stop is an object") << QByteArray("{\"hooks\": {\"Stop\": {}}}") << Mode::install
                                           << QByteArray() << MergeError::eventDetail(QStringLiteral("Stop"));
        // One non-object element is enough to refuse the whole event list, even on uninstall.
        QTest::newRow("PreToolUse holds a number")
            << QByteArray("{\"hooks\": {\"PreToolUse\": [{}, 3]}}") << Mode::uninstall << QByteArray()
            << MergeError::eventDetail(QStringLiteral("PreToolUse"));
    }
    void merge() {
        QFETCH(QByteArray, input);
        QFETCH(Mode, mode);
        QFETCH(QByteArray, expectedHooks);
        QFETCH(QString, errorDetail);

        // Only a null array becomes nullopt; an empty non-null array would be passed as present
        // but empty.
        const auto result =
            HookSettingsMerge::merged(input.isNull() ? std::nullopt : std::optional(input), mode);
        if (!errorDetail.isEmpty()) {
            QVERIFY(!result.ok());
            // "invalid" selects the parse error; any other text is the detail of an
            // unexpectedStructure error.
            if (errorDetail == QLatin1String("invalid")) {
                QCOMPARE(result.error(), MergeError::invalidJSON());
            } else {
                QCOMPARE(result.error(), MergeError::unexpectedStructure(errorDetail));
                // The user-facing description must name the offending part, e.g. "Stop" for an
                // event error.
                QVERIFY(result.error().description().contains(errorDetail));
            }
            return;
        }
        QVERIFY(result.ok());
        Json out = parsed(result.value());
        QVERIFY(out.is_object());
        // Hooks are compared as canonical text, so key order in the output does not matter here.
        QCOMPARE(text(out["hooks"]), text(parsed(expectedHooks)));
        // isEmpty covers the null row too, where the merge starts from an empty object.
        Json in = input.isEmpty() ? Json::object() : parsed(input);
        in.erase("hooks");
        out.erase("hooks");
        // With hooks removed from both sides, everything else must match exactly.
        QCOMPARE(text(out), text(in));
        // The merged output must report installed exactly when it was produced by an install.
        QCOMPARE(HookSettingsMerge::isInstalled(result.value()), mode == Mode::install);
    }

    // Every other value keeps its meaning: exact 64-bit integers, floats, unicode, nesting.
    void rewriteKeepsMeaningAndFormat() {
        // Covers the edges of 64-bit signed and unsigned integers, a float with no exact binary
        // form, an exponent, negative zero, a surrogate pair, control characters, a non-ASCII key
        // and deep empty containers.
        const QByteArray original =
            "{\n"
            "  \"zeta\": {\"big\": 9223372036854775807, \"min\": -9223372036854775808, \"ubig\": 18446744073709551615,\n"
            "           \"float\": 0.1, \"huge\": 1e300, \"exp\": 2.5E-8, \"negzero\": -0.0},\n"
            "  \"alpha\": [\"ü\", \"日本語\", \"\\u00e9\\ud83d\\ude00\", \"line\\nbreak\\ttab\\u0001\", \"a/b\", \"quote\\\"back\\\\\"],\n"
            "  \"nested\": {\"deeper\": {\"deepest\": [[], {}, [null, true, false]]}},\n"
            "  \"env\": {\"PATH\": \"/usr/bin:/bin\"},\n"
            "  \"Émoji key 🎉\": 1,\n"
            "  \"hooks\": {\"SessionStart\": [{\"matcher\": \"\", \"hooks\": [{\"type\": \"command\", \"command\": \"echo hi\"}]}]}\n"
            "}";
        const auto installed = HookSettingsMerge::merged(original, Mode::install);
        QVERIFY(installed.ok());
        const QByteArray out = installed.value();

        Json before = parsed(original);
        Json after = parsed(out);
        // Read back as integers, so any route through double would show up here as a lost low
        // digit.
        QCOMPARE(after["zeta"]["big"].get<qint64>(), std::numeric_limits<qint64>::max());
        QCOMPARE(after["zeta"]["min"].get<qint64>(), std::numeric_limits<qint64>::min());
        QCOMPARE(after["zeta"]["ubig"].get<quint64>(), std::numeric_limits<quint64>::max());
        // The digits must also appear literally, not in exponent form.
        QVERIFY(out.contains("9223372036854775807") && out.contains("-9223372036854775808") &&
                out.contains("18446744073709551615"));
        QCOMPARE(after["alpha"][2].get<std::string>(), std::string("\u00e9\U0001F600"));
        QVERIFY(out.contains("日本語")); // written as UTF-8, not escaped
        // Apart from hooks, the rewrite must be equal in content to the input.
        after.erase("hooks");
        before.erase("hooks");
        QCOMPARE(text(after), text(before));

        // Sorted keys, escaped slashes (also inside the command), one final line feed.
        QVERIFY(out.indexOf("\"alpha\"") < out.indexOf("\"env\""));
        // Key order is bytewise, so uppercase or non-ASCII keys do not follow alphabetical rules.
        QVERIFY(out.indexOf("\"env\"") < out.indexOf("\"hooks\""));
        QVERIFY(out.indexOf("\"hooks\"") < out.indexOf("\"nested\""));
        QVERIFY(out.indexOf("\"nested\"") < out.indexOf("\"zeta\""));
        // "É" is encoded in UTF-8 as a lead byte 0xC3, which is above 'z' (0x7A), so the emoji key
        // sorts after "zeta".
        QVERIFY(out.indexOf("\"zeta\"") < out.indexOf("\"Émoji key"));
        // Slashes are written as "\/", both in user strings and inside our own command's URL.
        QVERIFY(out.contains("\"a\\/b\""));
        QVERIFY(out.contains("http:\\/\\/127.0.0.1"));
        QVERIFY(!out.contains("http://"));
        // Exactly one line feed after the closing brace.
        QVERIFY(out.endsWith("}\n") && !out.endsWith("\n\n"));

        // Taking our entries out again gives back the user's document.
        const auto uninstalled = HookSettingsMerge::merged(out, Mode::uninstall);
        QVERIFY(uninstalled.ok());
        // The round trip also restores the user's SessionStart hook under hooks.
        QCOMPARE(text(parsed(uninstalled.value())), text(parsed(original)));
    }

    void installedCheck_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("installed");
        QTest::newRow("all seven") << text(Json{{"hooks", installedHooks()}}) << true;
        // Removing any one event's entry is enough for isInstalled to report false.
        Json six = installedHooks();
        six.erase("Notification");
        QTest::newRow("six of seven") << text(Json{{"hooks", six}}) << false;
        // An earlier version's four entries are not the whole set: the app offers the install again.
        QTest::newRow("an earlier version's four") << text(Json{{"hooks", oldHooks()}}) << false;
        Json foreign = installedHooks();
        // Stop exists but holds only a foreign entry, so our entry counts as missing.
        foreign["Stop"] = Json::array({userEntry("say done")});
        QTest::newRow("Stop only the user's") << text(Json{{"hooks", foreign}}) << false;
        Json mixed = installedHooks();
        // A non-object element after our entry makes the list count as not installed, not as an
        // error.
        mixed["Stop"].push_back(42);
        QTest::newRow("Stop holds a non-object") << text(Json{{"hooks", mixed}}) << false;
        // Unparsable, non-object and empty input all just report not installed.
        QTest::newRow("not JSON") << QByteArray("{") << false;
        QTest::newRow("array") << QByteArray("[]") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void installedCheck() {
        QFETCH(QByteArray, data);
        QFETCH(bool, installed);
        QCOMPARE(HookSettingsMerge::isInstalled(data), installed);
    }

    void freshInstallCreatesFolderAndFile() {
        // standard() resolves to the temporary home's .claude/settings.json, as the first
        // comparison shows.
        const auto installer = HookSettingsInstaller::standard();
        QCOMPARE(installer.settingsURL(), settingsPath());
        // Before the first install there is no file, which has a status of its own, distinct from
        // notInstalled.
        QCOMPARE(installer.status(), HookSettingsInstaller::Status::noFile);
        QVERIFY(installer.install().ok());
        // The created .claude folder is owner-only.
        QCOMPARE(modeOf(claudeDir()), mode_t(0700));
        const Json written = parsed(readFile(settingsPath()));
        QCOMPARE(text(written), text(Json{{"hooks", installedHooks()}}));
        QCOMPARE(installer.status(), HookSettingsInstaller::Status::installed);
        // No backup is made when there was no file to lose.
        QVERIFY(backups().isEmpty());
        // Uninstall changes an existing file, so it leaves one backup of the installed version.
        QVERIFY(installer.uninstall().ok());
        QCOMPARE(installer.status(), HookSettingsInstaller::Status::notInstalled);
        QCOMPARE(text(parsed(readFile(settingsPath()))), QByteArray("{\"hooks\":{}}"));
        QCOMPARE(backups().size(), 1);
        // Only settings.json and that one backup should remain.
        QCOMPARE(entriesOf(claudeDir()).size(), 2); // no temporary file left
    }

    void changeTakesBackupAndKeepsPermissions() {
        QDir().mkpath(claudeDir());
        const QByteArray old = "{\"model\": \"opus\"}";
        QVERIFY(writeFile(settingsPath(), old));
        // 0644 (owner write, group and other read) is set so the rewrite can be checked for
        // keeping it.
        QFile::setPermissions(settingsPath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        const HookSettingsInstaller installer(settingsPath(), claudeDir());
        QCOMPARE(installer.status(), HookSettingsInstaller::Status::notInstalled);
        QVERIFY(installer.install().ok());
        QCOMPARE(installer.status(), HookSettingsInstaller::Status::installed);
        // The replacement file keeps the original's permission bits.
        QCOMPARE(modeOf(settingsPath()), mode_t(0644));

        const QStringList made = backups();
        QCOMPARE(made.size(), 1);
        // Backup suffix is eight digits, a dash and six digits, e.g.
        // settings.json.bak-20000101-120000.
        QVERIFY(QRegularExpression(QStringLiteral("^settings\\.json\\.bak-\\d{8}-\\d{6}$"))
                    .match(made.first())
                    .hasMatch());
        const QString backup = claudeDir() + u'/' + made.first();
        QCOMPARE(readFile(backup), old);
        // The backup is owner-only even though the original was world-readable.
        QCOMPARE(modeOf(backup), mode_t(0600));
    }

    void changesFromManyThreadsTakeTurns() {
        QDir().mkpath(claudeDir());
        const QByteArray own = "{\"model\": \"opus\"}";
        QVERIFY(writeFile(settingsPath(), own));
        QTemporaryDir reference;
        const QString referenceFile = reference.path() + QStringLiteral("/settings.json");
        QVERIFY(writeFile(referenceFile, own));
        // A single install into a separate folder gives the bytes the concurrent run must end
        // with.
        QVERIFY(HookSettingsInstaller(referenceFile, reference.path()).install().ok());

        // Copies of one installer, as the views hold them, all changing the file at the same moment.
        const HookSettingsInstaller installer(settingsPath(), claudeDir());
        QList<QFuture<bool>> running;
        // Each task captures its own copy of the installer, so any serialisation must hold across
        // copies, not inside one object.
        for (int i = 0; i < 8; ++i)
            running << QtConcurrent::run([copy = installer] { return copy.install().ok(); });
        for (QFuture<bool> &f : running)
            QVERIFY(f.result());
        // Eight installs in any order end in the same bytes as one, because install is idempotent.
        QCOMPARE(readFile(settingsPath()), readFile(referenceFile));
        // Every change kept its own backup (the same second included); the user's file is among them.
        const QStringList made = backups();
        // Every change made its own backup, so names must stay distinct even within one second.
        QCOMPARE(made.size(), 8);
        int ownCopies = 0;
        for (const QString &b : made)
            ownCopies += readFile(claudeDir() + u'/' + b) == own;
        // Exactly one backup holds the user's original; the other seven hold already-installed
        // content.
        QCOMPARE(ownCopies, 1);
    }

    void refusedFilesStayUntouched_data() {
        QTest::addColumn<QByteArray>("content");
        // The status is stored as int so the enum needs no metatype registration.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorDetail"); // "invalid" for invalidJSON
        QTest::addColumn<bool>("backedUp");
        using S = HookSettingsInstaller::Status;
        // A parse failure gives status invalidJSON, while a structure problem still reads as
        // notInstalled.
        QTest::newRow("trailing comma")
            << QByteArray("{\"a\": 1,}\n") << int(S::invalidJSON) << "invalid" << true;
        QTest::newRow("top level array")
            << QByteArray("[1]") << int(S::notInstalled) << MergeError::topLevelDetail() << true;
        QTest::newRow("Stop is an object")
            << QByteArray("{\"hooks\": {\"Stop\": {\"command\": \"x\"}}}") << int(S::notInstalled)
            << MergeError::eventDetail(QStringLiteral("Stop")) << true;
    }
    void refusedFilesStayUntouched() {
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        QFETCH(QString, errorDetail);
        QFETCH(bool, backedUp);
        QDir().mkpath(claudeDir());
        QVERIFY(writeFile(settingsPath(), content));
        const auto installer = HookSettingsInstaller::standard();
        QCOMPARE(int(installer.status()), status);
        const auto result = installer.install();
        QVERIFY(!result.ok());
        QVERIFY(result.error().mergeError.has_value());
        const MergeError expected = errorDetail == QLatin1String("invalid")
                                        ? MergeError::invalidJSON()
                                        : MergeError::unexpectedStructure(errorDetail);
        // The merge error is passed through unchanged, and its description becomes the result's
        // description.
        QCOMPARE(*result.error().mergeError, expected);
        QCOMPARE(result.error().description, expected.description());
        // A refused install leaves the file byte for byte as it was.
        QCOMPARE(readFile(settingsPath()), content);
        QCOMPARE(backups().size(), backedUp ? 1 : 0);
        // Besides settings.json, only the backup taken before the refusal may exist.
        QCOMPARE(entriesOf(claudeDir()).size(), backedUp ? 2 : 1);
    }

    void emptyFileNeedsNoBackup() {
        QDir().mkpath(claudeDir());
        QVERIFY(writeFile(settingsPath(), QByteArray()));
        const auto installer = HookSettingsInstaller::standard();
        // An empty file counts as an existing but empty document, not as noFile.
        QCOMPARE(installer.status(), HookSettingsInstaller::Status::notInstalled);
        QVERIFY(installer.install().ok());
        QCOMPARE(text(parsed(readFile(settingsPath()))), text(Json{{"hooks", installedHooks()}}));
        // There is nothing in an empty file worth backing up.
        QVERIFY(backups().isEmpty());
    }

    void unreadableSettings() {
        QDir().mkpath(settingsPath()); // a folder where the file should be
        const auto installer = HookSettingsInstaller::standard();
        // An unreadable path reports invalidJSON as its status, while install reports a structure
        // error with the unreadable detail.
        QCOMPARE(installer.status(), HookSettingsInstaller::Status::invalidJSON);
        const auto result = installer.install();
        QVERIFY(!result.ok());
        QCOMPARE(*result.error().mergeError, MergeError::unexpectedStructure(MergeError::unreadableDetail()));
        // The folder standing in the file's place is left as it is.
        QVERIFY(QFileInfo(settingsPath()).isDir());
    }

    // Dotfile managers link settings.json into a repository: the link stays, its target changes.
    void symbolicLinkIsKept_data() {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute link") << false;
        QTest::newRow("relative link through a second link") << true;
    }
    void symbolicLinkIsKept() {
        QFETCH(bool, relative);
        const QString dotfiles = m_home->path() + QStringLiteral("/dotfiles");
        QDir().mkpath(dotfiles + QStringLiteral("/claude"));
        QDir().mkpath(claudeDir());
        const QString target = dotfiles + QStringLiteral("/claude/settings.json");
        const QByteArray old = "{\"theme\": \"dark\"}\n";
        QVERIFY(writeFile(target, old));
        if (relative) {
            // ~/.claude/settings.json -> ../dotfiles/current.json -> claude/settings.json
            QVERIFY(QFile::link(QStringLiteral("claude/settings.json"),
                                dotfiles + QStringLiteral("/current.json")));
            // A raw symlink with a relative target, resolved from the link's own folder:
            // ~/.claude/../dotfiles/current.json.
            QCOMPARE(::symlink("../dotfiles/current.json", QFile::encodeName(settingsPath()).constData()), 0);
        } else {
            QVERIFY(QFile::link(target, settingsPath()));
        }
        // resolvedPath follows both links down to the real file.
        QCOMPARE(AtomicFile::resolvedPath(settingsPath()), target);

        const auto installer = HookSettingsInstaller::standard();
        QVERIFY(installer.install().ok());
        // The write goes to the final target; the link itself is not replaced by a regular file.
        QVERIFY(QFileInfo(settingsPath()).isSymLink());
        const Json written = parsed(readFile(target));
        QCOMPARE(text(written["theme"]), QByteArray("\"dark\""));
        QVERIFY(HookSettingsMerge::isInstalled(readFile(target)));
        QCOMPARE(installer.status(), HookSettingsInstaller::Status::installed);
        // The backup lands beside the link in .claude, not beside the target.
        QCOMPARE(backups().size(), 1);
        QCOMPARE(readFile(claudeDir() + u'/' + backups().first()), old);
        // No temporary file or backup is left in the target's folder.
        QCOMPARE(entriesOf(dotfiles + QStringLiteral("/claude")),
                 QStringList{QStringLiteral("settings.json")});
    }

    // A full disk: the change fails with an error, the old file is intact, and nothing is left over.
    void fullDiskChangesNothing() {
        // When mounting fails, isMounted is false and the fallback below is used.
        SmallDisk mountPoint(QStringLiteral("64k"));
        const bool mounted = mountPoint.isMounted();
        // Saved here so the original file-size limit can be restored after the install.
        struct rlimit oldLimit {};
        const QString dir = mountPoint.path() + QStringLiteral("/.claude");
        QVERIFY(QDir().mkpath(dir));
        const QString settings = dir + QStringLiteral("/settings.json");
        // A settings file of some size, as users' files with many permissions are.
        Json big = Json::object();
        // 300 permission entries make the old file big enough that half its size is still a
        // meaningful limit.
        for (int i = 0; i < 300; ++i)
            big["permissions"]["allow"].push_back("Bash(tool-" + std::to_string(i) + ":*)");
        // Indented with two spaces; these are the exact bytes that must survive the failed
        // install.
        const QByteArray old = QByteArray::fromStdString(big.dump(2));
        QVERIFY(writeFile(settings, old));
        const QString filler = mountPoint.path() + QStringLiteral("/filler");

        if (mounted) {
            // The 64 KiB capacity is the size given to SmallDisk above.
            qInfo("a 64 KiB tmpfs, filled to its last block");
            // Take every remaining block of the small file system.
            QFile fill(filler);
            QVERIFY(fill.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            // The loop writes 4096-byte blocks until a write or flush comes up short, which means
            // the file system is full.
            while (fill.write(block) == block.size() && fill.flush()) {
            }
            fill.close();
        } else {
            // No permission to mount (not root): a file-size limit below the new content's size is
            // the same refusal of the write by the kernel (EFBIG instead of ENOSPC).
            qInfo("tmpfs mount refused (%s); limiting the file size instead", std::strerror(errno));
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &oldLimit);
            struct rlimit small = oldLimit;
            // Half of the old size: the new content (old plus hooks) and a full backup copy both
            // exceed it, so either write fails.
            small.rlim_cur = rlim_t(old.size() / 2);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }

        const HookSettingsInstaller installer(settings, dir);
        const auto result = installer.install();
        // The limit is restored at once, so the checks below and the retry run without it.
        if (!mounted)
            ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        QVERIFY(!result.ok());
        // No merge error is present: the content was fine, and the failure came from writing.
        QVERIFY(!result.error().mergeError.has_value());
        // The message names the settings path; the full description is printed if it does not.
        QVERIFY2(result.error().description.contains(settings), qPrintable(result.error().description));
        QCOMPARE(readFile(settings), old);
        // Neither a temporary file nor a partial backup is left behind.
        QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("settings.json")}); // no temp, no partial backup

        // With room again the same change goes through.
        QFile::remove(filler);
        QVERIFY(installer.install().ok());
        QVERIFY(HookSettingsMerge::isInstalled(readFile(settings)));
    }
};

// Tests run under a QCoreApplication, with no GUI. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHookSettings)
#include "tst_hooksettings.moc"
