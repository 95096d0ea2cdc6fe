#pragma once

#include <QString>

namespace Brindlewick {

// What an input method is composing in a terminal: its marked text, empty while nothing is being
// composed. Two states are equal when their texts are.
struct IMECompositionState {
    QString text;

    bool isComposing() const { return !text.isEmpty(); }
    friend bool operator==(const IMECompositionState &a, const IMECompositionState &b) {
        return a.text == b.text;
    }
    friend bool operator!=(const IMECompositionState &a, const IMECompositionState &b) { return !(a == b); }
};

} // namespace Brindlewick
