/*
 * Maps each TargetModel and PromptFormat to the raw string kept in the preferences and back again.
 * It also gives the display names used in the pickers and in the request text sent to the model.
 */
#include "services/prompts/promptgenerationrequest.h"

namespace Brindlewick {

QString rawValue(TargetModel model) {
    switch (model) {
    case TargetModel::fable5:
        return QStringLiteral("fable5");
    case TargetModel::opus5:
        return QStringLiteral("opus5");
    case TargetModel::sonnet5:
        return QStringLiteral("sonnet5");
    case TargetModel::opus48:
        return QStringLiteral("opus48");
    }
    return {};
}

QString rawValue(PromptFormat format) {
    switch (format) {
    case PromptFormat::autoFormat:
        return QStringLiteral("auto");
    case PromptFormat::markdown:
        return QStringLiteral("markdown");
    case PromptFormat::xml:
        return QStringLiteral("xml");
    }
    return {};
}

// Searches the four models linearly with an exact, case-sensitive comparison, so "Opus5" or "
// opus5" give none and the caller falls back to its default.
std::optional<TargetModel> targetModelFromRaw(const QString &raw) {
    for (TargetModel model : allTargetModels) {
        if (rawValue(model) == raw)
            return model;
    }
    return std::nullopt;
}

std::optional<PromptFormat> promptFormatFromRaw(const QString &raw) {
    for (PromptFormat format : allPromptFormats) {
        if (rawValue(format) == raw)
            return format;
    }
    return std::nullopt;
}

// Built from pickerLabel, e.g. "Claude Sonnet 5". The system prompt names each model in exactly
// this spelling, so a change to a label must be made there too.
QString requestName(TargetModel model) {
    return QStringLiteral("Claude ") + pickerLabel(model);
}

QString pickerLabel(TargetModel model) {
    switch (model) {
    case TargetModel::fable5:
        return QStringLiteral("Fable 5");
    case TargetModel::opus5:
        return QStringLiteral("Opus 5");
    case TargetModel::sonnet5:
        return QStringLiteral("Sonnet 5");
    case TargetModel::opus48:
        return QStringLiteral("Opus 4.8");
    }
    return {};
}

} // namespace Brindlewick
