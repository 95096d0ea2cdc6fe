/*
 * Shows one closed memo as a rounded panel holding an open button, a caption-sized time label and
 * a copy button. setMemo stores the title and update time, gives the body to the copy button, and
 * then has refreshTime and retranslate rebuild the time text and accessible names from those
 * stored fields. Both the open button and a left click anywhere else on the row emit
 * openRequested; MemoRow does not open anything itself.
 */
#include "views/dashboard/memorow.h"

#include "base/localization.h"
#include "models/uuidtext.h"
#include "views/board/relativeactivitybadge.h"
#include "views/common/copycontrols.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace Brindlewick {

namespace {

// The row's open button: the symbol and the title cut to one line, aligned to the leading edge.
// Drawn by hand because a push button centres its label and a style sheet per row is costly.
class OpenButton final : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    // Width is the title's full advance plus 24 px for the icon and gap, and height is the larger
    // of the font height and the 16 px icon plus 6. For example, a 100 px title with a 14 px font
    // gives 124 × 22.
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(text()) + 24, std::max(fm.height(), 16) + 6};
    }
    // The minimum width of 24 lets the layout shrink the button almost to its icon; paintEvent
    // elides the title to whatever width remains.
    QSize minimumSizeHint() const override { return {24, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        QColor secondary = palette().color(QPalette::WindowText);
        secondary.setAlphaF(0.65);
        const int iconSize = 16;
        // The icon sits at the left edge and is centred vertically. For example, a height of 22
        // gives a top of (22 − 16) / 2 = 3.
        const QRect iconRect(0, (height() - iconSize) / 2, iconSize, iconSize);
        painter.drawPixmap(
            iconRect, symbolPixmap(QStringLiteral("note.text"), iconSize, secondary, devicePixelRatioF()));
        // Text starts 26 px in: the 16 px icon plus a 10 px gap.
        const QRect textRect = rect().adjusted(iconSize + 10, 0, 0, 0);
        QString oneLine = text();
        // Newlines become spaces so that a multi-line title is elided as one line instead of being
        // cut at its first break.
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(oneLine, Qt::ElideRight, textRect.width()));
        // Painting is fully manual, so the keyboard focus frame has to be asked of the style
        // explicitly.
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
};

} // namespace

MemoRow::MemoRow(const QUuid &noteID, CopyConfirmation &copied, QWidget *parent)
    : RoundedPanel(0.06, 6, parent)
    , m_noteID(noteID) {
    setObjectName(QStringLiteral("memoRow"));
    setCursor(Qt::PointingHandCursor);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(8, 4, 8, 4);
    h->setSpacing(6);
    m_open = new OpenButton(this);
    m_open->setObjectName(QStringLiteral("memoOpen"));
    m_open->setFocusPolicy(Qt::StrongFocus);
    // An Ignored horizontal policy with stretch 1 means a long title never widens the row. The
    // button takes the leftover width and the title is elided to fit.
    m_open->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("memoUpdated"));
    QFont caption = m_time->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_time->setFont(caption);
    makeSecondary(m_time);
    m_copy = new CopyIconButton(QStringLiteral("memo:") + uuidText(noteID), std::nullopt, std::nullopt,
                                QString(), copied, this);
    m_copy->setObjectName(QStringLiteral("memoCopy"));
    h->addWidget(m_open, 1);
    h->addWidget(m_time);
    h->addWidget(m_copy);
    connect(m_open, &QAbstractButton::clicked, this, &MemoRow::openRequested);
}

void MemoRow::setMemo(const QString &displayTitle, const QString &body, const QDateTime &updatedAt) {
    m_displayTitle = displayTitle;
    m_updatedAt = updatedAt;
    // An empty body is passed as no value rather than as an empty string.
    m_copy->setValue(body.isEmpty() ? std::nullopt : std::optional<QString>(body));
    m_open->setText(displayTitle);
    m_open->setToolTip(displayTitle);
    // Both calls read m_displayTitle and m_updatedAt, so those fields must be stored before these
    // calls.
    refreshTime();
    retranslate();
}

void MemoRow::refreshTime() {
    m_time->setText(RelativeActivityBadge(m_updatedAt).text());
}

void MemoRow::retranslate() {
    m_open->setAccessibleName(L("メモ「%@」を編集", m_displayTitle));
    m_copy->setHelp(L("本文をコピー"));
    m_copy->setAccessibleName(L("メモ「%@」の本文をコピー", m_displayTitle));
}

void MemoRow::mouseReleaseEvent(QMouseEvent *event) {
    // The whole row opens the memo, not only the title's button.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        Q_EMIT openRequested();
    // The base class still receives every release, whether or not it opened the memo.
    RoundedPanel::mouseReleaseEvent(event);
}

} // namespace Brindlewick
