#pragma once

// What one prompt generation asks for: the rough request as typed, the Claude model the prompt is
// written for and the structure it should have. Plain values; any thread.

#include <QString>

#include <array>
#include <optional>

namespace Brindlewick {

// The Claude model for which the prompt is written (not the one that writes it). Declaration
// order is the order of `allTargetModels`.
enum class TargetModel { fable5, opus5, sonnet5, opus48 };

// The structure the generated prompt should have.
enum class PromptFormat { autoFormat, markdown, xml };

inline constexpr std::array<TargetModel, 4> allTargetModels{TargetModel::fable5, TargetModel::opus5,
                                                            TargetModel::sonnet5, TargetModel::opus48};
inline constexpr std::array<PromptFormat, 3> allPromptFormats{PromptFormat::autoFormat,
                                                              PromptFormat::markdown, PromptFormat::xml};

// "fable5", "opus5", "sonnet5", "opus48"; stored in the preferences.
QString rawValue(TargetModel model);
// "auto", "markdown", "xml".
QString rawValue(PromptFormat format);
// Any other text (other case included) is no value.
std::optional<TargetModel> targetModelFromRaw(const QString &raw);
std::optional<PromptFormat> promptFormatFromRaw(const QString &raw);
// The model's name in the request text, e.g. "Claude Opus 4.8".
QString requestName(TargetModel model);
// The model's label in pickers, e.g. "Opus 4.8"; a product name, not translated.
QString pickerLabel(TargetModel model);

struct PromptGenerationRequest {
    QString userText;
    TargetModel targetModel = TargetModel::fable5;
    PromptFormat format = PromptFormat::autoFormat;
    bool operator==(const PromptGenerationRequest &) const = default;
};

} // namespace Brindlewick
