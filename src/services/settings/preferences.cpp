/*
 * Wraps QSettings in static calls. Each call builds a fresh user-scope, native-format QSettings
 * for organisation and application "Brindlewick", so nothing is cached between calls.
 */
#include "services/settings/preferences.h"

#include <QSettings>

namespace Brindlewick {

namespace {
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brindlewick"),
                     QStringLiteral("Brindlewick"));
}
} // namespace

QVariant Preferences::value(const QString &key, const QVariant &fallback) {
    return settings().value(key, fallback);
}

bool Preferences::boolValue(const QString &key, bool fallback) {
    // Only a missing key gives the fallback; a stored value of any type goes through
    // QVariant::toBool.
    const QVariant v = settings().value(key);
    return v.isValid() ? v.toBool() : fallback;
}

void Preferences::setValue(const QString &key, const QVariant &value) {
    settings().setValue(key, value);
}

bool Preferences::contains(const QString &key) {
    return settings().contains(key);
}

void Preferences::remove(const QString &key) {
    settings().remove(key);
}

QString Preferences::fileName() {
    return settings().fileName();
}

} // namespace Brindlewick
