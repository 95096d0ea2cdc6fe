#pragma once

#include "services/prompts/promptgeneratormodel.h"

#include <QMainWindow>
#include <QPointer>

class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;

namespace Brindlewick {

class CopyConfirmation;
class CopyIconButton;

// The window "prompt-generator": the user types a rough request, picks the target model and the
// format, generates (Ctrl+Return) and reads, edits and copies the result. Escape or closing the
// window stops a running generation. Starts with the model and format of PromptGeneratorSettings;
// nothing else is restored. GUI thread.
class PromptGeneratorWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit PromptGeneratorWindow(PromptGenerationBackend &backend, QWidget *parent = nullptr);
    ~PromptGeneratorWindow() override;

    PromptGeneratorModel &model() { return m_model; }
    QPlainTextEdit *requestEditor() const { return m_request; }
    QPlainTextEdit *resultEditor() const { return m_result; }
    QComboBox *modelPicker() const { return m_modelPicker; }
    QComboBox *formatPicker() const { return m_formatPicker; }
    QPushButton *generateButton() const { return m_generate; }
    QPushButton *cancelButton() const { return m_cancel; }
    QMessageBox *overwriteQuestion() const { return m_overwriteQuestion; }
    bool pickersStacked() const;

    // What Ctrl+Return and the generate button do: ask first when the result holds edits.
    void requestGeneration();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslate();
    void refresh();
    void startGeneration();
    void updatePickerLayout();
    QFrame *editorFrame(QPlainTextEdit *editor);

    PromptGeneratorModel m_model;
    CopyConfirmation *m_copied = nullptr;
    QLabel *m_requestTitle = nullptr;
    QPlainTextEdit *m_request = nullptr;
    QBoxLayout *m_pickers = nullptr;
    QLabel *m_modelLabel = nullptr;
    QComboBox *m_modelPicker = nullptr;
    QLabel *m_formatLabel = nullptr;
    QComboBox *m_formatPicker = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_resultTitle = nullptr;
    CopyIconButton *m_copy = nullptr;
    QPlainTextEdit *m_result = nullptr;
    QLabel *m_placeholder = nullptr;
    QFrame *m_progress = nullptr;
    QLabel *m_progressLabel = nullptr;
    QFrame *m_errorPanel = nullptr;
    QLabel *m_errorIcon = nullptr;
    QLabel *m_errorMessage = nullptr;
    QLabel *m_errorHint = nullptr;
    QPointer<QMessageBox> m_overwriteQuestion;
    // Set while the model's result is written into the editor, so it does not count as an edit.
    bool m_showingResult = false;
};

} // namespace Brindlewick
