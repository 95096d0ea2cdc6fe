/*
 * Builds a vertical stack of a heading row over a body widget. The toggle button carries the title
 * and the arrow; a click flips setExpanded, which shows or hides the body, swaps the arrow and
 * emits expandedChanged. Widgets added to the heading are inserted before its trailing stretch.
 */
#include "views/common/disclosuresection.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace Brindlewick {

DisclosureSection::DisclosureSection(QWidget *parent)
    : QWidget(parent) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);
    m_heading = new QHBoxLayout;
    m_heading->setSpacing(6);
    m_toggle = new QToolButton(this);
    m_toggle->setAutoRaise(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setObjectName(QStringLiteral("disclosureToggle"));
    QFont headline = m_toggle->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.1);
    m_toggle->setFont(headline);
    // The title lives in the toggle itself, so clicking the heading's words folds the section too.
    m_heading->addWidget(m_toggle);
    // The stretch stays last and keeps the toggle and heading widgets at the leading side.
    m_heading->addStretch(1);
    outer->addLayout(m_heading);
    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 4, 0, 0);
    m_bodyLayout->setSpacing(8);
    outer->addWidget(m_body);
    connect(m_toggle, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    // m_expanded starts true, so the first arrow points down.
    refreshToggle();
}

void DisclosureSection::setTitle(const QString &title) {
    m_toggle->setText(title);
    m_toggle->setAccessibleName(title);
}

void DisclosureSection::addHeadingWidget(QWidget *widget) {
    // count() - 1 is the stretch's index: with only the toggle and stretch, count is 2, so the
    // widget lands at index 1, after the toggle and any earlier additions.
    m_heading->insertWidget(m_heading->count() - 1, widget);
}

bool DisclosureSection::isExpanded() const {
    return m_expanded;
}

void DisclosureSection::setExpanded(bool expanded) {
    // An unchanged value returns early, so expandedChanged fires only on a real change.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_body->setVisible(expanded);
    refreshToggle();
    Q_EMIT expandedChanged(expanded);
}

void DisclosureSection::refreshToggle() {
    m_toggle->setArrowType(m_expanded ? Qt::DownArrow : Qt::RightArrow);
}

} // namespace Brindlewick
