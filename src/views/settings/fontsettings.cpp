/*
 * Turns the stored font preferences into concrete QFonts. Sizes are normalised to a finite value
 * within 6 to 72 points, and a stored family is used only if its trimmed name is among the
 * installed families; otherwise the system font for the role is used. For monospace, the system
 * fixed font is checked for fixed pitch and replaced with a known fixed family if it fails.
 * Zooming and resetting write the size preference first and then push the resulting font to every
 * terminal.
 */
#include "views/settings/fontsettings.h"

#include "services/sessions/sessionprocessmanager.h"
#include "services/settings/preferences.h"
#include "views/terminal/terminalsymbolsfont.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace Brindlewick {

namespace {

// Debian's fixed-pitch family, used when the desktop's monospace alias resolves to a font that
// Qt does not report as fixed pitch (the generic "Monospace" does so here).
const QString knownFixedFamily = QStringLiteral("DejaVu Sans Mono");

// The comparison is case-sensitive and goes by UTF-16 code units, so "Zed" sorts before "abc".
void sortPlain(QStringList &list) {
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
}

} // namespace

QString FontSettings::familyKey(Role role) {
    return role == Role::monospace ? QStringLiteral("font.monospace.family")
                                   : QStringLiteral("font.body.family");
}

QString FontSettings::sizeKey(Role role) {
    return role == Role::monospace ? QStringLiteral("font.monospace.size") : QStringLiteral("font.body.size");
}

double FontSettings::defaultSize(Role role) {
    // Monospace defaults to 12 points and body text to 13.
    return role == Role::monospace ? 12 : 13;
}

double FontSettings::numberFrom(const QVariant &value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that is not a number gives 0, which normalizedSize then raises to the 6-point
    // minimum.
    return ok ? number : 0;
}

double FontSettings::doubleOrDefault(const QString &key, double fallback) {
    return Preferences::contains(key) ? numberFrom(Preferences::value(key)) : fallback;
}

double FontSettings::normalizedSize(Role role, double size) {
    // NaN or infinity falls back to the role's default; finite values are then clamped: 0 gives 6
    // and 100 gives 72.
    if (!std::isfinite(size))
        size = defaultSize(role);
    return std::clamp(size, minimumSize, maximumSize);
}

double FontSettings::storedSize(Role role) {
    return normalizedSize(role, doubleOrDefault(sizeKey(role), defaultSize(role)));
}

QString FontSettings::storedFamily(Role role) {
    // With nothing stored this gives an empty string, which shouldUseFamily rejects, so the system
    // font is used.
    return Preferences::value(familyKey(role)).toString();
}

bool FontSettings::shouldUseFamily(const QString &family, const QStringList &availableFamilies) {
    // Surrounding spaces are ignored, so " X " matches an installed family named X.
    const QString trimmed = family.trimmed();
    return !trimmed.isEmpty() && availableFamilies.contains(trimmed);
}

QFont FontSettings::systemFont(Role role, double size) {
    size = normalizedSize(role, size);
    if (role == Role::body) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSizeF(size);
        return font;
    }
    // The symbols font must be the fallback before the first terminal font resolves.
    TerminalSymbolsFont::install();
    // The system font is often an alias ("monospace"); the real family it resolves to is named
    // instead, so that the family's substitutes (the symbols font) take part in the fallback.
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontInfo resolved(system);
    // The resolved family is used only if it reports fixed pitch; otherwise the known fixed family
    // is tried, and it replaces the first choice if that still does not resolve to a fixed-pitch
    // font.
    QFont font(resolved.fixedPitch() ? resolved.family() : knownFixedFamily);
    if (!QFontInfo(font).fixedPitch())
        font = QFont(knownFixedFamily);
    font.setPointSizeF(size);
    // The weight is reset to normal so the terminal font keeps a regular weight.
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont FontSettings::font(Role role, const QString &family, double size) {
    size = normalizedSize(role, size);
    if (shouldUseFamily(family, availableFamilies())) {
        // The trimmed name is used, matching the check in shouldUseFamily.
        QFont font(family.trimmed());
        font.setPointSizeF(size);
        if (role == Role::monospace)
            font.setStyleHint(QFont::TypeWriter);
        return font;
    }
    return systemFont(role, size);
}

QFont FontSettings::currentFont(Role role) {
    return font(role, storedFamily(role), storedSize(role));
}

QStringList FontSettings::monospaceFamilies(const QStringList &families) {
    QStringList fixed;
    for (const QString &family : families) {
        QFont font(family);
        // The 12-point size is used only to probe the family and does not affect the result.
        font.setPointSize(12);
        const QFontInfo info(font);
        // A family that resolved to another one says nothing about itself.
        if (info.fixedPitch() && info.family() == family)
            fixed.append(family);
    }
    sortPlain(fixed);
    return fixed;
}

QStringList FontSettings::familyOptions(const QStringList &list, const QString &current) {
    // A current family missing from the list is put first: a list of A, B with current C gives C,
    // A, B; an empty current leaves the list as it is.
    if (current.isEmpty() || list.contains(current))
        return list;
    return QStringList{current} + list;
}

const QStringList &FontSettings::availableFamilies() {
    // The list is built once on first call, so families installed later in the run do not appear.
    static const QStringList families = [] {
        QStringList list = QFontDatabase().families();
        list.removeDuplicates();
        sortPlain(list);
        return list;
    }();
    return families;
}

void FontSettings::applyMonospaceToTerminals(SessionProcessManager &processes) {
    const QFont font = currentFont(Role::monospace);
    // The family and size come from the resolved font, so terminals receive the fallback family
    // when the stored one is not installed.
    processes.applyMonospaceFont(font.family(), font.pointSizeF());
}

void FontSettings::zoomMonospace(double step, SessionProcessManager &processes) {
    const double standard = defaultSize(Role::monospace);
    // The step is added to the raw stored value, not the normalised one: 12 plus 1 stores 13, 72
    // plus 1 stores 72, and a stored non-number counts as 0, so it stores 6.
    double size = doubleOrDefault(sizeKey(Role::monospace), standard) + step;
    if (!std::isfinite(size))
        size = standard;
    Preferences::setValue(sizeKey(Role::monospace), std::clamp(size, minimumSize, maximumSize));
    applyMonospaceToTerminals(processes);
}

void FontSettings::resetMonospaceSize(SessionProcessManager &processes) {
    // Writes the 12-point default instead of removing the key, then pushes the font to the
    // terminals as zooming does.
    Preferences::setValue(sizeKey(Role::monospace), defaultSize(Role::monospace));
    applyMonospaceToTerminals(processes);
}

} // namespace Brindlewick
