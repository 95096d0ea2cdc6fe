/*
 * Builds the board from three BoardColumn widgets, laid out in boardOrder with one-pixel dividers
 * between them, and keeps one SessionCardView per fetched session in m_cards, keyed by session id.
 * Store, terminal and card-status changes all go through scheduleRefresh, which queues one refresh
 * for the next turn of the event loop, or marks the board stale while hidden so that showEvent
 * refreshes it. refresh fetches every session, groups them by column, reuses or creates their
 * cards, and retires any card whose generation stamp was not renewed. Drops on a column and moves
 * made on a card are both recorded in AppModel with the drag cause.
 */
#include "views/board/boardview.h"

#include "base/localization.h"
#include "models/session.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/board/boardorder.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/board/boardcolumn.h"
#include "views/board/cardstack.h"
#include "views/board/relativeactivityclock.h"
#include "views/board/sessioncardstyle.h"
#include "views/board/sessioncardview.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>

namespace Brindlewick {

namespace {

// A one-pixel rule between two columns, in a faint shade of the text colour.
QFrame *makeDivider(QWidget *parent) {
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setFixedWidth(1);
    return line;
}

// Sets WindowText, the role the plain line is painted with; the colour depends on the palette, so
// changeEvent must call this again after a palette change.
void styleDivider(QFrame *line, const QPalette &palette) {
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText, SessionCardStyle::divider(palette));
    line->setPalette(p);
}

} // namespace

BoardView::BoardView(ModelContext &context, AppModel &appModel, SessionProcessManager &processes,
                     SessionLifecycle &lifecycle, RelativeActivityClock &clock, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_appModel(appModel)
    , m_processes(processes)
    , m_lifecycle(lifecycle) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bool first = true;
    for (SessionColumn c : BoardColumn::boardOrder) {
        // A divider goes before every column but the first, so three columns get two dividers.
        if (!first) {
            QFrame *divider = makeDivider(this);
            styleDivider(divider, palette());
            layout->addWidget(divider);
        }
        first = false;
        auto *column = new BoardColumn(c, context, this);
        // Each dropped id gets its own recordMove call, so a drop of three sessions records three
        // moves with the same time.
        connect(column, &BoardColumn::cardsDropped, this,
                [this](const QVector<QUuid> &ids, const QDateTime &at) {
                    for (const QUuid &id : ids)
                        m_appModel.recordMove(id, AppModel::dragCause(), at);
                });
        // m_columns is indexed by the enum value, not by position on the board, so column() and
        // refresh look a column up directly.
        m_columns[size_t(c)] = column;
        layout->addWidget(column, 1);
    }
    setWindowTitle(L("ボード"));

    connect(&m_context, &ModelContext::changed, this, &BoardView::storeChanged);
    connect(&m_processes, &SessionProcessManager::terminalsChanged, this, &BoardView::scheduleRefresh);
    connect(&m_appModel, &AppModel::cardStatusChanged, this, &BoardView::scheduleRefresh);
    // Every badge redraws at the same moment; the texts are computed while painting.
    connect(&clock, &RelativeActivityClock::tick, this, [this] {
        // Only cards that have a last activity time show a badge, so the others are not asked to
        // repaint.
        for (const Entry &e : std::as_const(m_cards)) {
            if (e.card->content().lastActivityAt)
                e.card->update();
        }
    });
    refresh();
}

BoardView::~BoardView() = default;

BoardColumn *BoardView::column(SessionColumn c) const {
    return m_columns[size_t(c)];
}

SessionCardView *BoardView::card(const QUuid &sessionID) const {
    return m_cards.value(sessionID).card;
}

void BoardView::storeChanged(const ChangeSet &what) {
    // A save writes what the edits already announced, and notes or tasks never show on a card.
    if (what.cause == ChangeSet::Cause::Save)
        return;
    if (what.touches(EntityKind::Session) || what.touches(EntityKind::Project))
        scheduleRefresh();
}

