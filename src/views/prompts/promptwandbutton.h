#pragma once

#include <QToolButton>

namespace Brindlewick {

// The session window's frameless wand button ("wand.and.stars") that opens the prompt generator.
// It only says that it was pressed; the application decides what opens. GUI thread.
class PromptWandButton final : public QToolButton {
    Q_OBJECT
public:
    explicit PromptWandButton(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void refreshIcon();
};

} // namespace Brindlewick
