/*
 * Lays out a centred icon, a bold title and a secondary description between two equal stretches.
 * set() fills them in. The icon is drawn from the stored symbol name and redrawn on every palette
 * change, so its colour follows the secondary text colour.
 */
#include "views/files/emptystatepanel.h"

#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace Brindlewick {

EmptyStatePanel::EmptyStatePanel(QWidget *parent)
    : QWidget(parent) {
    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);
    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_icon);
    outer->addSpacing(6);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("emptyStateTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont = m_title->font();
    // A quarter larger than the inherited font: a 10-point font becomes 12.5.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    outer->addWidget(m_title);
    m_description = secondaryLabel(this);
    m_description->setObjectName(QStringLiteral("emptyStateDescription"));
    m_description->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_description);
    outer->addStretch(1);
    outer->setContentsMargins(24, 24, 24, 24);
}

void EmptyStatePanel::set(const QString &symbol, const QString &title, const QString &description) {
    m_symbol = symbol;
    m_title->setText(title);
    m_description->setText(description);
    // An empty description hides its label, so the icon and title stay centred with no blank line
    // below them.
    m_description->setVisible(!description.isEmpty());
    updateIcon();
}

QString EmptyStatePanel::title() const {
    return m_title->text();
}

QString EmptyStatePanel::description() const {
    return m_description->text();
}

void EmptyStatePanel::changeEvent(QEvent *event) {
    // The pixmap is drawn once and does not follow the palette on its own, so a light/dark switch
    // redraws it here.
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
    QWidget::changeEvent(event);
}

void EmptyStatePanel::updateIcon() {
    // Drawn at the widget's device pixel ratio, so the size-40 symbol stays sharp on scaled
    // screens.
    m_icon->setPixmap(symbolPixmap(m_symbol, 40, secondaryTextColor(palette()), devicePixelRatioF()));
}

} // namespace Brindlewick
