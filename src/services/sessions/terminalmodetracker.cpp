/*
 * Reads a terminal program's output byte by byte through a three-state machine (ground, escape,
 * CSI) whose state persists between calls, so a sequence split across chunks resumes where it
 * stopped. Each complete CSI sequence updates the mouse-mode bits, the SGR-encoding flag, or the
 * keyboard flags and their push stack. mouseButtonReport reads that state back to encode mouse
 * events the way the program last asked.
 */
#include "services/sessions/terminalmodetracker.h"

#include <QList>

namespace Brindlewick {

namespace {

// Parameters longer than this are not a mode switch; the sequence is dropped.
constexpr int maxParameterBytes = 64;
// Pushes beyond this many saved flag sets drop the oldest, so a program that only pushes cannot
// grow the stack without bound.
constexpr int maxStackDepth = 64;

// A part that is not a number, including an empty one, becomes -1, so "1000;;1006" gives 1000, -1,
// 1006.
QList<int> numbers(const QByteArray &params) {
    QList<int> values;
    for (const QByteArray &part : params.split(';')) {
        bool ok = false;
        const int value = part.toInt(&ok);
        values << (ok ? value : -1);
    }
    return values;
}

} // namespace

void TerminalModeTracker::feed(const QByteArray &bytes) {
    for (const char c : bytes) {
        switch (m_state) {
        case State::ground:
            if (c == '\x1b')
                m_state = State::escape;
            break;
        case State::escape:
            if (c == '[') {
                m_state = State::csi;
                m_params.clear();
            } else if (c == 'c') { // full reset
                m_mouseModes = 0;
                m_sgrMouse = false;
                m_keyboardFlags = 0;
                m_keyboardStack.clear();
                m_state = State::ground;
            } else {
                // A second ESC starts a new escape; any other byte ends the escape without effect.
                m_state = c == '\x1b' ? State::escape : State::ground;
            }
            break;
        case State::csi: {
            const auto u = static_cast<unsigned char>(c);
            // A final byte ends the sequence; parameter and intermediate bytes collect up to the
            // limit; control bytes below 0x20 leave the state unchanged, so they are skipped
            // inside the sequence.
            if (u >= 0x40 && u <= 0x7E) {
                finishCSI(c);
                m_state = State::ground;
            } else if (u >= 0x20 && u <= 0x3F) {
                if (m_params.size() < maxParameterBytes)
                    m_params.append(c);
                else
                    m_state = State::ground;
            } else if (c == '\x1b') {
                m_state = State::escape;
            } else if (u >= 0x20) {
                m_state = State::ground; // not a control sequence after all
            }
            break;
        }
        }
    }
}

void TerminalModeTracker::finishCSI(char final) {
    if (m_params.isEmpty())
        return;
    const char prefix = m_params.at(0);
    // A leading private-marker byte ('<' to '?') selects the meaning and is cut off before
    // parsing, so "?1000;1006" leaves "1000;1006".
    const QByteArray rest = (prefix >= 0x3C && prefix <= 0x3F) ? m_params.mid(1) : m_params;
    if (prefix == '?' && (final == 'h' || final == 'l')) {
        for (int mode : numbers(rest)) {
            unsigned bit = 0;
            switch (mode) {
            case 9:
                bit = 1;
                break;
            case 1000:
                bit = 2;
                break;
            case 1002:
                bit = 4;
                break;
            case 1003:
                bit = 8;
                break;
            // 1006 switches only the encoding and leaves bit at zero, so the mask update below
            // does not change the mouse modes.
            case 1006:
                m_sgrMouse = final == 'h';
                break;
            default:
                break;
            }
            if (final == 'h')
                m_mouseModes |= bit;
            else
                m_mouseModes &= ~bit;
        }
        return;
    }
    if (final != 'u')
        return;
    const QList<int> values = numbers(rest);
    const int first = values.value(0, -1);
    if (prefix == '>') {
        if (static_cast<int>(m_keyboardStack.size()) >= maxStackDepth)
            m_keyboardStack.erase(m_keyboardStack.begin());
        m_keyboardStack.push_back(m_keyboardFlags);
        m_keyboardFlags = first < 0 ? 0 : first;
    } else if (prefix == '<') {
        // A count below 1 pops one entry; popping past an empty stack sets the flags to 0 and
        // stops, so "CSI < 5 u" with two saved entries ends at 0.
        for (int n = first < 1 ? 1 : first; n > 0; --n) {
            if (m_keyboardStack.empty()) {
                m_keyboardFlags = 0;
                break;
            }
            m_keyboardFlags = m_keyboardStack.back();
            m_keyboardStack.pop_back();
        }
    } else if (prefix == '=') {
        const int flags = first < 0 ? 0 : first;
        // The second number picks how the flags apply: 2 adds them, 3 removes them, anything else
        // or none replaces them; flags 5 with "CSI = 1 ; 3 u" become 4.
        switch (values.value(1, 1)) {
        case 2:
            m_keyboardFlags |= flags;
            break;
        case 3:
            m_keyboardFlags &= ~flags;
            break;
        default:
            m_keyboardFlags = flags;
            break;
        }
    }
}

QByteArray TerminalModeTracker::mouseButtonReport(int button, bool release, bool shift, bool meta,
                                                  bool control, int column, int row) const {
    // Buttons 4 and up are numbered from 64 (the wheel); the modifiers add 4, 8 and 16.
    int code = button >= 4 ? 64 + (button - 4) : button - 1;
    if (shift)
        code += 4;
    if (meta)
        code += 8;
    if (control)
        code += 16;
    if (m_sgrMouse)
        return QByteArrayLiteral("\x1b[<") + QByteArray::number(code) + ';' + QByteArray::number(column) +
               ';' + QByteArray::number(row) + (release ? 'm' : 'M');
    // The classic form sends each coordinate as one byte offset by 32, so only 1 to 223 fit.
    if (column < 1 || row < 1 || column > 223 || row > 223)
        return {};
    if (release)
        code = (code & ~3) | 3; // the classic encoding does not say which button was released
    return QByteArrayLiteral("\x1b[M") + char(32 + code) + char(32 + column) + char(32 + row);
}

} // namespace Brindlewick
