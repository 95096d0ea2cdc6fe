/*
 * Turns each kind of failure into the localised text the window shows.
 */
#include "services/prompts/promptgenerror.h"

#include "base/localization.h"

namespace Brindlewick {

QString PromptGenError::userMessage() const {
    switch (kind) {
    case Kind::nonZeroExit:
    case Kind::resultError:
        // Both kinds share one message. A non-empty summary is passed along for the %@ in its
        // text, and an empty one gives the bare message.
        return summary.isEmpty() ? L("生成に失敗しました。") : L("生成に失敗しました。%@", summary);
    case Kind::cliNotFound:
        return L("Claude Code CLI（claude）が見つかりません。");
    case Kind::launchFailed:
        return L("claude の起動に失敗しました。");
    case Kind::timedOut:
        return L("生成がタイムアウトしました。");
    case Kind::badOutput:
        return L("claude の出力を解釈できませんでした。");
    case Kind::emptyResult:
        return L("生成結果が空でした。");
    case Kind::cancelled:
        return L("キャンセルしました。");
    }
    return {};
}

} // namespace Brindlewick
