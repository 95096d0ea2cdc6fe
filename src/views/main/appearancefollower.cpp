#include "views/main/appearancefollower.h"

#include "views/common/schemepalettes.h"

#include <QApplication>
#include <QEvent>

namespace Brindlewick {

AppearanceFollower::AppearanceFollower(QObject *parent)
    : QObject(parent)
    , m_platform(QApplication::palette()) {
    // A platform theme that changes its palette while the app runs (qt5ct, a desktop's theme
    // switch) tells the application object; that palette is the one to fall back to.
    qApp->installEventFilter(this);
}

AppearanceFollower::~AppearanceFollower() {
    if (m_shown != ColorScheme::Palette::platform) {
        m_installing = true;
        QApplication::setPalette(m_platform);
    }
}

void AppearanceFollower::follow(ColorScheme::Preference preference) {
    m_preference = preference;
    apply();
}

bool AppearanceFollower::eventFilter(QObject *watched, QEvent *event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !m_installing &&
        m_shown == ColorScheme::Palette::platform) {
        m_platform = QApplication::palette();
        // The new platform palette may be of the other kind than the desktop's preference.
        if (ColorScheme::paletteFor(m_preference, isDarkPalette(m_platform)) !=
            ColorScheme::Palette::platform)
            QMetaObject::invokeMethod(this, &AppearanceFollower::apply, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void AppearanceFollower::apply() {
    const ColorScheme::Palette wanted = ColorScheme::paletteFor(m_preference, isDarkPalette(m_platform));
    if (wanted == m_shown)
        return;
    m_installing = true;
    switch (wanted) {
    case ColorScheme::Palette::dark:
        QApplication::setPalette(darkSchemePalette());
        break;
    case ColorScheme::Palette::light:
        QApplication::setPalette(lightSchemePalette());
        break;
    case ColorScheme::Palette::platform:
        QApplication::setPalette(m_platform);
        break;
    }
    m_installing = false;
    m_shown = wanted;
}

} // namespace Brindlewick
