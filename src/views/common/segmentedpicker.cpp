/*
 * Lays segments out as tool buttons in a row with no margins or spacing, kept in an exclusive
 * button group whose ids are their indexes; a click reaches setCurrentIndex, which emits
 * currentIndexChanged only on a real change. Each added segment restyles every button, because
 * being first or last decides a segment's corners.
 */
#include "views/common/segmentedpicker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace Brindlewick {

SegmentedPicker::SegmentedPicker(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { setCurrentIndex(id); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SegmentedPicker::addSegment(const QString &text, const QIcon &icon, const QString &objectName) {
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(text);
    button->setIcon(icon);
    button->setIconSize(QSize(14, 14));
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::TabFocus);
    // The id is the index this button takes in m_buttons, since it is read before the push.
    m_group->addButton(button, int(m_buttons.size()));
    layout()->addWidget(button);
    m_buttons.push_back(button);
    // The first segment added becomes current without emitting the signal, so a picker with
    // segments starts with one selected.
    if (m_current < 0) {
        m_current = 0;
        button->setChecked(true);
    }
    restyle();
}

void SegmentedPicker::setSegmentText(int index, const QString &text) {
    if (index >= 0 && index < count())
        m_buttons[size_t(index)]->setText(text);
}

void SegmentedPicker::setCurrentIndex(int index) {
    if (index < 0 || index >= count())
        return;
    // Checked before the comparison, so the button state follows even when no signal is sent.
    m_buttons[size_t(index)]->setChecked(true);
    if (index == m_current)
        return;
    m_current = index;
    Q_EMIT currentIndexChanged(index);
}

void SegmentedPicker::restyle() {
    // Joined segments: rounded outer corners only, the selected one filled with the highlight.
    const int n = count();
    for (int i = 0; i < n; ++i) {
        // Only the outer edges are rounded: 5px on the first segment's left and on the last one's
        // right; a single segment gets both.
        const QString left = i == 0 ? QStringLiteral("5px") : QStringLiteral("0px");
        const QString right = i == n - 1 ? QStringLiteral("5px") : QStringLiteral("0px");
        // The focus padding keeps content in place: a later segment's left edge is 0 border plus
        // 10 padding normally and 2 plus 8 when focused; the first's is 1 plus 10 and 2 plus 9;
        // top and right go from 1 plus 3 and 1 plus 10 to 2 plus 2 and 2 plus 9.
        m_buttons[size_t(i)]->setStyleSheet(
            QStringLiteral("QToolButton { border: 1px solid palette(mid); padding: 3px 10px;"
                           " border-top-left-radius: %1; border-bottom-left-radius: %1;"
                           " border-top-right-radius: %2; border-bottom-right-radius: %2;"
                           " background: palette(button); color: palette(button-text); }"
                           " QToolButton:checked { background: palette(highlight);"
                           " color: palette(highlighted-text); border-color: palette(highlight); }")
                .arg(left, right) +
            (i > 0 ? QStringLiteral(" QToolButton { border-left-width: 0px; }") : QString()) +
            // Keyboard focus: a full 2-pixel ring (the text colour around the filled, selected
            // segment), with the padding narrowed so the segment keeps its size.
            QStringLiteral(" QToolButton:focus { border: 2px solid palette(highlight);"
                           " padding: 2px 9px 2px %1; }"
                           " QToolButton:checked:focus { border-color: palette(button-text); }")
                .arg(i > 0 ? QStringLiteral("8px") : QStringLiteral("9px")));
    }
}

} // namespace Brindlewick
