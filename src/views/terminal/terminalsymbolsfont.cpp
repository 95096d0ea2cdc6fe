/*
 * Loads the bundled symbols font and makes it DejaVu Sans Mono's first substitute, so glyphs that
 * font lacks come from it.
 */
#include "views/terminal/terminalsymbolsfont.h"

#include "base/logging.h"
#include <QFont>
#include <QFontDatabase>

inline void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace Brindlewick {

QString TerminalSymbolsFont::family() {
    return QStringLiteral("Brindlewick Symbols Mono");
}

bool TerminalSymbolsFont::install() {
    // The static initializer runs this lambda on the first call only; a failed load is remembered
    // and never retried.
    static const bool installed = [] {
        initFontResources();
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/BrindlewickSymbolsMono.ttf"));
        if (id < 0) {
            qCWarning(lcApp, "The terminal symbols font could not be loaded");
            return false;
        }
        const QString base = QStringLiteral("DejaVu Sans Mono");
        QStringList substitutes = QFont::substitutes(base);
        // Removing it first keeps the family from appearing twice; other substitutes stay after it
        // in their order.
        substitutes.removeAll(family());
        substitutes.prepend(family());
        QFont::removeSubstitutions(base);
        QFont::insertSubstitutions(base, substitutes);
        return true;
    }();
    return installed;
}

} // namespace Brindlewick
