/*
 * Builds the wand tool button and keeps its icon and texts current: the constructor sets the look
 * and runs both refresh steps once, and changeEvent repeats whichever step matches a language or
 * palette change.
 */
#include "views/prompts/promptwandbutton.h"

#include "base/localization.h"
#include "views/common/symbols.h"

#include <QEvent>

namespace Brindlewick {

PromptWandButton::PromptWandButton(QWidget *parent)
    : QToolButton(parent) {
    setObjectName(QStringLiteral("promptWand"));
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(16, 16));
    refreshIcon();
    retranslate();
}

void PromptWandButton::refreshIcon() {
    // Drawn in the text colour, so it reads on light and dark palettes alike.
    setIcon(QIcon(symbolPixmap(QStringLiteral("wand.and.stars"), 16, palette().color(QPalette::ButtonText),
                               devicePixelRatioF())));
}

void PromptWandButton::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        refreshIcon();
    // Passed on after either refresh, so the base tool button still handles the same event as
    // well.
    QToolButton::changeEvent(event);
}

void PromptWandButton::retranslate() {
    setToolTip(L("プロンプトを生成"));
    setAccessibleName(L("プロンプト生成ウィンドウを開く"));
}

} // namespace Brindlewick
