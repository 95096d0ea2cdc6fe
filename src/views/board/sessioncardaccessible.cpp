/*
 * Gives each SessionCardView an accessible interface through a factory registered with Qt's
 * accessibility once. Texts come from the card, and the actions (press, one per move target, and
 * the hooks button while it is shown) are matched by their titles and carried out on the card.
 */
#include "views/board/sessioncardaccessible.h"

#include "views/board/sessioncardview.h"

namespace Brindlewick {

// Qt consults this for objects needing an interface; only widgets whose class name matches the
// card's namespaced name get one, and others receive null so the remaining factories and defaults
// apply.
static QAccessibleInterface *cardFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("Brindlewick::SessionCardView") && object && object->isWidgetType())
        return new SessionCardAccessible(static_cast<SessionCardView *>(object));
    return nullptr;
}

SessionCardAccessible::SessionCardAccessible(SessionCardView *card)
    : QAccessibleWidget(card, QAccessible::Button) {}

void SessionCardAccessible::install() {
    // A function-level static, so repeated calls never register the factory twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&cardFactory);
}

SessionCardView *SessionCardAccessible::card() const {
    return static_cast<SessionCardView *>(widget());
}

QString SessionCardAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return card()->accessibleLabelText();
    case QAccessible::Description:
        return card()->accessibleDescriptionText();
    case QAccessible::Value:
        return card()->accessibleValueText();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList SessionCardAccessible::actionNames() const {
    // Press always comes first; move actions follow in moveTargets order, and the hooks action
    // appears only while its button has a non-empty rect.
    QStringList names{pressAction()};
    for (SessionColumn c : card()->moveTargets())
        names << SessionCardView::moveActionTitle(c);
    if (!card()->hooksButtonRect().isEmpty())
        names << SessionCardView::hooksButtonText();
    return names;
}

QString SessionCardAccessible::localizedActionDescription(const QString &name) const {
    if (name == pressAction())
        return card()->accessibleHintText();
    // Move and hooks actions are described by their own titles.
    return name;
}

void SessionCardAccessible::doAction(const QString &name) {
    if (name == pressAction()) {
        card()->open();
        return;
    }
    for (SessionColumn c : card()->moveTargets()) {
        if (name == SessionCardView::moveActionTitle(c)) {
            card()->moveTo(c);
            return;
        }
    }
    // The rect is checked again, so a stale hooks action name does nothing once the button is
    // gone.
    if (name == SessionCardView::hooksButtonText() && !card()->hooksButtonRect().isEmpty())
        Q_EMIT card()->hooksPageRequested();
}

QStringList SessionCardAccessible::keyBindingsForAction(const QString &) const {
    // No action has a keyboard shortcut.
    return {};
}

} // namespace Brindlewick
