/*
 * Copy buttons and menu entries put a text on the clipboard through one shared CopyConfirmation. A
 * copy the clipboard accepted records the control's id, and the changed signal makes every button
 * of that confirmation refresh. Only the button whose id matches shows the check mark and the
 * "copied" tooltip. A single-shot timer clears the id after confirmationMs unless a different id
 * has been recorded meanwhile.
 */
#include "views/common/copycontrols.h"

#include "base/localization.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace Brindlewick {

void CopyConfirmation::setCopiedID(const std::optional<QString> &id) {
    // An unchanged id emits nothing, so the listening buttons are not redrawn without cause.
    if (id == m_copiedID)
        return;
    m_copiedID = id;
    Q_EMIT changed();
}

bool CopyConfirmation::performCopy(const QString &value, const QString &id) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(value);
    // Reading the text back detects a clipboard that did not take it; then false is returned and
    // no confirmation shows.
    if (clipboard->text() != value)
        return false; // refused: no confirmation
    setCopiedID(id);
    // The lambda holds its own id: if control B copied within the 1200 ms after A, m_copiedID is
    // B's when A's timer fires, and B's confirmation stays.
    QTimer::singleShot(confirmationMs, this, [this, id] {
        if (m_copiedID == id)
            setCopiedID(std::nullopt);
    });
    return true;
}

CopyIconButton::CopyIconButton(const QString &id, const std::optional<QString> &value,
                               const std::optional<QString> &help, const QString &accessibilityLabel,
                               CopyConfirmation &copied, QWidget *parent)
    : QToolButton(parent)
    , m_id(id)
    , m_value(value)
    , m_help(help)
    , m_copied(copied) {
    setAutoRaise(true);
    setFixedSize(22, 22);
    setIconSize(QSize(14, 14));
    setAccessibleName(accessibilityLabel);
    setFocusPolicy(Qt::TabFocus);
    // A click without a value copies nothing.
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_value)
            m_copied.performCopy(*m_value, m_id);
    });
    connect(&m_copied, &CopyConfirmation::changed, this, &CopyIconButton::refresh);
    refresh();
}

void CopyIconButton::setValue(const std::optional<QString> &value) {
    m_value = value;
    refresh();
}

void CopyIconButton::setHelp(const std::optional<QString> &help) {
    m_help = help;
    refresh();
}

bool CopyIconButton::isConfirmed() const {
    return m_copied.copiedID() == m_id;
}

void CopyIconButton::refresh() {
    // With no value the button is hidden and refresh stops, because everything after it reads
    // *m_value.
    setVisible(m_value.has_value());
    if (!m_value)
        return;
    const bool confirmed = isConfirmed();
    const qreal dpr = devicePixelRatioF();
    setIcon(confirmed
                ? QIcon(symbolPixmap(QStringLiteral("checkmark"), 14,
                                     readableAccent(QColor(0x2E, 0xA0, 0x43), palette()), dpr))
                : QIcon(symbolPixmap(QStringLiteral("doc.on.doc"), 14, secondaryTextColor(palette()), dpr)));
    // A help text, when set, replaces the default tooltip that names the value.
    setToolTip(confirmed ? L("コピーしました") : m_help.value_or(L("「%@」をコピー", *m_value)));
    setAccessibleDescription(confirmed ? L("コピーしました") : QString());
}

void CopyIconButton::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange)
        refresh();
    QToolButton::changeEvent(event);
}

CopyMenuItem::CopyMenuItem(const QString &id, const std::optional<QString> &value,
                           const std::optional<QString> &title, CopyConfirmation &copied, QObject *parent)
    : QAction(parent)
    , m_id(id)
    , m_value(value)
    , m_copied(copied) {
    setVisible(value.has_value());
    setIcon(symbolIcon(QStringLiteral("doc.on.doc")));
    // The title is set only when there is a value; without one the entry is hidden anyway.
    if (value)
        setText(title.value_or(L("「%@」をコピー", *value)));
    connect(this, &QAction::triggered, this, [this] {
        if (m_value)
            m_copied.performCopy(*m_value, m_id);
    });
}

} // namespace Brindlewick
