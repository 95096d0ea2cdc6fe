#include "services/workspace/slashreference.h"

#include "base/localization.h"

namespace Brindlewick {

QString SlashSource::label() const {
    // Whole labels rather than word + "・" + word: the scope word alone is already a key with
    // another sense elsewhere ("プロジェクト" is the sidebar's plural heading in translations).
    if (scope == ReferenceScope::Project)
        return kind == SlashKind::Command ? L("プロジェクト・コマンド") : L("プロジェクト・スキル");
    return kind == SlashKind::Command ? L("個人・コマンド") : L("個人・スキル");
}

QString MCPListResult::reasonText(MCPUnavailableReason reason) {
    switch (reason) {
    case MCPUnavailableReason::CLIUnavailable:
        return L("確認できませんでした（claude CLI を実行できませんでした）。");
    case MCPUnavailableReason::TimedOut:
        return L(
            "時間内に完了しませんでした（MCP サーバが多いと時間がかかります）。「更新」で再試行してください。");
    case MCPUnavailableReason::Failed:
        break;
    }
    return L("確認できませんでした（claude mcp list が失敗しました）。");
}

} // namespace Brindlewick
