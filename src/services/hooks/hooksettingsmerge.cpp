/*
 * Turns the bytes of a settings file into new bytes with the app's hook entries added or removed,
 * and tests whether those entries are present, without touching the file system. An entry is
 * recognised by marker text inside one of its hook commands. merged() first drops every recognised
 * entry under each event of hookTable and then, for install, appends one fresh entry. Content it
 * cannot interpret is refused with a MergeError instead of being rewritten. Keys outside hooks,
 * and events outside the table, keep their values.
 */
#include "services/hooks/hooksettingsmerge.h"

#include "base/localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Brindlewick {

namespace {

using Json = nlohmann::json;

// Text found only in the app's own commands: command() embeds it through the token header file's
// name, and belongsToBrindlewick searches for it.
const char *const ownMarker = "brindlewick.token";

// Malformed input comes back as a discarded value. parseRoot and isValidJSON test for it with
// is_discarded(), and isInstalled relies on it not being an object.
Json parse(const QByteArray &data) {
    // nlohmann keeps 64-bit integers exact and validates UTF-8; no exceptions on bad input.
    return Json::parse(data.constData(), data.constData() + data.size(), nullptr, false);
}

// An empty array counts as an array of objects, so an event holding [] passes the structure check.
bool isArrayOfObjects(const Json &value) {
    if (!value.is_array())
        return false;
    for (const Json &item : value) {
        if (!item.is_object())
            return false;
    }
    return true;
}

// An entry is ours when one of its hooks runs a command that reads Brindlewick's token file.
bool belongsToBrindlewick(const Json &entry) {
    // An entry without a hooks array of objects is never treated as ours, so merged() keeps it as
    // it is.
    const auto hooks = entry.find("hooks");
    if (hooks == entry.end() || !isArrayOfObjects(*hooks))
        return false;
    for (const Json &hook : *hooks) {
        const auto command = hook.find("command");
        if (command != hook.end() && command->is_string() &&
            command->get_ref<const std::string &>().find(ownMarker) != std::string::npos)
            return true;
    }
    return false;
}

// Builds one entry per event: the matcher set to the empty string and a single command hook with a
// five-second timeout that sends the event's column.
Json ownEntry(SessionColumn column) {
    Json hook = Json::object();
    hook["type"] = "command";
    hook["command"] = HookSettingsMerge::command(rawValue(column)).toStdString();
    hook["timeout"] = 5;
    Json entry = Json::object();
    entry["matcher"] = "";
    entry["hooks"] = Json::array({hook});
    return entry;
}

// Missing and empty data both become an empty object, so a first install writes a fresh file. A
// root that is not an object, such as an array or a number, is refused instead of replaced.
Result<Json, HookSettingsMerge::MergeError> parseRoot(const std::optional<QByteArray> &data) {
    using MergeError = HookSettingsMerge::MergeError;
    if (!data || data->isEmpty())
        return Json::object();
    Json root = parse(*data);
    if (root.is_discarded())
        return MergeError::invalidJSON();
    if (!root.is_object())
        return MergeError::unexpectedStructure(MergeError::topLevelDetail());
    return root;
}

} // namespace

QString HookSettingsMerge::modeText(Mode mode) {
    return mode == Mode::install ? QStringLiteral("install") : QStringLiteral("uninstall");
}

QString HookSettingsMerge::MergeError::unreadableDetail() {
    return L("settings.json を読み取れませんでした");
}

QString HookSettingsMerge::MergeError::topLevelDetail() {
    return L("トップレベルが object ではありません");
}

QString HookSettingsMerge::MergeError::hooksDetail() {
    return L("hooks が object ではありません");
}

QString HookSettingsMerge::MergeError::eventDetail(const QString &event) {
    return L("hooks.%@ が object の配列ではありません", event);
}

QString HookSettingsMerge::MergeError::description() const {
    if (kind == Kind::unexpectedStructure)
        return L("settings.json の構造が想定外です（%@）。安全のため変更を中止しました。", detail);
    return L(
        "settings.json が不正な JSON です。バックアップを取得し、上書きせずに中止しました。手動修正後に再実行してください。");
}

