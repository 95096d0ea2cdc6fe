/*
 * A board column widget with a header (symbol, title, subtitle) above either an "empty" label or a
 * scroll area holding a CardStack of session cards; setCards switches between the two. The column
 * accepts text drops of session ids and fades in a tinted highlight while a drag hovers. On drop
 * it moves the sessions through BoardDrop and emits cardsDropped with the ids that changed column
 * and the shared timestamp. Language changes re-run retranslate, and palette, font and style
 * changes re-run applyStyle.
 */
#include "views/board/boardcolumn.h"

#include "base/localization.h"
#include "models/entity.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/modelcontext.h"
#include "services/board/boarddrop.h"
#include "views/board/cardstack.h"
#include "views/board/columnstyle.h"
#include "views/board/sessioncardstyle.h"
#include "views/board/sessioncardview.h"
#include "views/common/symbols.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {
constexpr int columnPadding = 12;
constexpr int headerSpacing = 8;
constexpr qreal highlightRadius = 8;
// Pixels left between the cards and the vertical scroll bar while the bar is shown.
constexpr int scrollBarGap = 4;

// A scroll area whose viewport leaves a gap before the scroll bar (the margins are protected).
class CardScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    void setRightGap(int gap) {
        // Margins are set only when the gap differs, so a range signal that changes nothing causes
        // no relayout.
        if (viewportMargins().right() != gap)
            setViewportMargins(0, 0, gap, 0);
    }
};
} // namespace

BoardColumn::BoardColumn(SessionColumn column, ModelContext &context, QWidget *parent)
    : QWidget(parent)
    , m_column(column)
    , m_context(context) {
    // Without this, Qt delivers none of the drag and drop events handled below.
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(columnPadding, columnPadding, columnPadding, 0);
    layout->setSpacing(headerSpacing);

    auto *header = new QVBoxLayout;
    header->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(5);
    titleRow->addStretch();
    m_symbol = new QLabel(this);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    titleRow->addWidget(m_symbol);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    header->addLayout(titleRow);
    m_subtitle = new QLabel(this);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    header->addWidget(m_subtitle);
    layout->addLayout(header);

    m_empty = new QLabel(this);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_empty->setContentsMargins(0, 16, 0, 0);
    // The empty label and the scroll area both take stretch 1, but only one is visible at a time,
    // so whichever shows fills the column below the header.
    layout->addWidget(m_empty, 1);

    auto *scroll = new CardScrollArea(this);
    m_scroll = scroll;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The cards are the Tab stops; the area scrolls to the focused one by itself.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_stack = new CardStack;
    m_stack->setAutoFillBackground(false);
    m_scroll->setWidget(m_stack);
    layout->addWidget(m_scroll, 1);
    // The column starts in its empty state, with the label shown and the scroll area hidden, until
    // setCards is given cards.
    m_scroll->hide();
    // The stack has no layout, so it tells the scroll area itself when its height changed.
    connect(m_stack, &CardStack::contentHeightChanged, this, [this] {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_scroll, &request);
    });

    // Keep the cards clear of the scroll bar while it shows.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [scroll](int, int max) { scroll->setRightGap(max > 0 ? scrollBarGap : 0); });

    // The highlight fades over 120 ms; each animation step stores its 0 to 1 value in m_highlight
    // and repaints.
    m_highlightAnimation.setDuration(120);
    m_highlightAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_highlightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_highlight = v.toReal();
        update();
    });

    retranslate();
    applyStyle();
}

void BoardColumn::setCards(const QVector<SessionCardView *> &cards) {
    m_stack->setCards(cards);
    const bool empty = cards.isEmpty();
    // Visibility is toggled only when it disagrees with the new state; going from 0 cards to 3
    // hides the label and shows the scroll area.
    if (m_empty->isHidden() != !empty) {
        m_empty->setVisible(empty);
        m_scroll->setVisible(!empty);
    }
}

const QVector<SessionCardView *> &BoardColumn::cards() const {
    return m_stack->cards();
}

bool BoardColumn::showsEmptyText() const {
    return !m_empty->isHidden();
}

void BoardColumn::retranslate() {
    // All three texts come from lookups, so calling this again after a language change refreshes
    // each of them.
    m_title->setText(ColumnStyle::label(m_column));
    m_subtitle->setText(ColumnStyle::subtitle(m_column));
    m_empty->setText(L("カードなし"));
}

