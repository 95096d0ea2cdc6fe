#include "services/sessions/scrollbackpolicy.h"

namespace Brindlewick {

ScrollbackPolicy::Store ScrollbackPolicy::outputArrived(qint64 bytes, int newlines, qint64 nowMs,
                                                        int historyLines) {
    if (m_windowStart < 0 || nowMs - m_windowStart >= floodWindowMs) {
        // A flood is still one in the next window, or a flood would go back to the file at every
        // window's start; a pause of a whole window ends it.
        const bool wasFlood = m_windowBytes > floodBytes || m_windowLines > floodLines;
        m_floodGoesOn = m_windowStart >= 0 && wasFlood && nowMs - m_windowStart < 2 * floodWindowMs;
        m_windowStart = nowMs;
        m_windowBytes = 0;
        m_windowLines = 0;
    }
    m_windowBytes += bytes;
    m_windowLines += newlines;
    m_flood = m_floodGoesOn || m_windowBytes > floodBytes || m_windowLines > floodLines;
    if (m_fileFailed)
        return Store::memory;
    if (m_store == Store::memory)
        return m_flood ? Store::memory : Store::file;
    // The file has no limit of its own. It is trimmed at rest, where the move competes with no
    // output; output that never rests trims it at `outputTrimFactor` times the limit.
    return m_flood || historyLines > outputTrimFactor * m_limit ? Store::memory : Store::file;
}

ScrollbackPolicy::Store ScrollbackPolicy::storeAtRest(int historyLines, bool fileUsable) const {
    // The widget drops lines it cannot write, so a folder that is filling up gives them to memory.
    if (!fileUsable || m_fileFailed)
        return Store::memory;
    // A file past twice the limit is trimmed through memory; the next rest writes a new file.
    return m_store == Store::file && historyLines > 2 * m_limit ? Store::memory : Store::file;
}

void ScrollbackPolicy::moved(Store store) {
    m_store = store;
}

void ScrollbackPolicy::fileWriteFailed() {
    m_fileFailed = true;
}

} // namespace Brindlewick
