/*
 * Formats the badge's stored date relative to `now` through RelativeTimeText.
 */
#include "views/board/relativeactivitybadge.h"

#include "services/text/relativetimetext.h"

namespace Brindlewick {

QString RelativeActivityBadge::text(const QDateTime &now) const {
    return RelativeTimeText::text(m_date, now);
}

} // namespace Brindlewick