void BoardColumn::applyStyle() {
    const QPalette &pal = palette();
    const QColor tint = ColumnStyle::color(m_column, pal);
    const QFont headline = SessionCardStyle::font(SessionCardStyle::TextStyle::headline, font());
    m_title->setFont(headline);
    QPalette titlePalette = m_title->palette();
    // The heading is not large text: its colour deepens (or lightens) as far as AA needs.
    titlePalette.setColor(QPalette::WindowText, ColumnStyle::textColor(m_column, pal));
    m_title->setPalette(titlePalette);

    // The symbol is sized to the headline's line height, so it follows the font, and its pixmap is
    // rendered at the device pixel ratio.
    const int symbolSize = QFontMetrics(headline).height();
    m_symbol->setFixedSize(symbolSize, symbolSize);
    m_symbol->setPixmap(symbolPixmap(ColumnStyle::symbol(m_column), symbolSize, tint, devicePixelRatioF()));

    m_subtitle->setFont(SessionCardStyle::font(SessionCardStyle::TextStyle::caption, font()));
    QPalette subtitlePalette = m_subtitle->palette();
    subtitlePalette.setColor(QPalette::WindowText, SessionCardStyle::secondary(pal));
    m_subtitle->setPalette(subtitlePalette);

    m_empty->setFont(SessionCardStyle::font(SessionCardStyle::TextStyle::callout, font()));
    QPalette emptyPalette = m_empty->palette();
    emptyPalette.setColor(QPalette::WindowText, SessionCardStyle::tertiary(pal));
    m_empty->setPalette(emptyPalette);
    update();
}

void BoardColumn::changeEvent(QEvent *event) {
    switch (event->type()) {
    // A language change touches only texts; palette, font and style changes rebuild the fonts,
    // colours and symbol pixmap, which all derive from palette() and font().
    case QEvent::LanguageChange:
        retranslate();
        break;
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        applyStyle();
        break;
    default:
        break;
    }
    // The base handler still runs after the column's own handling.
    QWidget::changeEvent(event);
}

void BoardColumn::paintEvent(QPaintEvent *) {
    // Nothing is painted while the highlight is fully off.
    if (m_highlight <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Both layers scale with the animation: at m_highlight 0.5 the fill is 6% opaque and the
    // border 50%.
    p.setBrush(SessionCardStyle::withOpacity(ColumnStyle::color(m_column, palette()), 0.12 * m_highlight));
    // The fill is inset 2 px, and the border path one more, so its 2 px pen, centred on the path,
    // covers 2 to 4 px from the edge.
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.drawRoundedRect(area, highlightRadius, highlightRadius);
    // The border lies inside the column's edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SessionCardStyle::withOpacity(SessionCardStyle::accent(palette()), m_highlight), 2));
    p.drawRoundedRect(area.adjusted(1, 1, -1, -1), highlightRadius, highlightRadius);
}

void BoardColumn::setTargeted(bool targeted) {
    // Repeated calls with the same value return early, so a second enter does not restart the
    // fade.
    if (m_targeted == targeted)
        return;
    m_targeted = targeted;
    m_highlightAnimation.stop();
    // Starting from the current value, not from 0 or 1, lets a fade reverse smoothly when the drag
    // leaves mid-animation.
    m_highlightAnimation.setStartValue(m_highlight);
    m_highlightAnimation.setEndValue(targeted ? 1.0 : 0.0);
    m_highlightAnimation.start();
}

void BoardColumn::dragEnterEvent(QDragEnterEvent *event) {
    // Only text payloads are accepted; anything else is refused and the highlight stays off.
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setTargeted(true);
}

void BoardColumn::dragMoveEvent(QDragMoveEvent *event) {
    // Each move repeats the enter test on the payload.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void BoardColumn::dragLeaveEvent(QDragLeaveEvent *event) {
    // Leaving the column fades the highlight out.
    setTargeted(false);
    QWidget::dragLeaveEvent(event);
}

void BoardColumn::dropEvent(QDropEvent *event) {
    // The highlight is cleared first, so it ends on every drop, accepted or not.
    setTargeted(false);
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Several dragged items arrive as one text, one id per line.
    const QStringList payloads = event->mimeData()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList cleaned;
    cleaned.reserve(payloads.size());
    for (const QString &p : payloads)
        cleaned << (p.endsWith(QLatin1Char('\r')) ? p.chopped(1) : p);
    // The same timestamp goes to BoardDrop::move and to the signal, so listeners see the time the
    // move used.
    const QDateTime at = storeNow();
    QVector<QUuid> moved;
    // The moved ids are gathered before BoardDrop::move runs, because afterwards those sessions
    // are already in this column and the column test would exclude them.
    for (const QString &payload : std::as_const(cleaned)) {
        // The sessions a drop will move: valid, existing, in another column (what BoardDrop counts).
        if (const auto id = parseUuid(payload)) {
            if (const Session *s = m_context.find<Session>(*id); s && s->column() != m_column)
                moved << *id;
        }
    }
    // The signal fires only when BoardDrop reports at least one moved session; otherwise the drop
    // is ignored.
    if (BoardDrop::move(cleaned, m_column, at, m_context) > 0) {
        event->acceptProposedAction();
        Q_EMIT cardsDropped(moved, at);
    } else {
        event->ignore();
    }
}

} // namespace Brindlewick
