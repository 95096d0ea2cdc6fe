#pragma once

#include "services/prompts/promptgeneratormodel.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QThreadPool>

class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;

class QPushButton;

namespace Brindlewick {

class CopyConfirmation;
class CopyIconButton;
class PlainTextEditor;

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
    PlainTextEditor *requestEditor() const { return m_request; }
    PlainTextEditor *resultEditor() const { return m_result; }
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
    QFrame *editorFrame(PlainTextEditor *editor);

    PromptGeneratorModel m_model;
    CopyConfirmation *m_copied = nullptr;
    QLabel *m_requestTitle = nullptr;
    PlainTextEditor *m_request = nullptr;
    QBoxLayout *m_pickers = nullptr;
    QLabel *m_modelLabel = nullptr;
    QComboBox *m_modelPicker = nullptr;
    QLabel *m_formatLabel = nullptr;
    QComboBox *m_formatPicker = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_resultTitle = nullptr;
    CopyIconButton *m_copy = nullptr;
    PlainTextEditor *m_result = nullptr;
    QLabel *m_placeholder = nullptr;
    QFrame *m_progress = nullptr;
    QLabel *m_progressLabel = nullptr;
    QFrame *m_errorPanel = nullptr;
    QLabel *m_errorIcon = nullptr;
    QLabel *m_errorMessage = nullptr;
    QLabel *m_errorHint = nullptr;
    QPointer<QMessageBox> m_overwriteQuestion;
    // Writing a preference syncs its file to disk, which took tens of milliseconds on a busy
    // disk: the last selection is stored off the GUI thread, one write after the other.
    QThreadPool m_preferenceWriter;
};

} // namespace Brindlewick
