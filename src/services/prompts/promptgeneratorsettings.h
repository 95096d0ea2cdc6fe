#pragma once

// The prompt generator's preferences: which target model and format a new window starts with
// (the last ones used, or the defaults), and recording the last selection. Stateless rules over a
// preference reader, so tests hand them a table; the default reader and writer are the user's
// preferences. GUI thread.

#include "services/prompts/promptgenerationrequest.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace Brindlewick {

struct PromptGeneratorSettings {
    using Reader = std::function<QVariant(const QString &key)>;
    using Writer = std::function<void(const QString &key, const QVariant &value)>;

    static const QString rememberLastSelectionKey; // "promptgen.rememberLastSelection", default true
    static const QString defaultTargetModelKey;    // "promptgen.defaultTargetModel", default "fable5"
    static const QString defaultFormatKey;         // "promptgen.defaultFormat", default "auto"
    static const QString lastTargetModelKey;       // "promptgen.lastTargetModel"
    static const QString lastFormatKey;            // "promptgen.lastFormat"

    static Reader preferencesReader();
    static Writer preferencesWriter();

    // The last model when remembering (an absent flag counts as on) and it is valid, else the
    // default model if valid, else fable5.
    static TargetModel initialTargetModel(const Reader &read = preferencesReader());
    // The same for the format; fallback auto.
    static PromptFormat initialFormat(const Reader &read = preferencesReader());
    // Whatever the remember flag says.
    static void storeLastSelection(TargetModel model, PromptFormat format,
                                   const Writer &write = preferencesWriter());
    static bool remembersLastSelection(const Reader &read = preferencesReader());
};

} // namespace Brindlewick
