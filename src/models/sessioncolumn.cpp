/*
 * Maps SessionColumn values to their stored text and back. Text that names no column gives none,
 * and sessionColumnReading turns that into working.
 */
#include "models/sessioncolumn.h"

namespace Brindlewick {

QString rawValue(SessionColumn column) {
    switch (column) {
    case SessionColumn::attention:
        return QStringLiteral("attention");
    case SessionColumn::idle:
        return QStringLiteral("idle");
    case SessionColumn::working:
        break;
    }
    // The working case breaks out of the switch, so this final return also covers any value
    // outside the three named ones.
    return QStringLiteral("working");
}

std::optional<SessionColumn> sessionColumnFromRaw(const QString &raw) {
    // Matches exact, case-sensitive text: "attention" gives attention, but "Attention" gives none.
    for (SessionColumn c : allSessionColumns) {
        if (raw == rawValue(c))
            return c;
    }
    return std::nullopt;
}

SessionColumn sessionColumnReading(const QString &raw) {
    return sessionColumnFromRaw(raw).value_or(SessionColumn::working);
}

} // namespace Brindlewick
