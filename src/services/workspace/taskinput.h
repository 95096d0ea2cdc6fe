#pragma once

#include <QString>

#include <optional>

namespace Brindlewick {

// What a typed text becomes as a task title. Pure; any thread.
struct TaskInput {
    // The text without white space and line breaks at both ends; none when nothing is left. Inner
    // line breaks stay: one input makes at most one task.
    static std::optional<QString> sanitized(const QString &text);
};

} // namespace Brindlewick
