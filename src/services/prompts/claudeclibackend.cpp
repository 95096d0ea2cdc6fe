#include "services/prompts/claudeclibackend.h"

#include "base/backgroundtask.h"
#include "base/processkillguard.h"
#include "base/processrunner.h"
#include "services/prompts/claudepathcache.h"
#include "services/prompts/promptgenerator.h"

#include <QDir>

#include <csignal>

namespace Brindlewick {

ClaudeCLIBackend::ClaudeCLIBackend(ClaudePathCache &paths)
    : ClaudeCLIBackend(paths, Limits{}) {}

ClaudeCLIBackend::ClaudeCLIBackend(ClaudePathCache &paths, Limits limits)
    : m_paths(paths)
    , m_limits(limits) {
    // A generation and a path lookup may overlap a second window's or a rerun's.
    m_pool.setMaxThreadCount(4);
}

ClaudeCLIBackend::~ClaudeCLIBackend() {
    m_pool.waitForDone();
}

QString ClaudeCLIBackend::workingDirectory() {
    return QDir::tempPath() + QStringLiteral("/BrindlewickPromptGen");
}

QStringList ClaudeCLIBackend::childEnvironment() {
    return ProcessRunner::currentEnvironment(
        [](const QString &name) { return name == QLatin1String("CLAUDE_CARD_ID"); });
}

PromptGenerationBackend::Cancel ClaudeCLIBackend::generate(const PromptGenerationRequest &request,
                                                           QObject *requester, Done done) {
    auto guard = std::make_shared<ProcessKillGuard>();
    // A future's value must be default-constructible; the outcome travels in an optional.
    runInBackground(
        requester, [this, request, guard] { return std::optional<Outcome>(run(request, guard)); },
        [done = std::move(done)](std::optional<Outcome> outcome) { done(std::move(*outcome)); }, &m_pool);
    // The kill signal a second later comes from the thread that runs the child.
    return [guard] { guard->fire(ProcessKillGuard::Interrupt::cancel, SIGTERM); };
}

PromptGenerationBackend::Outcome ClaudeCLIBackend::run(const PromptGenerationRequest &request,
                                                       const std::shared_ptr<ProcessKillGuard> &guard) {
    const std::optional<QString> claude = m_paths.resolve();
    if (guard->interrupt() == ProcessKillGuard::Interrupt::cancel)
        return PromptGenError::of(PromptGenError::Kind::cancelled);
    if (!claude)
        return PromptGenError::of(PromptGenError::Kind::cliNotFound);

    const QString folder = workingDirectory();
    QDir().mkpath(folder); // a failure shows as a launch failure below

    ProcessLaunch launch;
    launch.program = *claude;
    launch.arguments = PromptGenerator::cliArguments();
    launch.environment = childEnvironment();
    launch.workingDirectory = folder;
    launch.standardInput = PromptGenerator::userMessage(request).toUtf8();
    launch.deadline = m_limits.timeout;
    launch.killGrace = m_limits.killGrace;
    launch.killGuard = guard;
    // Only a one-line summary of it is shown; a flood must not cost memory.
    launch.standardErrorLimit = 64 * 1024;
    const ProcessOutcome outcome = ProcessRunner::run(std::move(launch));
    if (!outcome.started) {
        // The executable may have moved: the next generation looks it up again.
        m_paths.clear();
        return PromptGenError::of(PromptGenError::Kind::launchFailed);
    }
    if (outcome.cancelled)
        return PromptGenError::of(PromptGenError::Kind::cancelled);
    const int status = outcome.terminatingSignal != 0 ? 128 + outcome.terminatingSignal : outcome.exitCode;
    return PromptGenerator::classify(status, outcome.timedOut, outcome.standardOutput, outcome.standardError);
}

} // namespace Brindlewick
