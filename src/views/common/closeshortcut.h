#pragma once

class QWidget;

namespace Brindlewick {

// Ctrl+W (and the platform's own close keys) closes an auxiliary window: the preferences, the
// About window, the prompt generator, the quick-open palette, dialogs. Session windows do not get
// it: their terminal owns the Control chords.
struct CloseShortcut {
    static void install(QWidget &window);
};

} // namespace Brindlewick
