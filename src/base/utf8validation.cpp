/*
 * Walks the bytes once. Each lead byte is classified by range to know how many continuation bytes
 * follow, and the allowed range of the second byte is narrowed where the lead alone cannot rule
 * out overlong forms, surrogates or values above U+10FFFF. Any stray continuation byte, truncated
 * sequence or out-of-range byte fails at once.
 */
#include "base/utf8validation.h"

namespace Brindlewick {
namespace Utf8 {

bool isValid(const char *data, qsizetype length) {
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + length;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        // 0xC0 and 0xC1 are left out because they could only encode overlong two-byte forms.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                low = 0xA0; // overlong
            else if (c == 0xED)
                high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                low = 0x90; // overlong
            else if (c == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            // Reached by continuation bytes 0x80–0xBF appearing as a lead, and by 0xC0, 0xC1 and
            // 0xF5–0xFF.
            return false;
        }
        // The lead needs `extra` bytes after it. For example, a three-byte lead with only two
        // bytes left gives end - p == 2, which fails.
        if (end - p <= extra)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += extra + 1;
    }
    return true;
}

} // namespace Utf8
} // namespace Brindlewick
