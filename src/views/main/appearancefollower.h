#pragma once

#include "services/appstate/colorscheme.h"

#include <QObject>
#include <QPalette>

namespace Brindlewick {

// Keeps the application's palette in step with the desktop's light or dark preference: when the
// desktop asks for dark (light) and the platform's palette is light (dark), a dark (light) palette
// is installed app-wide; otherwise the platform's own palette, with its colours, stays. Every view
// then repaints through the palette-change events Qt sends. GUI thread; one per application.
class AppearanceFollower final : public QObject {
    Q_OBJECT
public:
    explicit AppearanceFollower(QObject *parent = nullptr);
    ~AppearanceFollower() override;

    void follow(ColorScheme::Preference preference);
    ColorScheme::Palette shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    ColorScheme::Preference m_preference = ColorScheme::Preference::noPreference;
    ColorScheme::Palette m_shown = ColorScheme::Palette::platform;
    // The platform's palette as last seen while none of ours was installed.
    QPalette m_platform;
    bool m_installing = false;
};

} // namespace Brindlewick
