// Application state: selection and front-session tracking, the bounded hook log and the rules
// that decide whether and how an attention notification is shown.
#include "base/textsanitizing.h"
#include "services/appstate/appmodel.h"
#include "support/recording.h"

#include <QSignalSpy>
#include <QTest>

using namespace Brindlewick;
using BrindlewickTest::RecordingNotifier;

class TestAppModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The log keeps at most 200 entries, newest first: after 250 calls for cards "0" to "249", the
    // entries run from "249" down to "50", and "0" to "49" are dropped. Neighbouring entries also
    // carry distinct ids.
    void hookLogKeepsTheNewest200() {
        AppModel model(nullptr);
        // A fresh model starts with the board selected, so setting the board again later counts as
        // no change.
        QCOMPARE(*model.selection(), SidebarItem::board());
        const QDateTime t0 = QDateTime::currentDateTimeUtc();
        // Each entry is one second later than the one before, and the boolean alternates, so the
        // entries differ in more than their card.
        for (int i = 0; i < 250; ++i)
            model.logHook(QString::number(i), SessionColumn::idle, i % 2 == 0, t0.addSecs(i));
        QCOMPARE(model.hookLog().size(), 200);
        QCOMPARE(model.hookLog().first().card, QStringLiteral("249"));
        QCOMPARE(model.hookLog().last().card, QStringLiteral("50"));
        QVERIFY(model.hookLog().first().id != model.hookLog().at(1).id);
    }

    void observersHearOnlyRealChanges() {
        AppModel model(nullptr);
        QSignalSpy selection(&model, &AppModel::selectionChanged);
        QSignalSpy front(&model, &AppModel::frontmostSessionIDChanged);
        // The board is already the selection, so no signal is emitted. Only the switch to the hook
        // log counts.
        model.setSelection(SidebarItem::board());
        QCOMPARE(selection.count(), 0);
        model.setSelection(SidebarItem::hookLog());
        QCOMPARE(selection.count(), 1);
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        // The second call sets the same id, so only one frontmost-change signal is emitted.
        model.setFrontmostSessionID(a);
        model.setFrontmostSessionID(a);
        QCOMPARE(front.count(), 1);
        // clearFrontmost only clears when the given id is the one in front. With b it leaves a in
        // place and emits nothing.
        model.clearFrontmost(b);
        QCOMPARE(*model.frontmostSessionID(), a);
        model.clearFrontmost(a);
        QVERIFY(!model.frontmostSessionID());
        // One signal for setting a and one for clearing it. The repeat set and the mismatched
        // clear add none.
        QCOMPARE(front.count(), 2);
    }

    void notificationSkipsTheSessionInFront() {
        auto notifier = std::make_unique<RecordingNotifier>();
        // The handle to the recorded posts is taken before the notifier moves into the model, so
        // the test can still read what the model posts.
        const auto posts = notifier->posts;
        AppModel model(std::move(notifier));
        const QUuid shown = QUuid::createUuid(), other = QUuid::createUuid();
        model.setFrontmostSessionID(shown);
        // The session in front is the one being asked about, so nothing is posted.
        model.notifyAttention(shown, QStringLiteral("P"), QStringLiteral("t"), QStringLiteral("Stop"),
                              QStringLiteral("r"));
        QVERIFY(posts->empty());
        // A session that is not in front is posted. The "Notification" event gives the attention
        // suffix, and with no response the body is the session title alone.
        model.notifyAttention(other, QStringLiteral("P"), QStringLiteral("t"), QStringLiteral("Notification"),
                              {});
        QCOMPARE(posts->size(), size_t(1));
        QCOMPARE(posts->at(0).sessionID, other);
        QCOMPARE(posts->at(0).title, QStringLiteral("P — 対応が必要"));
        QCOMPARE(posts->at(0).body, QStringLiteral("t"));
    }

    void sessionBroughtForwardWithdrawsItsNotification() {
        auto notifier = std::make_unique<RecordingNotifier>();
        const auto withdrawn = notifier->withdrawn;
        AppModel model(std::move(notifier));
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        model.setFrontmostSessionID(a);
        // Only a change to a new non-empty front id withdraws that session's notification. Going
        // back to none withdraws nothing, so the list is exactly a then b.
        model.setFrontmostSessionID(a); // no change, nothing more
        model.setFrontmostSessionID(std::nullopt);
        model.setFrontmostSessionID(b);
        QCOMPARE(*withdrawn, (std::vector<QUuid>{a, b}));
    }

    // With several sessions in one project a reply alone does not say who answered: the session's
    // title leads it. A body made of the title stays as it is.
    void replyNotificationsNameTheSession() {
        auto notifier = std::make_unique<RecordingNotifier>();
        const auto posts = notifier->posts;
        AppModel model(std::move(notifier));
        const QUuid id = QUuid::createUuid();
        // A "Stop" event with a response uses the reply suffix, and the body becomes "title:
        // response".
        model.notifyAttention(id, QStringLiteral("shop"), QStringLiteral("Cart fix"), QStringLiteral("Stop"),
                              QStringLiteral("Done.\nTwo files changed."));
        // The title "\a\n" sanitises to nothing, so a generic session label leads the body
        // instead. "StopFailure" is not "Stop", so the title uses the attention suffix.
        model.notifyAttention(id, QStringLiteral("shop"), QStringLiteral("\a\n"),
                              QStringLiteral("StopFailure"), QStringLiteral("API Error: 400"));
        // A blank response leaves the body as the bare session title, with no colon.
        model.notifyAttention(id, QStringLiteral("shop"), QStringLiteral("Cart fix"),
                              QStringLiteral("PermissionRequest"), QStringLiteral(" \n"));
        QCOMPARE(posts->size(), size_t(3));
        QCOMPARE(posts->at(0).title, QStringLiteral("shop — 応答が届きました")); // the title line as before
        QCOMPARE(posts->at(0).body, QStringLiteral("Cart fix: Done.\nTwo files changed."));
        QCOMPARE(posts->at(1).title, QStringLiteral("shop — 対応が必要"));
        QCOMPARE(posts->at(1).body, QStringLiteral("セッション: API Error: 400"));
        QCOMPARE(posts->at(2).body, QStringLiteral("Cart fix"));
    }

    // What last moved each card, the missing-hooks hint and the queue's mark: kept per session,
    // announced only when they change.
    void cardStatus() {
        AppModel model(nullptr);
        QSignalSpy changed(&model, &AppModel::cardStatusChanged);
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        const QDateTime t = QDateTime::currentDateTimeUtc();
        QVERIFY(!model.lastMove(a));
        model.recordMove(a, QStringLiteral("Stop"), t);
        // Recording an identical move a second time changes nothing and emits no second signal.
        model.recordMove(a, QStringLiteral("Stop"), t);
        QCOMPARE(model.lastMove(a), std::optional(CardMove{QStringLiteral("Stop"), t}));
        QCOMPARE(changed.count(), 1);
        model.setHooksMissing(b, true);
        // The repeated true is not a change. The signals come from true and then false, one each,
        // giving a total of 3.
        model.setHooksMissing(b, true);
        QVERIFY(model.hooksMissing(b) && !model.hooksMissing(a));
        model.setHooksMissing(b, false);
        QCOMPARE(changed.count(), 3);
        // Setting a adds one signal (4). Moving the mark to b signals both a and b (6), and b
        // comes last.
        model.setAttentionQueueCurrent(a);
        model.setAttentionQueueCurrent(b); // both cards redraw: one loses the mark, one gains it
        QCOMPARE(changed.count(), 6);
        QCOMPARE(changed.last().at(0).toUuid(), b);
        QCOMPARE(model.attentionQueueCurrent(), std::optional(b));
    }

    // The optional inputs are QVariant columns, so an invalid QVariant can stand for a missing
    // value.
    void notificationTexts_data() {
        QTest::addColumn<QVariant>("project");
        QTest::addColumn<QVariant>("event");
        QTest::addColumn<QString>("sessionTitle");
        QTest::addColumn<QVariant>("response");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        const QVariant none;
        // In a response, the control character is dropped but the newline is kept.
        QTest::newRow("stop with project and response")
            << QVariant(QStringLiteral("Shop")) << QVariant(QStringLiteral("Stop")) << "t"
            << QVariant(QStringLiteral("hello\a\nworld")) << "Shop — 応答が届きました"
            << "hello\nworld";
        // A project made only of whitespace counts as absent. The title is then the suffix alone,
        // with no separator.
        QTest::newRow("blank project")
            << QVariant(QStringLiteral("  \n\r ")) << QVariant(QStringLiteral("Stop")) << "t" << none
            << "応答が届きました"
            << "t";
        // Used as a body, the session title loses its newline ("Title\n2" becomes "Title2"),
        // unlike a response.
        QTest::newRow("no project, other event")
            << none << QVariant(QStringLiteral("Notification")) << "Title\n2" << none << "対応が必要"
            << "Title2";
        // Only the exact spelling "Stop" selects the reply suffix. Lowercase "stop" falls back to
        // the attention suffix.
        QTest::newRow("event compared exactly")
            << none << QVariant(QStringLiteral("stop")) << "t" << none << "対応が必要"
            << "t";
        // When both the title and the response sanitise to nothing, the body becomes a fixed
        // waiting sentence.
        QTest::newRow("control-only title")
            << none << none << "\x01\x02\t" << QVariant(QStringLiteral(" \n ")) << "対応が必要"
            << "セッションが入力を待っています。";
        // The zero-width spaces are removed and the trailing space is trimmed before the project
        // is placed in the title.
        QTest::newRow("project with format character")
            << QVariant(QStringLiteral("\u200Bapp\u200B ")) << none << "t" << none << "app — 対応が必要"
            << "t";
    }
    void notificationTexts() {
        QFETCH(QVariant, project);
        QFETCH(QVariant, event);
        QFETCH(QString, sessionTitle);
        QFETCH(QVariant, response);
        QFETCH(QString, title);
        QFETCH(QString, body);
        // Maps an invalid QVariant to nullopt so each row can leave the project, event or response
        // out.
        auto opt = [](const QVariant &v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        QCOMPARE(AppModel::notificationTitle(opt(project), opt(event)), title);
        QCOMPARE(AppModel::notificationBody(sessionTitle, opt(response)), body);
    }

    void limitsCountUserPerceivedCharacters() {
        // A flag and an accented letter are one character each, made of two code points.
        const QString family = QStringLiteral("\U0001F1EF\U0001F1F5e\u0301");
        // Each repeat is two graphemes in six UTF-16 units (a surrogate pair for each regional
        // indicator, then e and the combining accent). So 300 repeats give 600 graphemes.
        QString response;
        for (int i = 0; i < 300; ++i)
            response += family;
        // The body is cut to 200 graphemes, which is 100 whole repeats or 600 code units. No flag
        // or accent is split.
        const QString body = AppModel::notificationBody(QStringLiteral("t"), response);
        QCOMPARE(Text::graphemeCount(body), 200);
        QCOMPARE(body, response.left(family.size() * 100));
        // A 130-character project is cut to 120 before the separator and suffix are appended.
        const QString project(130, QLatin1Char('p'));
        QCOMPARE(AppModel::notificationTitle(project, {}),
                 QString(120, QLatin1Char('p')) + QStringLiteral(" — 対応が必要"));
    }

    void policy() {
        // A notification is wanted only on entering the attention column from another column.
        // Staying in attention or leaving it is silent.
        QVERIFY(CardNotificationPolicy::shouldNotify(SessionColumn::idle, SessionColumn::attention));
        QVERIFY(CardNotificationPolicy::shouldNotify(SessionColumn::working, SessionColumn::attention));
        QVERIFY(!CardNotificationPolicy::shouldNotify(SessionColumn::attention, SessionColumn::attention));
        QVERIFY(!CardNotificationPolicy::shouldNotify(SessionColumn::attention, SessionColumn::idle));
    }

    void singleLineSanitising_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "fix the bug"
                               << "fix the bug";
        // Line breaks, including U+2028, are removed rather than turned into spaces.
        QTest::newRow("line breaks removed, not replaced") << "a\nb\r\nc\u2028d"
                                                           << "abcd";
        QTest::newRow("tabs and spaces trimmed") << " \t/review\t "
                                                 << "/review";
        QTest::newRow("inner tab is a control character") << "a\tb"
                                                          << "ab";
        // Only the ESC byte is removed. The rest of the escape sequence stays as text.
        QTest::newRow("escape sequence") << "\x1b[31mred"
                                         << "[31mred";
        // Input made only of control characters ends up empty.
        QTest::newRow("only controls") << "\x01\n\x7f"
                                       << "";
    }
    void singleLineSanitising() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SlashInsertion::sanitizedSingleLine(in), out);
    }
};

QTEST_GUILESS_MAIN(TestAppModel)
#include "tst_appmodel.moc"
