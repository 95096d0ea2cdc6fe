#pragma once

// The text side of a prompt generation with `claude -p`: the request text sent on standard input,
// the fixed system prompt and argument list, and the reading of the CLI's JSON result into the
// prompt text or a PromptGenError. Pure functions of their inputs; any thread.

#include "base/result.h"
#include "services/prompts/promptgenerationrequest.h"
#include "services/prompts/promptgenerror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Brindlewick {

struct PromptGenerator {
    // "<request>\n" user text "\n</request>\n\nTarget model: " name "\nRequested format: " raw value.
    static QString userMessage(const PromptGenerationRequest &request);
    // The instructions for the model that writes the prompt (English).
    static QString systemPrompt();
    // The fourteen arguments after the executable, the two empty ones included.
    static QStringList cliArguments();

    // The prompt text, or why there is none, from how `claude` ended and what it wrote.
    static Result<QString, PromptGenError>
    classify(int status, bool didTimeOut, const QByteArray &standardOutput, const QByteArray &standardError);
    // The "result" text of the CLI's JSON object.
    static Result<QString, PromptGenError> parseResult(const QByteArray &standardOutput);
    // Control characters become spaces, runs of white space and line breaks one space, at most
    // 200 characters (user-perceived).
    static QString sanitizedSummary(const QString &text);

    static constexpr int summaryLimit = 200;
};

} // namespace Brindlewick
