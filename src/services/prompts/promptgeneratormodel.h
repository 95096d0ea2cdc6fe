#pragma once

// The state of one prompt generator window: the request, the chosen target model and format, the
// phase of the generation and its result, which the user may edit. Starts generations through a
// PromptGenerationBackend and cancels the running one when asked or when destroyed. GUI thread.

#include "services/prompts/promptgenerationbackend.h"
#include "services/prompts/promptgenerationrequest.h"
#include "services/prompts/promptgenerror.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Brindlewick {

class PromptGeneratorModel final : public QObject {
    Q_OBJECT
public:
    enum class Phase { idle, generating, done, error };

    explicit PromptGeneratorModel(PromptGenerationBackend &backend, QObject *parent = nullptr);
    ~PromptGeneratorModel() override;

    Phase phase() const { return m_phase; }
    // Set only in the error phase.
    const std::optional<PromptGenError> &error() const { return m_error; }
    const QString &inputText() const { return m_inputText; }
    const QString &resultText() const { return m_resultText; }
    TargetModel targetModel() const { return m_targetModel; }
    PromptFormat format() const { return m_format; }
    bool isGenerating() const { return m_phase == Phase::generating; }

    void setInputText(const QString &text);
    void setResultText(const QString &text);
    void setTargetModel(TargetModel model);
    void setFormat(PromptFormat format);

    // The request is blank: empty after trimming white space and line breaks.
    bool isInputBlank() const;
    // The result holds text that the last generation did not produce (edited, or typed).
    bool needsOverwriteConfirmation() const;

    // Starts a generation unless one runs or the request is blank; returns at once.
    void generate();
    // Stops the running generation (if any) and returns to idle without an error; the result of
    // an earlier run stays.
    void cancel();

Q_SIGNALS:
    void phaseChanged();
    // A generation replaced the result (not emitted for the user's own edits).
    void resultTextChanged();

private:
    void setPhase(Phase phase, std::optional<PromptGenError> error = std::nullopt);
    void finished(quint64 generation, PromptGenerationBackend::Outcome outcome);

    PromptGenerationBackend &m_backend;
    Phase m_phase = Phase::idle;
    std::optional<PromptGenError> m_error;
    QString m_inputText;
    QString m_resultText;
    TargetModel m_targetModel = TargetModel::fable5;
    PromptFormat m_format = PromptFormat::autoFormat;
    QString m_lastGeneratedResult;
    PromptGenerationBackend::Cancel m_cancel;
    // Tells a late answer of a cancelled run from the current one.
    quint64 m_generation = 0;
};

} // namespace Brindlewick
