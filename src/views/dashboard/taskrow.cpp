/*
 * Builds one row of the task list and keeps it in step with what the task section passes to
 * setTask. The row reports the user's clicks through doneToggled, moveRequested and
 * deleteRequested and never changes the store itself. setTask is the only call that changes what
 * the row shows.
 */
#include "views/dashboard/taskrow.h"

#include "base/localization.h"
#include "base/textsanitizing.h"
#include "models/uuidtext.h"
#include "views/common/copycontrols.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace Brindlewick {

namespace {

// A borderless button showing the symbol in the text colour (or `color`), light and dark alike.
QToolButton *iconButton(const QString &symbol, const QString &name, QWidget *parent, QColor color = {}) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    // A default-constructed QColor is invalid, which selects the palette-following icon.
    if (!color.isValid()) {
        // The symbol follows the palette as it is painted, disabled moves included.
        b->setIcon(symbolIcon(symbol));
        return b;
    }
    // A fixed colour gets a pixmap at the widget's pixel ratio, plus a copy at alpha 0.22 used in
    // the Disabled state.
    QIcon icon(symbolPixmap(symbol, 16, color, parent->devicePixelRatioF()));
    // A disabled move reads as such on light and dark palettes alike.
    QColor faint = color;
    faint.setAlphaF(0.22);
    icon.addPixmap(symbolPixmap(symbol, 16, faint, parent->devicePixelRatioF()), QIcon::Disabled);
    b->setIcon(icon);
    return b;
}

} // namespace

TaskRow::TaskRow(const QUuid &taskID, CopyConfirmation &copied, QWidget *parent)
    : RoundedPanel(0.06, 6, parent)
    , m_taskID(taskID) {
    setObjectName(QStringLiteral("taskRow"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(8, 4, 8, 4);
    h->setSpacing(8);
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("taskDone"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("taskTitle"));
    // Plain text, so a title containing markup is shown as typed.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_copy = new CopyIconButton(QStringLiteral("task:") + uuidText(taskID), std::nullopt, std::nullopt,
                                QString(), copied, this);
    m_copy->setObjectName(QStringLiteral("taskCopy"));
    m_up = iconButton(QStringLiteral("chevron.up"), QStringLiteral("taskUp"), this);
    m_down = iconButton(QStringLiteral("chevron.down"), QStringLiteral("taskDown"), this);
    m_delete =
        iconButton(QStringLiteral("trash"), QStringLiteral("taskDelete"), this, QColor(0xE5, 0x48, 0x4D));
    h->addWidget(m_check);
    h->addWidget(m_title, 1);
    h->addWidget(m_copy);
    h->addWidget(m_up);
    h->addWidget(m_down);
    h->addWidget(m_delete);
    // Only user clicks reach this signal, because setTask blocks the box's signals while it sets
    // the state.
    connect(m_check, &QCheckBox::toggled, this, &TaskRow::doneToggled);
    connect(m_up, &QToolButton::clicked, this, [this] { Q_EMIT moveRequested(TaskReorder::Direction::up); });
    connect(m_down, &QToolButton::clicked, this,
            [this] { Q_EMIT moveRequested(TaskReorder::Direction::down); });
    connect(m_delete, &QToolButton::clicked, this, &TaskRow::deleteRequested);
}

void TaskRow::setTask(const QString &title, bool isDone, qint64 index, qint64 count) {
    // An empty label means the row has never been filled, so the first call always draws the
    // title.
    const bool changed = title != m_titleText || isDone != m_isDone || m_title->text().isEmpty();
    m_titleText = title;
    m_isDone = isDone;
    {
        // Without the blocker, setChecked would emit doneToggled and send the section's own state
        // back as if the user had toggled it.
        const QSignalBlocker blocker(m_check);
        m_check->setChecked(isDone);
    }
    // Up is enabled for index 1 to count-1 and down for 0 to count-2. Example: index 0 of 3
    // disables up and enables down; index 2 of 3 does the reverse. A single task has both
    // disabled.
    m_up->setEnabled(index > 0 && index < count);
    m_down->setEnabled(index >= 0 && index < count - 1);
    // A move changes only the buttons; the title, font and texts are redone only when the title or
    // done state changed.
    if (!changed)
        return;
    // At most two lines: a longer title is cut at the end of the second.
    const QFontMetrics fm(m_title->font());
    // The height is capped at two line spacings, and word wrap fills those lines.
    m_title->setMaximumHeight(fm.lineSpacing() * 2 + 1);
    m_title->setText(title);
    QFont f = m_title->font();
    f.setStrikeOut(isDone);
    m_title->setFont(f);
    // Done tasks are struck out and drawn in the secondary colour; open ones keep the window text
    // colour as the palette changes.
    if (isDone)
        makeSecondary(m_title);
    else
        keepTextColor(m_title, QPalette::WindowText,
                      [](const QPalette &p) { return p.color(QPalette::WindowText); });
    // The copy button gets a single-line form of the title, or no value when that form is empty.
    const QString single = SlashInsertion::sanitizedSingleLine(title);
    m_copy->setValue(single.isEmpty() ? std::nullopt : std::optional<QString>(single));
    refreshTexts();
}

void TaskRow::retranslate() {
    refreshTexts();
}

// Reads m_titleText and m_isDone, so setTask calls it only after updating both.
void TaskRow::refreshTexts() {
    m_check->setAccessibleName(m_isDone ? L("完了を取り消す") : L("完了にする"));
    m_check->setToolTip(m_check->accessibleName());
    m_copy->setHelp(L("タイトルをコピー"));
    m_copy->setAccessibleName(L("「%@」をコピー", m_titleText));
    m_up->setToolTip(L("上へ移動"));
    m_up->setAccessibleName(L("「%@」を上へ", m_titleText));
    m_down->setToolTip(L("下へ移動"));
    m_down->setAccessibleName(L("「%@」を下へ", m_titleText));
    m_delete->setToolTip(L("このタスクを削除"));
    m_delete->setAccessibleName(L("「%@」を削除", m_titleText));
}

} // namespace Brindlewick
