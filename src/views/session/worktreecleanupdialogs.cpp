#include "views/session/worktreecleanupdialogs.h"

#include "base/localization.h"
#include "views/common/questionbox.h"

#include <QApplication>
#include <QMessageBox>

namespace Brindlewick {

namespace {

// True when the second (destructive) button was chosen; anything else counts as the first.
bool askTwoButtons(const QString &message, const QString &informative, const QString &first,
                   const QString &second) {
    return QuestionBox::ask(
               {.icon = QMessageBox::Warning,
                .title = message,
                .text = message,
                .informativeText = informative,
                .buttons = {{first, QMessageBox::RejectRole}, {second, QMessageBox::DestructiveRole}},
                .defaultButton = 0,
                .escapeButton = 0,
                .objectName = QStringLiteral("worktreeCleanupQuestion"),
                .modality = Qt::ApplicationModal},
               QApplication::activeWindow()) == 1;
}

} // namespace

WorktreeCleanupPrompt WorktreeCleanupDialogs::prompt() {
    WorktreeCleanupPrompt p;
    p.confirmForceRemove = [](const QString &path) {
        // clang-format off
        return askTwoButtons(L("worktree に未コミットの変更がある可能性があります"),
            // clang-format on
            // clang-format off
                             L("この worktree を削除すると、コミットしていない変更は失われます。保持すれば後で確認・コミットできます。\n場所: %@", path),
            // clang-format on
            L("保持"), L("強制削除"));
    };
    p.reportRemovalFailed = [](const QString &path) {
        // The shared question box, so the place gets a paragraph's width like the other questions.
        QuestionBox::ask(
            {.icon = QMessageBox::Warning,
             .title = L("worktree を削除できませんでした"),
             .text = L("worktree を削除できませんでした"),
             // clang-format off
             .informativeText = L("worktree がディスクに残っています。手動で削除する場合の場所:\n%@", path),
             // clang-format on
             .buttons = {{L("OK"), QMessageBox::AcceptRole}},
             .defaultButton = 0,
             .escapeButton = 0,
             .objectName = QStringLiteral("worktreeRemovalFailed"),
             .modality = Qt::ApplicationModal},
            QApplication::activeWindow());
    };
    p.confirmForceBranchDelete = [](const QString &branch) {
        return askTwoButtons(
            L("ブランチ「%@」を強制削除しますか？", branch),
            // clang-format off
                             L("worktree は削除しました。ブランチ「%@」だけが残っています。このブランチには未マージのコミットがある可能性があり、強制削除するとそのコミットは失われます。", branch),
            // clang-format on
            L("残す"), L("強制削除"));
    };
    return p;
}

} // namespace Brindlewick
