#pragma once

// Runs one `claude -p` per generation: the request on standard input, the fixed arguments of
// PromptGenerator, the application's environment without CLAUDE_CARD_ID, in the folder
// "BrindlewickPromptGen" under the temporary directory. SIGTERM to the child's process group after
// 120 s and SIGKILL a second later; a cancellation sends SIGTERM at once and SIGKILL a second
// later; no signal once the output has been read (ProcessKillGuard). Each generation blocks a
// thread of this backend's own pool, so a slow one never holds up the shared pool's git calls.
// Started from the GUI thread.

#include "base/processkillguard.h"
#include "services/prompts/promptgenerationbackend.h"

#include <QStringList>
#include <QThreadPool>

#include <chrono>
#include <memory>

namespace Brindlewick {

class ClaudePathCache;

class ClaudeCLIBackend final : public PromptGenerationBackend {
public:
    struct Limits {
        std::chrono::milliseconds timeout{120000};
        std::chrono::milliseconds killGrace{1000};
    };

    explicit ClaudeCLIBackend(ClaudePathCache &paths);
    ClaudeCLIBackend(ClaudePathCache &paths, Limits limits);
    // Waits for generations still running; cancel them first.
    ~ClaudeCLIBackend() override;

    Cancel generate(const PromptGenerationRequest &request, QObject *requester, Done done) override;

    // The blocking part, on the calling thread; public for the benchmark and tests.
    Outcome run(const PromptGenerationRequest &request, const std::shared_ptr<ProcessKillGuard> &guard);

    static QString workingDirectory();
    // This process's environment without CLAUDE_CARD_ID.
    static QStringList childEnvironment();

private:
    ClaudePathCache &m_paths;
    Limits m_limits;
    QThreadPool m_pool;
};

} // namespace Brindlewick
