#pragma once

// What performs a prompt generation for the window's model: ClaudeCLIBackend runs `claude`; a
// test may hand the model another one. GUI thread.

#include "base/result.h"
#include "services/prompts/promptgenerationrequest.h"
#include "services/prompts/promptgenerror.h"

#include <functional>

class QObject;

namespace Brindlewick {

class PromptGenerationBackend {
public:
    using Outcome = Result<QString, PromptGenError>;
    using Done = std::function<void(Outcome)>;
    // Stops the generation it belongs to; safe to call more than once, and after it ended.
    using Cancel = std::function<void()>;

    virtual ~PromptGenerationBackend() = default;

    // Starts one generation and returns at once. `done` runs later on `requester`'s thread with
    // the prompt text or the error, unless `requester` is gone by then.
    virtual Cancel generate(const PromptGenerationRequest &request, QObject *requester, Done done) = 0;
};

} // namespace Brindlewick
