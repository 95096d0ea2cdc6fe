/*
 * Keeps one process-wide optional application identifier in a function-local static, empty until
 * set and read back through the two accessors.
 */
#include "base/appidentity.h"

namespace Brindlewick {

namespace {
std::optional<QString> &runningIdentifier() {
    static std::optional<QString> value;
    return value;
}
} // namespace

std::optional<QString> runningApplicationIdentifier() {
    return runningIdentifier();
}

void setRunningApplicationIdentifier(const std::optional<QString> &identifier) {
    runningIdentifier() = identifier;
}

} // namespace Brindlewick
