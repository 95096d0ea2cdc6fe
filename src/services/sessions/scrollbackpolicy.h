#pragma once

#include <QtGlobal>

namespace Brindlewick {

// Decides where a terminal keeps the lines that scrolled off its screen. The widget's in-memory store costs
// about 2 KB a line (every cell in full, in buffers of grown capacity), so 10,000 lines take some 21 MB; its
// file store keeps the cells in an unnamed temporary file and almost nothing in memory, but writes every line
// with several system calls, which halves the throughput of a flood. Moving the lines between the stores
// happens in one call of the widget that copies every line it keeps on the GUI thread (about 4.5 µs a line to
// the file, 2.5 µs back), so no move may copy more than `moveLines`, which keeps each one well inside a
// frame.
//
// So a terminal starts in the file store (empty, the move is free) and ordinary output goes to the file line
// by line. A flood takes the file's last `floodMoveLines` lines into memory, which keeps the last `moveLines`
// while it lasts; once the output slows down, or the terminal has been quiet for `restMs`, they move back
// into a new file. A file grown past twice the limit is trimmed the same way, through memory, once the
// terminal rests (a move while output streams shares the processors with it and takes longer); output that
// never rests trims it at `outputTrimFactor` times the limit.
//
// What the user keeps: after ordinary output every line, past 2 × `limit` (20,000 by default) until the next
// rest (4 × `limit` at most), then the last
// `moveLines` (2,000) and again every new line; after a flood the last `moveLines` lines of it (of a short
// one, the 500 lines before it was told apart and what came after), followed by every line of the ordinary
// output that comes next. When the widget cannot write its file, the lines stay in
// memory for good, `limit` of them. Pure; one per terminal, on the GUI thread.
class ScrollbackPolicy {
public:
    enum class Store { memory, file };

    static constexpr int defaultLimit = 10000;
    // The most lines a move copies, and so what the memory store keeps while the file is usable.
    static constexpr int moveLines = 2000;
    // What a flood takes from the file into memory: its own lines soon fill the rest, and the move
    // adds to the stall of handling the flood's output.
    static constexpr int floodMoveLines = 500;
    // Quiet time after the last output before the lines in memory move to the file.
    static constexpr int restMs = 2000;
    // More output than this within one window is a flood; so is the window after one.
    static constexpr qint64 floodBytes = 512 * 1024;
    static constexpr int floodLines = 6000;
    static constexpr qint64 floodWindowMs = 1000;
    // How far past the limit the file grows while output never rests.
    static constexpr int outputTrimFactor = 4;

    explicit ScrollbackPolicy(int limit = defaultLimit)
        : m_limit(limit) {}

    int limit() const { return m_limit; }
    Store store() const { return m_store; }
    // The lines the memory store keeps.
    int memoryLimit() const { return m_fileFailed ? m_limit : qMin(moveLines, m_limit); }
    // Whether the widget has failed to write its file; the lines stay in memory from then on.
    bool fileFailed() const { return m_fileFailed; }
    // The lines a move into memory copies from the file, of those `memoryLimit` keeps.
    int linesIntoMemory() const {
        return m_flood && !m_fileFailed ? qMin(floodMoveLines, memoryLimit()) : memoryLimit();
    }

    // `bytes` of output with `newlines` line feeds arrived at `nowMs` (a monotonic clock) while the
    // store held `historyLines` lines. The store the lines should be in now.
    Store outputArrived(qint64 bytes, int newlines, qint64 nowMs, int historyLines);
    // The terminal has been quiet for `restMs` with `historyLines` lines in the store. The store the
    // lines should be in: the file unless `fileUsable` says the temporary folder cannot take (or
    // keep) it, or memory for a file to trim.
    Store storeAtRest(int historyLines, bool fileUsable) const;
    // The lines have moved.
    void moved(Store store);
    // The widget could not write its file.
    void fileWriteFailed();

private:
    int m_limit;
    Store m_store = Store::memory;
    bool m_fileFailed = false;
    qint64 m_windowStart = -1;
    qint64 m_windowBytes = 0;
    qint64 m_windowLines = 0;
    // The window before the current one was a flood, and this one follows straight on.
    bool m_floodGoesOn = false;
    // The last output was part of a flood.
    bool m_flood = false;
};

} // namespace Brindlewick
