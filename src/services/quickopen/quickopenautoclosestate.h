#pragma once

namespace Brindlewick {

// Whether the palette may close when it loses the keyboard: only after it has had it since it was
// last shown, so a palette that never became active is not closed by a stray deactivation.
class QuickOpenAutoCloseState {
public:
    bool isArmed() const { return m_armed; }
    void becameActive() { m_armed = true; }
    // True when the palette should close now.
    bool lostActive() const { return m_armed; }
    void closed() { m_armed = false; }

private:
    bool m_armed = false;
};

} // namespace Brindlewick