void BoardView::scheduleRefresh() {
    // Every request after the first returns here until the queued call runs, so a burst of changes
    // queues exactly one call.
    if (m_pending)
        return;
    m_pending = true;
    // Many edits in one turn (a hook event writes several attributes) become one update.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // refreshNow may already have run refresh, which clears m_pending; the queued call
            // then has nothing left to do.
            if (!m_pending)
                return;
            // Nothing is built while hidden: the stale flag hands the work to showEvent, and
            // clearing m_pending lets a later change queue again.
            if (!isVisible()) {
                m_pending = false;
                m_staleWhileHidden = true;
                return;
            }
            refresh();
        },
        Qt::QueuedConnection);
}

void BoardView::refreshNow() {
    refresh();
}

void BoardView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only a refresh skipped while hidden is redone; a board that was current when it was hidden
    // is shown as it is.
    if (m_staleWhileHidden)
        refresh();
}

void BoardView::refresh() {
    // Clearing both flags first means any refresh, whether queued or called directly, satisfies
    // all pending work. The new generation marks which entries this pass touches.
    m_pending = false;
    m_staleWhileHidden = false;
    ++m_generation;

    FetchDescriptor<Session> all;
    // Sorted by sortOrder, ties by creation time: sessions with orders 2, 1, 1 come out as the two
    // 1s, the earlier created first, then the 2.
    all.sortBefore = [](const Session *a, const Session *b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->createdAt() < b->createdAt();
    };
    std::vector<Session *> sessions = m_context.fetch(all);
    std::array<std::vector<Session *>, 3> groups;
    // Each group reserves room for every session, since one column may hold all of them; pushing
    // in fetch order keeps the sort within each column.
    for (auto &g : groups)
        g.reserve(sessions.size());
    for (Session *s : sessions)
        groups[size_t(s->column())].push_back(s);
    // Only the attention column is reordered by BoardOrder; idle and working keep the sort above.
    groups[size_t(SessionColumn::attention)] =
        BoardOrder::attentionNewestFirst(std::move(groups[size_t(SessionColumn::attention)]));

    for (SessionColumn c : BoardColumn::boardOrder) {
        BoardColumn *target = m_columns[size_t(c)];
        QVector<SessionCardView *> cards;
        cards.reserve(int(groups[size_t(c)].size()));
        for (Session *s : groups[size_t(c)]) {
            SessionCardView::Content content =
                SessionCardView::Content::of(*s, m_processes.hasTerminal(s->id()));
            if (const std::optional<CardMove> move = m_appModel.lastMove(s->id())) {
                content.moveCause = move->cause;
                content.movedAt = move->at;
            }
            content.hooksMissing = m_appModel.hooksMissing(s->id());
            // Compared against a single id, so at most one card on the board is marked as the
            // queue's current one.
            content.queueMarked = m_appModel.attentionQueueCurrent() == s->id();
            // operator[] inserts an empty Entry for an unseen id, so a null card means the session
            // is new to the board; its widget is created in its current column's stack.
            Entry &entry = m_cards[s->id()];
            if (!entry.card) {
                entry.card = new SessionCardView(m_context, m_lifecycle, content, target->stack());
                connect(entry.card, &SessionCardView::openRequested, this, &BoardView::openSessionRequested);
                connect(entry.card, &SessionCardView::hooksPageRequested, this,
                        &BoardView::hooksPageRequested);
                connect(entry.card, &SessionCardView::movedByHand, this,
                        [this](const QUuid &id, const QDateTime &at) {
                            m_appModel.recordMove(id, AppModel::dragCause(), at);
                        });
            } else {
                // An existing card keeps its widget and gets only new content; it is still passed
                // to this column's setCards even if it lives in another column.
                entry.card->setContent(content);
            }
            entry.generation = m_generation;
            cards << entry.card;
        }
        target->setCards(cards);
    }
    // Entries left unstamped belong to sessions this fetch no longer returned. erase returns the
    // next iterator, so the loop advances only when nothing was erased.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (it->generation != m_generation) {
            it->card->retire();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
}

void BoardView::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(L("ボード"));
    } else if (event->type() == QEvent::PaletteChange) {
        // Among the direct children only the dividers are QFrames; each BoardColumn is a plain
        // QWidget and the cards live inside the columns' stacks.
        for (QFrame *divider : findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly))
            styleDivider(divider, palette());
    }
    QWidget::changeEvent(event);
}

} // namespace Brindlewick
