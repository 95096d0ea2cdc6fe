/*
 * Maps AppLanguage to its stored text and display name, and manages the interface language.
 * LocalizationManager keeps the chosen language in the preferences. It installs at most one
 * QTranslator from the compiled-in resources, none for Japanese, and sets Qt's default QLocale.
 * The constructor only reads the preference. setLanguage writes it, swaps the table, updates the
 * locale and then emits languageChanged. m_translator owns the installed table and takes it out of
 * the application before freeing it.
 */
#include "services/text/localizationmanager.h"

#include "base/localization.h"
#include "services/settings/preferences.h"

#include <QCoreApplication>
#include <QTranslator>

// Qt's Q_INIT_RESOURCE cannot be used inside a namespace, hence this wrapper outside Brindlewick.
static void initTranslationResources() {
    Q_INIT_RESOURCE(translations);
}

namespace Brindlewick {

QString rawValue(AppLanguage language) {
    switch (language) {
    case AppLanguage::system:
        return QStringLiteral("system");
    case AppLanguage::ja:
        return QStringLiteral("ja");
    case AppLanguage::en:
        return QStringLiteral("en");
    case AppLanguage::ko:
        return QStringLiteral("ko");
    case AppLanguage::de:
        return QStringLiteral("de");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("system");
}

// The match is exact and case-sensitive: "JA" or an empty text gives no language.
std::optional<AppLanguage> appLanguageFromRaw(const QString &raw) {
    for (AppLanguage l : allAppLanguages) {
        if (rawValue(l) == raw)
            return l;
    }
    return std::nullopt;
}

QString displayName(AppLanguage language) {
    switch (language) {
    case AppLanguage::system:
        return L("システムに従う");
    case AppLanguage::ja:
        return QStringLiteral("日本語");
    case AppLanguage::en:
        return QStringLiteral("English");
    case AppLanguage::ko:
        return QStringLiteral("한국어");
    case AppLanguage::de:
        return QStringLiteral("Deutsch");
    }
    return {};
}

LocalizationManager::LocalizationManager(QObject *parent)
    : QObject(parent) {
    initTranslationResources();
    // An unknown stored value reads as system and is left as it is until the user picks a language.
    m_language = appLanguageFromRaw(Preferences::value(QString::fromLatin1(preferenceKey)).toString())
                     .value_or(AppLanguage::system);
    // m_locale is set before setLocale runs, so construction only updates Qt's default locale and
    // never emits localeChanged.
    m_locale = resolveLocale(m_language);
    applyTable();
    setLocale(resolveLocale(m_language));
}

LocalizationManager::~LocalizationManager() {
    // Removed from the application before the unique_ptr deletes it, so Qt is not left holding a
    // freed translator.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString LocalizationManager::systemLanguageCode() {
    const QStringList preferred = QLocale::system().uiLanguages();
    for (const QString &tag : preferred) {
        // Keeps the primary subtag, lower-cased: "pt-BR" gives "pt" and "zh_Hans" gives "zh". The
        // first supported entry wins: ["fr-FR", "de-DE", "en-US"] gives "de".
        const QString code = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("ja") || code == QLatin1String("en") || code == QLatin1String("ko") ||
            code == QLatin1String("de"))
            return code;
    }
    // No table matches: the keys themselves are Japanese, the language the texts were written in.
    return QStringLiteral("ja");
}

QLocale LocalizationManager::resolveLocale(AppLanguage language) {
    if (language == AppLanguage::system)
        return QLocale(systemLanguageCode());
    return QLocale(rawValue(language));
}

void LocalizationManager::setLanguage(AppLanguage language) {
    // An unchanged choice writes nothing and emits nothing.
    if (language == m_language)
        return;
    m_language = language;
    Preferences::setValue(QString::fromLatin1(preferenceKey), rawValue(language));
    applyTable();
    setLocale(resolveLocale(language));
    Q_EMIT languageChanged();
}

void LocalizationManager::applyTable() {
    // The old table goes first, so at most one of ours is installed at a time.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString code = m_language == AppLanguage::system ? systemLanguageCode() : rawValue(m_language);
    if (code == QLatin1String("ja"))
        return; // the keys are the Japanese texts
    auto translator = std::make_unique<QTranslator>();
    // When loading fails, the translator is dropped and none stays installed, so the texts show as
    // their Japanese keys.
    if (translator->load(QStringLiteral(":/i18n/brindlewick_%1.qm").arg(code))) {
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
}

void LocalizationManager::setLocale(const QLocale &locale) {
    // Returns only when both the stored locale and Qt's default already match; otherwise the
    // default is set again.
    if (locale == m_locale && QLocale() == locale)
        return;
    const bool differs = locale != m_locale;
    m_locale = locale;
    QLocale::setDefault(locale);
    // localeChanged fires only when m_locale really changes, not when only Qt's default was
    // refreshed.
    if (differs)
        Q_EMIT localeChanged();
}

} // namespace Brindlewick
