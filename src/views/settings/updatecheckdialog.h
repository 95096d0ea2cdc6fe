#pragma once

#include "platform/updatechecker.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Brindlewick {

// The update checker's own window: "checking…" while the feed is read, then whether this version
// is current, the newer version with its notes and a button that opens its page, or why the check
// failed, in plain words.
class UpdateCheckDialog final : public QDialog {
    Q_OBJECT
public:
    explicit UpdateCheckDialog(QWidget *parent = nullptr);

    // "Checking…" again, for a new check in a window still open.
    void showChecking();
    void showResult(const UpdateChecker::CheckResult &result);
    // The address "open" would go to; empty unless a newer version was found.
    QUrl releaseAddress() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    std::optional<UpdateChecker::CheckResult> m_result;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace Brindlewick
