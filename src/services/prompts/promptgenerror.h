#pragma once

// The ways one prompt generation can fail, each with the message the window shows. Any thread.

#include <QString>

namespace Brindlewick {

struct PromptGenError {
    enum class Kind {
        nonZeroExit,  // claude ended with a non-zero status (`status`, `summary` from its output)
        resultError,  // the JSON result reported an error (`summary`)
        cliNotFound,  // no usable claude executable
        launchFailed, // the process could not be started
        timedOut,     // the time limit was reached
        badOutput,    // the output was not the expected JSON
        emptyResult,  // the result text was empty
        cancelled,    // the user cancelled
    };

    Kind kind = Kind::badOutput;
    // The exit status of `nonZeroExit`; never shown to the user.
    int status = 0;
    // One line of at most 200 characters for `nonZeroExit` and `resultError`.
    QString summary;

    static PromptGenError nonZeroExit(int status, const QString &summary) {
        return {Kind::nonZeroExit, status, summary};
    }
    static PromptGenError resultError(const QString &summary) { return {Kind::resultError, 0, summary}; }
    static PromptGenError of(Kind kind) { return {kind, 0, {}}; }

    // Localised, for the user.
    QString userMessage() const;

    bool operator==(const PromptGenError &) const = default;
};

} // namespace Brindlewick
