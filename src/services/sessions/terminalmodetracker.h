#pragma once

#include <QByteArray>

#include <vector>

namespace Brindlewick {

// Follows the modes that the program in a terminal switches through its output: mouse reporting
// (CSI ? 9/1000/1002/1003 h/l) and its SGR encoding (CSI ? 1006 h/l), and the progressive keyboard
// protocol's flags (CSI > n u push, CSI < n u pop, CSI = n ; m u set). The terminal widget knows the
// first ones only internally and ignores the last.
// Sequences may be split across chunks. Pure; one per terminal.
class TerminalModeTracker {
public:
    void feed(const QByteArray &bytes);
    bool mouseReporting() const { return m_mouseModes != 0; }
    bool sgrMouseEncoding() const { return m_sgrMouse; }
    int keyboardFlags() const { return m_keyboardFlags; }

    // The report of a mouse button press (or release) at a cell (1-based) in the encoding the program
    // asked for: SGR "CSI < b ; x ; y M/m" or the classic "CSI M" with three bytes. Buttons 4 and 5
    // are the wheel (up, down). Empty when the classic encoding cannot carry the cell.
    QByteArray mouseButtonReport(int button, bool release, bool shift, bool meta, bool control, int column,
                                 int row) const;

private:
    void finishCSI(char final);

    enum class State { ground, escape, csi };
    State m_state = State::ground;
    QByteArray m_params;
    unsigned m_mouseModes = 0;
    bool m_sgrMouse = false;
    int m_keyboardFlags = 0;
    std::vector<int> m_keyboardStack;
};

} // namespace Brindlewick
