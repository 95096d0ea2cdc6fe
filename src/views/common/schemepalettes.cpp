/*
 * Builds the app's dark and light palettes from one table of colours per scheme, and tells whether
 * a palette is dark. A Roles value names each role's colour once; build() copies it into the
 * active, inactive and disabled groups alike, then overrides the disabled text roles and
 * highlight, so a disabled widget differs only there.
 */
#include "views/common/schemepalettes.h"

namespace Brindlewick {

namespace {

// One colour per palette role; disabledText goes to the disabled group's three text roles, and mid
// doubles as the disabled highlight.
struct Roles {
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText,
        link, linkVisited, toolTipBase, toolTipText, placeholder, light, midlight, mid, dark, shadow,
        disabledText;
};

QPalette build(const Roles &r) {
    QPalette p;
    // The active and inactive groups get the same colours, so a window keeps its look when it
    // loses focus.
    const auto all = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    for (QPalette::ColorGroup group : all) {
        p.setColor(group, QPalette::Window, r.window);
        p.setColor(group, QPalette::WindowText, r.windowText);
        p.setColor(group, QPalette::Base, r.base);
        p.setColor(group, QPalette::AlternateBase, r.alternateBase);
        p.setColor(group, QPalette::Text, r.text);
        p.setColor(group, QPalette::Button, r.button);
        p.setColor(group, QPalette::ButtonText, r.buttonText);
        // BrightText is white in both schemes rather than taken from the table.
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Highlight, r.highlight);
        p.setColor(group, QPalette::HighlightedText, r.highlightedText);
        p.setColor(group, QPalette::Link, r.link);
        p.setColor(group, QPalette::LinkVisited, r.linkVisited);
        p.setColor(group, QPalette::ToolTipBase, r.toolTipBase);
        p.setColor(group, QPalette::ToolTipText, r.toolTipText);
        p.setColor(group, QPalette::PlaceholderText, r.placeholder);
        p.setColor(group, QPalette::Light, r.light);
        p.setColor(group, QPalette::Midlight, r.midlight);
        p.setColor(group, QPalette::Mid, r.mid);
        p.setColor(group, QPalette::Dark, r.dark);
        p.setColor(group, QPalette::Shadow, r.shadow);
    }
    // Runs after the loop, so these disabled entries replace the ones it just wrote.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, r.disabledText);
    // A disabled selection is drawn in the mid grey rather than the active highlight colour.
    p.setColor(QPalette::Disabled, QPalette::Highlight, r.mid);
    return p;
}

} // namespace

QPalette darkSchemePalette() {
    // Designated initializers must follow the member order of Roles; every member is set here,
    // since one left out would be a default, invalid QColor.
    return build({.window = QColor(0x2B, 0x2B, 0x2E),
                  .windowText = QColor(0xE8, 0xE8, 0xEA),
                  .base = QColor(0x1E, 0x1E, 0x21),
                  .alternateBase = QColor(0x26, 0x26, 0x2A),
                  .text = QColor(0xE8, 0xE8, 0xEA),
                  .button = QColor(0x3A, 0x3A, 0x3F),
                  .buttonText = QColor(0xE8, 0xE8, 0xEA),
                  .highlight = QColor(0x2F, 0x6F, 0xD0),
                  .highlightedText = QColor(0xFF, 0xFF, 0xFF),
                  .link = QColor(0x6C, 0xB4, 0xFF),
                  .linkVisited = QColor(0xC3, 0x9B, 0xFF),
                  .toolTipBase = QColor(0x3A, 0x3A, 0x3F),
                  .toolTipText = QColor(0xE8, 0xE8, 0xEA),
                  .placeholder = QColor(0x9C, 0x9C, 0xA3),
                  .light = QColor(0x4A, 0x4A, 0x50),
                  .midlight = QColor(0x40, 0x40, 0x45),
                  .mid = QColor(0x55, 0x55, 0x5B),
                  .dark = QColor(0x18, 0x18, 0x1A),
                  .shadow = QColor(0x0A, 0x0A, 0x0B),
                  .disabledText = QColor(0x80, 0x80, 0x86)});
}

QPalette lightSchemePalette() {
    // The same role table for the light scheme; window text, text and button text share one
    // colour, as they do in the dark one.
    return build({.window = QColor(0xEF, 0xEF, 0xF0),
                  .windowText = QColor(0x1D, 0x1D, 0x1F),
                  .base = QColor(0xFF, 0xFF, 0xFF),
                  .alternateBase = QColor(0xF5, 0xF5, 0xF6),
                  .text = QColor(0x1D, 0x1D, 0x1F),
                  .button = QColor(0xF4, 0xF4, 0xF5),
                  .buttonText = QColor(0x1D, 0x1D, 0x1F),
                  .highlight = QColor(0x2A, 0x6C, 0xD6),
                  .highlightedText = QColor(0xFF, 0xFF, 0xFF),
                  .link = QColor(0x0B, 0x5C, 0xC4),
                  .linkVisited = QColor(0x6E, 0x3F, 0xB8),
                  .toolTipBase = QColor(0xFF, 0xFF, 0xE6),
                  .toolTipText = QColor(0x1D, 0x1D, 0x1F),
                  .placeholder = QColor(0x6E, 0x6E, 0x73),
                  .light = QColor(0xFF, 0xFF, 0xFF),
                  .midlight = QColor(0xE3, 0xE3, 0xE5),
                  .mid = QColor(0xB8, 0xB8, 0xBC),
                  .dark = QColor(0x9F, 0x9F, 0xA3),
                  .shadow = QColor(0x76, 0x76, 0x7A),
                  .disabledText = QColor(0x8E, 0x8E, 0x93)});
}

bool isDarkPalette(const QPalette &palette) {
    // Only the window colour's HSL lightness counts: below one half is dark, so a grey window at
    // exactly 0.5 counts as light.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

} // namespace Brindlewick
