// The board on the offscreen platform: grouping and order, cards updated in place, the stopped
// badge, drops, accessibility actions, the context menu, the project capsule and retranslation.
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/sessions/sessionprocessmanager.h"
#include "support/viewservices.h"
#include "views/board/boardcolumn.h"
#include "views/board/boardview.h"
#include "views/board/cardstack.h"
#include "views/board/columnstyle.h"
#include "views/board/relativeactivitybadge.h"
#include "views/board/relativeactivityclock.h"
#include "views/board/sessioncardstyle.h"
#include "views/board/sessioncardview.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace Brindlewick;

namespace {

// A fixed UTC instant plus `secs`, so tests order activity and creation by small offsets: at(30)
// is 20 seconds after at(10).
QDateTime at(qint64 secs) {
    return QDateTime::fromSecsSinceEpoch(1700000000 + secs, Qt::UTC);
}

// The expected texts are the untranslated Japanese source strings, so literals go through UTF-8.
QString s(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// The titles in the order the column shows its cards.
QStringList titles(const BoardColumn *column) {
    QStringList out;
    for (const SessionCardView *card : column->cards())
        out << card->content().title;
    return out;
}

// Counts paint events of the widgets it watches.
class PaintCounter final : public QObject {
public:
    QHash<QObject *, int> paints;
    // Counts each watched object's paint events, and returns false so the paint still reaches the
    // widget.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++paints[o];
        return false;
    }
};

} // namespace

