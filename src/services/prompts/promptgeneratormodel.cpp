/*
 * Holds one generator window's state and runs at most one generation at a time through the
 * backend. generate starts a run, and the backend's answer comes back through finished. finished
 * checks a generation counter, so answers from cancelled runs are dropped.
 */
#include "services/prompts/promptgeneratormodel.h"

namespace Brindlewick {

PromptGeneratorModel::PromptGeneratorModel(PromptGenerationBackend &backend, QObject *parent)
    : QObject(parent)
    , m_backend(backend) {}

PromptGeneratorModel::~PromptGeneratorModel() {
    // The window is gone: its claude must not run on.
    if (m_cancel)
        m_cancel();
}

void PromptGeneratorModel::setInputText(const QString &text) {
    m_inputText = text;
}

void PromptGeneratorModel::setResultText(const QString &text) {
    m_resultText = text;
}

void PromptGeneratorModel::setTargetModel(TargetModel model) {
    m_targetModel = model;
}

void PromptGeneratorModel::setFormat(PromptFormat format) {
    m_format = format;
}

bool PromptGeneratorModel::isInputBlank() const {
    return m_inputText.trimmed().isEmpty();
}

bool PromptGeneratorModel::needsOverwriteConfirmation() const {
    // Example: an empty result, or one equal to the last generated text, needs no confirmation;
    // once the user edits a generated result, it does.
    return !m_resultText.isEmpty() && m_resultText != m_lastGeneratedResult;
}

void PromptGeneratorModel::generate() {
    if (m_phase == Phase::generating || isInputBlank())
        return;
    setPhase(Phase::generating);
    // The callback captures this number so that finished can tell this run from a later one. Its
    // use of this relies on the backend dropping done once the model is gone.
    const quint64 generation = ++m_generation;
    m_cancel = m_backend.generate({m_inputText, m_targetModel, m_format}, this,
                                  [this, generation](PromptGenerationBackend::Outcome outcome) {
                                      finished(generation, std::move(outcome));
                                  });
}

void PromptGeneratorModel::cancel() {
    if (m_phase != Phase::generating)
        return;
    if (m_cancel)
        m_cancel();
    m_cancel = nullptr;
    // The run's own answer (cancelled) comes later and is dropped.
    ++m_generation;
    setPhase(Phase::idle);
}

void PromptGeneratorModel::finished(quint64 generation, PromptGenerationBackend::Outcome outcome) {
    if (generation != m_generation)
        return;
    m_cancel = nullptr;
    if (outcome.ok()) {
        m_resultText = outcome.value();
        m_lastGeneratedResult = m_resultText;
        Q_EMIT resultTextChanged();
        setPhase(Phase::done);
    } else if (outcome.error().kind == PromptGenError::Kind::cancelled) {
        setPhase(Phase::idle);
    } else {
        setPhase(Phase::error, outcome.error());
    }
}

void PromptGeneratorModel::setPhase(Phase phase, std::optional<PromptGenError> error) {
    m_phase = phase;
    m_error = std::move(error);
    Q_EMIT phaseChanged();
}

} // namespace Brindlewick
