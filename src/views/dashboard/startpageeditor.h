#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Brindlewick {

// The sheet that sets a project's start page: a web address or a file path (typed, or chosen in a
// file dialog and made relative to the project folder when it lies inside), with the message of a
// failed check under the field. Nothing is stored until "保存". Window-modal. GUI thread.
class StartPageEditor final : public QDialog {
    Q_OBJECT
public:
    // `save` and `clear` store the change and answer a message when it failed; `clear` is offered
    // only when a start page is stored (`canClear`).
    using Action = std::function<std::optional<QString>(const QString &)>;
    StartPageEditor(const QString &draft, const QString &projectRoot, bool canClear, Action save,
                    Action clear, QWidget *parent = nullptr);

    QString draft() const;
    void setDraft(const QString &draft);
    std::optional<QString> validationError() const;
    void save();
    void clearStartPage();
    // The project-relative text for a chosen file (the absolute path when it lies outside).
    void fileChosen(const QString &path);
    // Opens the file dialog (not modal to the application; `fileChosen` follows a choice).
    void chooseFile();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showError(const std::optional<QString> &message);

    QString m_projectRoot;
    Action m_save;
    Action m_clear;
    QLabel *m_title = nullptr;
    QLabel *m_hint = nullptr;
    QLineEdit *m_field = nullptr;
    QPushButton *m_choose = nullptr;
    QWidget *m_errorBox = nullptr;
    QLabel *m_errorIcon = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    std::optional<QString> m_error;
};

} // namespace Brindlewick