// init gives each test a fresh on-disk store in m_dir, fresh services and a fresh app model; the
// board is built only by showBoard, after the test has added its records.
class TestBoardView : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<BrindlewickTest::ViewServices> m_services;
    std::unique_ptr<BoardView> m_board;
    std::unique_ptr<AppModel> m_appModel = std::make_unique<AppModel>(nullptr);
    // A plain object registered as a session's terminal, so the process manager reports the
    // session as running without a real terminal.
    QObject m_terminal;

    ModelContext &context() { return m_container->mainContext(); }

    // Does not save. showBoard saves everything added before it, while later edits reach a shown
    // board even unsaved, as the new session in updatesInPlace and hiddenBoardCatchesUpWhenShown
    // show.
    Session *add(const QString &title, const QString &columnRaw, qint64 sortOrder = 0, qint64 created = 0,
                 std::optional<qint64> activity = std::nullopt, Project *project = nullptr) {
        auto *session = context().insert(
            std::make_unique<Session>(title, QStringLiteral("/w"), false, false, false, sortOrder, project));
        session->setColumnRaw(columnRaw);
        session->setCreatedAt(at(created));
        if (activity)
            session->setLastActivityAt(at(*activity));
        return session;
    }
    // Each project's folder is "/p/" plus its name.
    Project *addProject(const QString &name, const std::optional<QString> &color) {
        return context().insert(std::make_unique<Project>(QStringLiteral("/p/") + name, name, color, 0));
    }
    // Saves first so the board finds the stored records; a failed save or exposure only warns, and
    // the test then fails on its own checks.
    BoardView &showBoard() {
        if (!context().save().ok())
            qWarning("save failed");
        m_board = std::make_unique<BoardView>(context(), *m_appModel, m_services->processes,
                                              m_services->lifecycle, m_services->clock);
        m_board->resize(960, 640);
        m_board->show();
        if (!QTest::qWaitForWindowExposed(m_board.get()))
            qWarning("board not exposed");
        return *m_board;
    }
    // Lets the coalesced update and the layout it asks for run.
    void settle() {
        // Retries until QTRY_VERIFY's default timeout runs out and fails the test if the refresh
        // is still pending then.
        QTRY_VERIFY(!m_board->hasPendingRefresh());
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        // The store is a file in m_dir, so contextMenuClosesSession can reopen the same file and
        // check it.
        auto c = ContainerFactory::make(false, m_dir.filePath(QStringLiteral("Library.sqlite")));
        QVERIFY(c.ok());
        m_container = std::move(*c);
        m_services = std::make_unique<BrindlewickTest::ViewServices>(context());
        m_appModel = std::make_unique<AppModel>(nullptr);
    }
    // The board goes first because it refers to the services and the context, and the services go
    // before the container whose context they hold; removing the file makes the next init start
    // empty.
    void cleanup() {
        m_board.reset();
        m_services.reset();
        m_container.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("Library.sqlite")));
    }

    void grouping() {
        // Attention: newest activity first (creation when there is none). Idle and working: sortOrder,
        // then creation. Unreadable column text counts as working.
        add(QStringLiteral("a-old"), QStringLiteral("attention"), 0, 0, 10);
        add(QStringLiteral("a-new"), QStringLiteral("attention"), 9, 0, 30);
        add(QStringLiteral("a-created-late"), QStringLiteral("attention"), 5, 20);
        add(QStringLiteral("w-2"), QStringLiteral("working"), 2, 0);
        add(QStringLiteral("w-1-late"), QStringLiteral("working"), 1, 50);
        add(QStringLiteral("w-1-early"), QStringLiteral("working"), 1, 40);
        add(QStringLiteral("w-odd"), QStringLiteral("Done"), 3, 0);
        BoardView &board = showBoard();

        // a-new (activity 30) comes before a-created-late (no activity, so its creation 20
        // counts), which comes before a-old (activity 10); the sortOrder 9 of a-new plays no part.
        QCOMPARE(titles(board.column(SessionColumn::attention)),
                 (QStringList{QStringLiteral("a-new"), QStringLiteral("a-created-late"),
                              QStringLiteral("a-old")}));
        // w-1-early (sortOrder 1, created 40) comes before w-1-late (1, 50), then w-2 (2), then
        // w-odd (3), whose column text "Done" is unreadable and lands it here.
        QCOMPARE(titles(board.column(SessionColumn::working)),
                 (QStringList{QStringLiteral("w-1-early"), QStringLiteral("w-1-late"), QStringLiteral("w-2"),
                              QStringLiteral("w-odd")}));
        QVERIFY(titles(board.column(SessionColumn::idle)).isEmpty());
        QVERIFY(board.column(SessionColumn::idle)->showsEmptyText());
        QVERIFY(!board.column(SessionColumn::working)->showsEmptyText());
        QVERIFY(board.findChildren<QLabel *>().size() >= 3);
        bool emptyTextShown = false;
        // The empty idle column shows its placeholder, the source text of "No cards" as
        // retranslates shows.
        for (QLabel *label : board.column(SessionColumn::idle)->findChildren<QLabel *>())
            emptyTextShown |= label->isVisible() && label->text() == s("カードなし");
        QVERIFY(emptyTextShown);

        // The columns sit side by side in board order, and cards are stacked without overlap.
        QVERIFY(board.column(SessionColumn::attention)->x() < board.column(SessionColumn::idle)->x());
        QVERIFY(board.column(SessionColumn::idle)->x() < board.column(SessionColumn::working)->x());
        const auto cards = board.column(SessionColumn::working)->cards();
        for (int i = 1; i < cards.size(); ++i)
            QCOMPARE(cards[i]->y(), cards[i - 1]->geometry().bottom() + 1 + CardStack::spacing);
    }

    void updatesInPlace() {
        Session *a = add(QStringLiteral("first"), QStringLiteral("working"), 0);
        Session *b = add(QStringLiteral("second"), QStringLiteral("working"), 1);
        Session *c = add(QStringLiteral("elsewhere"), QStringLiteral("idle"), 2);
        Session *older = add(QStringLiteral("older attention"), QStringLiteral("attention"), 3, 0, 5);
        BoardView &board = showBoard();
        SessionCardView *cardA = board.card(a->id());
        SessionCardView *cardB = board.card(b->id());
        SessionCardView *cardC = board.card(c->id());
        QVERIFY(cardA && cardB && cardC);
        QCoreApplication::processEvents();

        // Installed after the first processEvents, so the paints of the initial layout are not
        // counted.
        PaintCounter counter;
        for (SessionCardView *card : {cardA, cardB, cardC})
            card->installEventFilter(&counter);
        a->setTitle(QStringLiteral("renamed"));
        // A prompt adds a line to the card, so it grows and the cards below it must move.
        a->setLastPrompt(QStringLiteral("a prompt that adds a line"));
        QVERIFY(context().save().ok());
        settle();
        QTRY_VERIFY(counter.paints.value(cardA) > 0);
        QCOMPARE(board.card(a->id()), cardA);
        QCOMPARE(cardA->content().title, QStringLiteral("renamed"));
        QVERIFY(cardA->height() > cardB->y() - cardA->y() - CardStack::spacing - 40); // grew, still placed
        // cardB was moved down to sit right below the taller cardA.
        QCOMPARE(cardB->y(), cardA->geometry().bottom() + 1 + CardStack::spacing);
        // The idle card in the other column is neither repainted nor rebuilt.
        QCOMPARE(counter.paints.value(cardC), 0); // untouched column, untouched card

        // A column change moves the same widget to its place in the other column.
        a->setColumnRaw(QStringLiteral("attention"));
        // Activity 100 is newer than the 5 of "older attention", so the moved card heads the
        // attention column.
        a->setLastActivityAt(at(100));
        settle();
        QCOMPARE(board.card(a->id()), cardA);
        QCOMPARE(titles(board.column(SessionColumn::attention)),
                 (QStringList{QStringLiteral("renamed"), older->title()}));
        QCOMPARE(titles(board.column(SessionColumn::working)), QStringList{QStringLiteral("second")});
        QCOMPARE(cardA->parentWidget(), board.column(SessionColumn::attention)->stack());
        // With cardA gone, "second" slides up to the top of its stack.
        QCOMPARE(cardB->y(), CardStack::topPadding);
        QVERIFY(cardA->isVisible());

        // A deleted session's card goes; the others stay the same objects.
        context().remove(b);
        QVERIFY(context().save().ok());
        settle();
        QVERIFY(!board.card(b->id()));
        QVERIFY(board.column(SessionColumn::working)->showsEmptyText());
        QCOMPARE(board.card(c->id()), cardC);
        // Left are renamed, elsewhere and older attention.
        QCOMPARE(board.cardCount(), 3);

        // A new session gets a card; a project rename reaches its cards.
        Project *p = addProject(QStringLiteral("proj"), std::nullopt);
        c->setProject(p);
        Session *d = add(QStringLiteral("new"), QStringLiteral("idle"), 9);
        settle();
        QVERIFY(board.card(d->id()));
        p->setDisplayName(QStringLiteral("renamed project"));
        settle();
        QCOMPARE(cardC->content().projectName, QStringLiteral("renamed project"));
    }

    // While hidden (another detail view is shown) the board does no work; showing it catches up.
    void hiddenBoardCatchesUpWhenShown() {
        Session *a = add(QStringLiteral("a"), QStringLiteral("working"));
        BoardView &board = showBoard();
        SessionCardView *card = board.card(a->id());
        board.hide();
        a->setColumnRaw(QStringLiteral("idle"));
        // The pending refresh clears without touching the hidden board, so the card still shows
        // working.
        QTRY_VERIFY(!board.hasPendingRefresh());
        QCOMPARE(card->content().column, SessionColumn::working);
        // Showing the board updates it before show returns, so no settle is needed before the
        // checks.
        board.show();
        QCOMPARE(card->content().column, SessionColumn::idle);
        QCOMPARE(card->parentWidget(), board.column(SessionColumn::idle)->stack());
    }

    void stoppedBadge() {
        Session *a = add(QStringLiteral("a"), QStringLiteral("idle"));
        BoardView &board = showBoard();
        SessionCardView *card = board.card(a->id());
        const QString idle = ColumnStyle::label(SessionColumn::idle);
        // Samples the card's own fill 4 pixels in from the left at mid-height, rendered over
        // white.
        auto background = [card] {
            QImage image(card->size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            card->render(&image);
            return image.pixelColor(4, card->height() / 2);
        };
        QVERIFY(!card->content().running);
        // A session without a registered terminal has "、停止" appended to its column label.
        QCOMPARE(card->accessibleValueText(), idle + s("、停止"));
        const QColor stopped = background();

        // Registering a terminal is what makes the session count as running.
        m_services->processes.registerTerminal(a->id(), &m_terminal);
        settle();
        QVERIFY(card->content().running);
        QCOMPARE(card->accessibleValueText(), idle);
        QVERIFY2(background().lightness() < stopped.lightness(), "a stopped card is paler");

        m_services->processes.unregisterTerminal(a->id());
        settle();
        QCOMPARE(card->accessibleValueText(), idle + s("、停止"));
        QCOMPARE(board.card(a->id()), card);
    }

    void drop_data() {
        // The "own column" row drops a working card on the working column, which is refused; the
        // two-id row mixes CRLF and LF line ends and ends with a newline.
        QTest::addColumn<QString>("payload"); // "<a>"/"<b>" stand for the two sessions' ids
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("attention"); // after the drop
        QTest::newRow("own column") << "<a>" << int(SessionColumn::working) << false << QStringList{};
        QTest::newRow("other column")
            << "<a>" << int(SessionColumn::attention) << true << QStringList{QStringLiteral("a")};
        QTest::newRow("two ids, one per line")
            << "<a>\r\n<b>\n"
            << int(SessionColumn::attention) << true << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("not an id") << "hello" << int(SessionColumn::attention) << false << QStringList{};
    }
    void drop() {
        QFETCH(QString, payload);
        QFETCH(int, target);
        QFETCH(bool, accepted);
        QFETCH(QStringList, attention);
        Session *a = add(QStringLiteral("a"), QStringLiteral("working"), 0);
        Session *b = add(QStringLiteral("b"), QStringLiteral("working"), 1);
        BoardView &board = showBoard();
        BoardColumn *column = board.column(SessionColumn(target));
        // Puts the sessions' ids in the placeholders, in the form uuidText gives, which is also
        // the form makeDragData sends.
        payload.replace(QLatin1String("<a>"), uuidText(a->id()))
            .replace(QLatin1String("<b>"), uuidText(b->id()));
        QMimeData mime;
        mime.setText(payload);

        QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(column, &enter);
        // Any text is accepted on enter, even "hello"; only the drop decides.
        QVERIFY(enter.isAccepted());
        QVERIFY(column->isTargeted());
        QDropEvent drop(QPointF(20, 20), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(column, &drop);
        QCOMPARE(drop.isAccepted(), accepted);
        // The highlight goes after the drop whether it was accepted or not.
        QVERIFY(!column->isTargeted());
        settle();
        QStringList got = titles(board.column(SessionColumn::attention));
        // Sorted because attention orders by activity, and both cards dropped together share one
        // time.
        std::sort(got.begin(), got.end());
        QCOMPARE(got, attention);
        // An accepted drop saves itself, so no unsaved change is left.
        QVERIFY(!context().hasChanges());
        QCOMPARE(a->lastActivityAt().has_value(), attention.contains(QStringLiteral("a")));
        if (attention.size() == 2)
            QCOMPARE(a->lastActivityAt(), b->lastActivityAt());
        // What moved the cards, as their tooltips say.
        for (Session *moved : {a, b}) {
            const bool was = attention.contains(moved->title());
            // Only the moved sessions get a recorded move: drag as cause, the new activity time as
            // its time, shown as the start of the card's status.
            QCOMPARE(m_appModel->lastMove(moved->id()).has_value(), was);
            if (was) {
                QCOMPARE(m_appModel->lastMove(moved->id())->cause, AppModel::dragCause());
                QCOMPARE(m_appModel->lastMove(moved->id())->at, *moved->lastActivityAt());
                QVERIFY(board.card(moved->id())->statusText().startsWith(s("ドラッグ · ")));
            }
        }
    }

    // Each card says why it is in its column: the last event that moved it and when.
    void statusNamesTheLastMove() {
        Session *a = add(QStringLiteral("a"), QStringLiteral("attention"), 0, 0, 0);
        Session *b = add(QStringLiteral("b"), QStringLiteral("idle"));
        BoardView &board = showBoard();
        SessionCardView *card = board.card(a->id());
        // Not known this run: the activity time alone.
        QCOMPARE(card->statusText(), RelativeActivityBadge(*a->lastActivityAt()).text());
        m_appModel->recordMove(a->id(), QStringLiteral("PermissionRequest"), QDateTime::currentDateTimeUtc());
        settle();
        const QString status = card->statusText();
        QVERIFY2(status.startsWith(QStringLiteral("PermissionRequest · ")), qPrintable(status));
        // The tooltip is the help text followed by the status on its own line.
        QVERIFY(card->toolTip().endsWith(QLatin1Char('\n') + status));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        QCOMPARE(iface->text(QAccessible::Description), status);
        // Neither a time nor a cause: the help alone.
        QCOMPARE(board.card(b->id())->statusText(), QString());
        QCOMPARE(board.card(b->id())->toolTip(), s("クリックでセッションを再開・ドラッグで別の列へ移動"));
        m_appModel->recordMove(b->id(), AppModel::processEndedCause(), QDateTime::currentDateTimeUtc());
        settle();
        QVERIFY(board.card(b->id())->statusText().startsWith(s("プロセス終了 · ")));
    }

    // A running session whose hooks do not arrive: the hint and its button to the hooks page, by
    // mouse and by assistive technology; the card grows to hold it and shrinks back.
    void missingHooksHint() {
        Session *a = add(QStringLiteral("a"), QStringLiteral("working"));
        BoardView &board = showBoard();
        SessionCardView *card = board.card(a->id());
        QSignalSpy hooks(&board, &BoardView::hooksPageRequested);
        QSignalSpy open(&board, &BoardView::openSessionRequested);
        m_appModel->setHooksMissing(a->id(), true);
        settle();
        // The hint appears only for a running session, so flagging a stopped one shows nothing.
        QVERIFY2(card->hooksButtonRect().isEmpty(), "a stopped session shows no hint");
        m_appModel->setHooksMissing(a->id(), false);
        m_services->processes.registerTerminal(a->id(), &m_terminal);
        settle();
        const int plain = card->height();
        m_appModel->setHooksMissing(a->id(), true);
        settle();
        // QTRY because the card grows only after the relayout that the hint asks for.
        QTRY_VERIFY(card->height() > plain);
        const QRect button = card->hooksButtonRect();
        QVERIFY(!button.isEmpty());
        QVERIFY(card->rect().contains(button));
        QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, button.center());
        QCOMPARE(hooks.count(), 1);
        // A click on the hint's button asks for the hooks page and does not also open the session.
        QCOMPARE(open.count(), 0);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        QVERIFY(iface->actionInterface()->actionNames().contains(SessionCardView::hooksButtonText()));
        // The same button is offered as an accessible action named by its text.
        iface->actionInterface()->doAction(SessionCardView::hooksButtonText());
        QCOMPARE(hooks.count(), 2);
        // Elsewhere on the card a click still opens the session.
        QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QCOMPARE(open.count(), 1);
        m_appModel->setHooksMissing(a->id(), false);
        settle();
        QVERIFY(card->hooksButtonRect().isEmpty());
        QTRY_COMPARE(card->height(), plain);
        m_services->processes.unregisterTerminal(a->id());
    }

    void attentionQueueMarksItsCard() {
        Session *a = add(QStringLiteral("a"), QStringLiteral("attention"));
        Session *b = add(QStringLiteral("b"), QStringLiteral("attention"), 1);
        BoardView &board = showBoard();
        QVERIFY(!board.card(a->id())->content().queueMarked);
        m_appModel->setAttentionQueueCurrent(a->id());
        settle();
        // Only the card the attention queue currently points to is marked; moving the pointer
        // unmarks the previous card.
        QVERIFY(board.card(a->id())->content().queueMarked);
        m_appModel->setAttentionQueueCurrent(b->id());
        settle();
        QVERIFY(!board.card(a->id())->content().queueMarked);
        QVERIFY(board.card(b->id())->content().queueMarked);
    }

    void dragCarriesTheId() {
        Session *a = add(QStringLiteral("a"), QStringLiteral("working"));
        BoardView &board = showBoard();
        std::unique_ptr<QMimeData> mime(board.card(a->id())->makeDragData());
        // The drag carries the session's id as plain text, the payload that drop parses.
        QCOMPARE(mime->text(), uuidText(a->id()));

        // A drag that leaves the column takes the highlight with it; other data is refused.
        BoardColumn *column = board.column(SessionColumn::idle);
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(column, &enter);
        QVERIFY(column->isTargeted());
        QDragLeaveEvent leave;
        QApplication::sendEvent(column, &leave);
        QVERIFY(!column->isTargeted());
        QMimeData image;
        image.setImageData(QImage(2, 2, QImage::Format_RGB32));
        QDragEnterEvent refused(QPoint(5, 5), Qt::MoveAction, &image, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(column, &refused);
        // Data without text, here just an image, is refused and does not highlight the column.
        QVERIFY(!refused.isAccepted());
        QVERIFY(!column->isTargeted());
    }

    void accessibility_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<QString>("label");
        // The accessible name is the title, followed by the project when there is one; an empty
        // title gives the "セッション" placeholder.
        QTest::newRow("with project") << "Fix login" << true << s("Fix login、プロジェクト web");
        QTest::newRow("without project") << "Fix login" << false << "Fix login";
        QTest::newRow("empty title") << "" << true << s("セッション、プロジェクト web");
    }
    void accessibility() {
        QFETCH(QString, title);
        QFETCH(bool, withProject);
        QFETCH(QString, label);
        Project *web = withProject ? addProject(QStringLiteral("web"), std::nullopt) : nullptr;
        Session *a = add(title, QStringLiteral("attention"), 0, 0, 1, web);
        BoardView &board = showBoard();
        SessionCardView *card = board.card(a->id());
        QCOMPARE(card->displayedTitle(), title.isEmpty() ? s("セッション") : title);

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), label);
        // The description says why the card is where it is; the press action keeps the hint.
        QCOMPARE(iface->text(QAccessible::Description), card->statusText());
        QVERIFY(!card->statusText().isEmpty());
        // An attention card with no terminal reads as its column label plus the stopped mark.
        QCOMPARE(iface->text(QAccessible::Value), s("要確認、停止"));
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->localizedActionDescription(QAccessibleActionInterface::pressAction()),
                 s("セッションウィンドウを最前面に表示"));
        // After press come moves to each other column in board order (attention, idle, working)
        // without the card's own; for an attention card these are idle (確認済み) and working (作業中).
        QCOMPARE(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                                      s("確認済みへ移動"), s("作業中へ移動")}));

        QSignalSpy open(&board, &BoardView::openSessionRequested);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toUuid(), a->id());

        // A move stamps the activity time at or after this instant and saves at once.
        const QDateTime before = storeNow();
        actions->doAction(s("作業中へ移動"));
        QCOMPARE(a->column(), SessionColumn::working);
        QVERIFY(a->lastActivityAt() >= before);
        QVERIFY(!context().hasChanges());
        settle();
        QCOMPARE(board.card(a->id())->parentWidget(), board.column(SessionColumn::working)->stack());
        // Now a working card, it offers moves to attention and idle.
        QCOMPARE(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                                      s("要確認へ移動"), s("確認済みへ移動")}));
        QCOMPARE(iface->text(QAccessible::Value), s("作業中、停止"));
    }

    void clickHoverAndHelp() {
        Session *a = add(QStringLiteral("a"), QStringLiteral("idle"));
        BoardView &board = showBoard();
        SessionCardView *card = board.card(a->id());
        QSignalSpy open(&board, &BoardView::openSessionRequested);
        QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toUuid(), a->id());
        // The pointing-hand cursor marks the card as clickable.
        QCOMPARE(card->cursor().shape(), Qt::PointingHandCursor);
        // A stopped session's window starts it again, so the help does not promise to raise a window.
        QCOMPARE(card->toolTip(), s("クリックでセッションを再開・ドラッグで別の列へ移動"));
        // An Enter event marks the card hovered, and hiding it clears the hover so a hidden card
        // does not stay highlighted.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(card, &enter);
        QVERIFY(card->isHovered());
        card->hide();
        QVERIFY(!card->isHovered());
    }

    void contextMenuClosesSession() {
        Session *a = add(QStringLiteral("a"), QStringLiteral("idle"));
        Session *b = add(QStringLiteral("b"), QStringLiteral("idle"), 1);
        const QUuid id = a->id();
        BoardView &board = showBoard();
        SessionCardView *card = board.card(id);
        QString shownItem;
        // sendEvent does not return while the menu is open, so this zero timer runs inside the
        // menu's own event loop: it records the first entry's text and chooses an entry with the
        // keys. Without a popup it does nothing and the compare fails.
        QTimer::singleShot(0, this, [&shownItem] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shownItem = menu->actions().value(0)->text();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), card->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(card, &event);
        QCOMPARE(shownItem, s("セッションを閉じる"));
        QVERIFY(!context().find<Session>(id));
        QVERIFY(!context().hasChanges());
        settle();
        QVERIFY(!board.card(id));
        QVERIFY(board.card(b->id()));

        // The record is gone from the file too.
        const QString path = m_container->path();
        m_board.reset();
        m_container.reset();
        auto reopened = ContainerFactory::make(false, path);
        QVERIFY(reopened.ok());
        QVERIFY(!(*reopened)->mainContext().find<Session>(id));
        m_container = std::move(*reopened);
    }

    void projectCapsule_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<bool>("blackText");
        QTest::newRow("yellow") << "#FFFF00" << QColor(255, 255, 0) << true;
        QTest::newRow("blue") << "0000FF" << QColor(0, 0, 255) << false;
        // "0000FF" is accepted without the hash, while "#12345" cannot be parsed and falls back to
        // the default label colour with black text.
        QTest::newRow("unparsable") << "#12345" << SessionCardStyle::defaultProjectLabelColor() << true;
    }
    void projectCapsule() {
        QFETCH(QString, hex);
        QFETCH(QColor, fill);
        QFETCH(bool, blackText);
        Project *p = addProject(QStringLiteral("MMMM WWWW"), hex);
        Session *a = add(QStringLiteral("a"), QStringLiteral("working"), 0, 0, std::nullopt, p);
        // Registered before the board is built so the card is not drawn paler as stopped, which
        // would change the colours found.
        m_services->processes.registerTerminal(a->id(), &m_terminal); // no stopped badge
        BoardView &board = showBoard();
        SessionCardView *card = board.card(a->id());
        QImage image(card->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        card->render(&image);

        // The capsule is the box of pixels in its fill colour; its text is the extreme inside it.
        QRect box;
        // The bounding box of every pixel in exactly the fill colour.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == fill.rgb())
                    box |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(box.width() > 40 && box.height() > 10, "no capsule in the project's colour");
        int darkest = 255, lightest = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // v is a pixel's brightest channel and m its dimmest, so darkest finds the most
                // nearly black pixel and lightest the most nearly white one.
                const int v = qMax(c.red(), qMax(c.green(), c.blue()));
                const int m = qMin(c.red(), qMin(c.green(), c.blue()));
                darkest = qMin(darkest, v);
                lightest = qMax(lightest, m);
            }
        }
        // Black text needs a pixel with every channel below 60; white text needs one with every
        // channel above 200 and no pure black pixel.
        if (blackText)
            QVERIFY2(darkest < 60, "black text expected");
        else
            QVERIFY2(lightest > 200 && darkest > 0, "white text expected");
    }

    void retranslates() {
        // Loads the embedded translations so the English catalogue below is found.
        Q_INIT_RESOURCE(translations);
        // An empty title, so the card shows the translated placeholder.
        Session *a = add(QString(), QStringLiteral("attention"));
        BoardView &board = showBoard();
        QCOMPARE(board.windowTitle(), s("ボード"));
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/brindlewick_en.qm")));
        QCoreApplication::installTranslator(&english);
        auto hasLabel = [&board](const QString &text) {
            for (QLabel *l : board.findChildren<QLabel *>()) {
                if (l->text() == text)
                    return true;
            }
            return false;
        };
        // QTRY because the board retranslates only when it handles the language change event that
        // installing the translator posts.
        QTRY_COMPARE(board.windowTitle(), QStringLiteral("Board"));
        QVERIFY(hasLabel(QStringLiteral("Needs Review")));
        QVERIFY(hasLabel(QStringLiteral("Claude is working")));
        QVERIFY(hasLabel(QStringLiteral("No cards")));
        SessionCardView *card = board.card(a->id());
        QCOMPARE(card->displayedTitle(), QStringLiteral("Session"));
        QCOMPARE(card->accessibleValueText(), QStringLiteral("Needs Review, stopped"));
        QVERIFY(card->toolTip().startsWith(QStringLiteral("Click")));
        QCoreApplication::removeTranslator(&english);
        // Removing the translator brings the Japanese source texts back.
        QTRY_VERIFY(hasLabel(s("要確認")));
        QCOMPARE(card->displayedTitle(), s("セッション"));
    }

    void clockGrid_data() {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("wait");
        const qint64 anchor = RelativeActivityClock::anchorMsecsSinceEpoch;
        // Ticks fall every 60000 ms counted from the anchor: on it the wait is a full minute, 1 ms
        // after it 59999, and 1 ms before it 1.
        QTest::newRow("on the anchor") << anchor << 60000ll;
        QTest::newRow("just after") << anchor + 1 << 59999ll;
        QTest::newRow("just before") << anchor - 1 << 1ll;
        QTest::newRow("a later half minute")
            << QDateTime(QDate(2024, 3, 31), QTime(12, 0, 30), Qt::UTC).toMSecsSinceEpoch() << 30000ll;
    }
    void clockGrid() {
        QFETCH(qint64, now);
        QFETCH(qint64, wait);
        QCOMPARE(RelativeActivityClock::msecsUntilNextTick(now), wait);
    }
};

QTEST_MAIN(TestBoardView)
#include "tst_boardview.moc"
