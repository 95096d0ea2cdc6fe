/*
 * Decides the target model and format a new window starts with, and writes the last selection back
 * as raw strings. Reading and writing go through the functions passed in; the default ones use
 * Preferences.
 */
#include "services/prompts/promptgeneratorsettings.h"

#include "services/settings/preferences.h"

namespace Brindlewick {

const QString PromptGeneratorSettings::rememberLastSelectionKey =
    QStringLiteral("promptgen.rememberLastSelection");
const QString PromptGeneratorSettings::defaultTargetModelKey = QStringLiteral("promptgen.defaultTargetModel");
const QString PromptGeneratorSettings::defaultFormatKey = QStringLiteral("promptgen.defaultFormat");
const QString PromptGeneratorSettings::lastTargetModelKey = QStringLiteral("promptgen.lastTargetModel");
const QString PromptGeneratorSettings::lastFormatKey = QStringLiteral("promptgen.lastFormat");

PromptGeneratorSettings::Reader PromptGeneratorSettings::preferencesReader() {
    return [](const QString &key) { return Preferences::value(key); };
}

PromptGeneratorSettings::Writer PromptGeneratorSettings::preferencesWriter() {
    return [](const QString &key, const QVariant &value) { Preferences::setValue(key, value); };
}

bool PromptGeneratorSettings::remembersLastSelection(const Reader &read) {
    const QVariant flag = read(rememberLastSelectionKey);
    // An absent key gives an invalid QVariant, which counts as remembering; a stored value is
    // converted with toBool.
    return !flag.isValid() || flag.toBool();
}

TargetModel PromptGeneratorSettings::initialTargetModel(const Reader &read) {
    // Example: when remembering, a lastTargetModel of "opus5" gives opus5. "Opus5" or an absent
    // value falls through to the default key, and if that is unreadable too the result is fable5.
    if (remembersLastSelection(read)) {
        if (const auto last = targetModelFromRaw(read(lastTargetModelKey).toString()))
            return *last;
    }
    return targetModelFromRaw(read(defaultTargetModelKey).toString()).value_or(TargetModel::fable5);
}

PromptFormat PromptGeneratorSettings::initialFormat(const Reader &read) {
    if (remembersLastSelection(read)) {
        if (const auto last = promptFormatFromRaw(read(lastFormatKey).toString()))
            return *last;
    }
    return promptFormatFromRaw(read(defaultFormatKey).toString()).value_or(PromptFormat::autoFormat);
}

void PromptGeneratorSettings::storeLastSelection(TargetModel model, PromptFormat format,
                                                 const Writer &write) {
    // Written whatever the remember flag says, so switching the flag on later finds the latest
    // selection.
    write(lastTargetModelKey, rawValue(model));
    write(lastFormatKey, rawValue(format));
}

} // namespace Brindlewick