Result<QByteArray, HookSettingsMerge::MergeError>
HookSettingsMerge::merged(const std::optional<QByteArray> &settingsData, Mode mode) {
    auto parsed = parseRoot(settingsData);
    if (!parsed)
        return parsed.error();
    Json &root = parsed.value();

    Json hooks = Json::object();
    // A hooks value that is not an object aborts the whole merge, so no other key is rewritten
    // either.
    if (const auto found = root.find("hooks"); found != root.end()) {
        if (!found->is_object())
            return MergeError::unexpectedStructure(MergeError::hooksDetail());
        hooks = *found;
    }

    // For each event, the existing array minus our entries is kept. Example: [A, ours] gives [A,
    // fresh ours] on install and [A] on uninstall; [ours] alone on uninstall removes the event key
    // entirely.
    for (const HookEvent &event : hookTable) {
        Json kept = Json::array();
        if (const auto existing = hooks.find(event.name); existing != hooks.end()) {
            // One malformed event array aborts the merge, even for uninstall and even after
            // earlier events were handled; no partly merged result is returned.
            if (!isArrayOfObjects(*existing))
                return MergeError::unexpectedStructure(
                    MergeError::eventDetail(QString::fromLatin1(event.name)));
            for (const Json &entry : *existing) {
                if (!belongsToBrindlewick(entry))
                    kept.push_back(entry);
            }
        }
        if (mode == Mode::install) {
            kept.push_back(ownEntry(event.column));
            hooks[event.name] = std::move(kept);
        } else if (!kept.empty()) {
            hooks[event.name] = std::move(kept);
        } else {
            hooks.erase(event.name);
        }
    }
    // hooks is written back even when it ended empty, so uninstalling from a file with no other
    // hooks leaves an empty hooks object.
    root["hooks"] = std::move(hooks);

    // Objects are std::map here, so keys come out sorted. "/" occurs only inside strings, where the
    // escaped "\/" reads the same; the file is written with it escaped.
    const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    QByteArray out;
    out.reserve(qsizetype(text.size()) + 64);
    // A value "a/b" is written as "a\/b", which parses back to the same string.
    for (const char c : text) {
        if (c == '/')
            out.append('\\');
        out.append(c);
    }
    out.append('\n');
    return out;
}

// A failed parse, a root that is not an object or a missing hooks object all read as not
// installed. One table event without our entry makes the whole answer false.
bool HookSettingsMerge::isInstalled(const QByteArray &settingsData) {
    const Json root = parse(settingsData);
    if (!root.is_object())
        return false;
    const auto hooks = root.find("hooks");
    if (hooks == root.end() || !hooks->is_object())
        return false;
    for (const HookEvent &event : hookTable) {
        const auto entries = hooks->find(event.name);
        if (entries == hooks->end() || !isArrayOfObjects(*entries))
            return false;
        if (std::none_of(entries->begin(), entries->end(), belongsToBrindlewick))
            return false;
    }
    return true;
}

// Any JSON value counts, so an array root passes here even though merged() refuses it.
bool HookSettingsMerge::isValidJSON(const QByteArray &settingsData) {
    return !parse(settingsData).is_discarded();
}

// Without a port file the URL would have no port and curl would send the request to port 80;
// "|| echo 0" makes it an invalid port instead. The header file's name contains
// "brindlewick.token", by which the entries are recognised.
QString HookSettingsMerge::command(const QString &column) {
    // When CLAUDE_CARD_ID is empty or unset the test succeeds and the first || skips curl. The
    // final || true makes the exit status 0 when curl fails.
    return QStringLiteral("[ -z \"$CLAUDE_CARD_ID\" ] || curl -s --max-time 2 --connect-timeout 1 -X POST "
                          "-H @\"$HOME/.claude/brindlewick.token.header\" ") +
           QStringLiteral(
               "\"http://127.0.0.1:$(cat ~/.claude/brindlewick.port 2>/dev/null || echo 0)/v1/event?card=$CLAUDE_CARD_ID"
               "&column=") +
           column + QStringLiteral("\" ") + QStringLiteral("-d @- >/dev/null 2>&1 || true");
}

} // namespace Brindlewick
