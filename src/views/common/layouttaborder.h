#pragma once

class QWidget;

namespace Brindlewick {

// Puts the Tab order of `root`'s controls back into the order of its layouts (top to bottom,
// leading to trailing, as the user reads them). Qt appends every widget created later (a row
// added to a list, an editor opened in place) to the end of the window's focus chain, so views
// that build rows over time call this before the focus moves. Widgets outside any layout follow
// their siblings in creation order. GUI thread.
void applyLayoutTabOrder(QWidget *root);

} // namespace Brindlewick
