// The update check's menu item and window: the item follows whether a check is possible (also
// while one runs), and the window shows each outcome in plain words.
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "platform/updatechecker.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/main/appactions.h"
#include "views/settings/updatecheckdialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace Brindlewick;
using Outcome = UpdateChecker::CheckResult::Outcome;

class TestUpdateCheckDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the locale for the whole run before any widget exists, so the texts compared below do
    // not vary with the machine's settings.
    void initTestCase() { qputenv("LC_ALL", "C"); }

    void menuItemFollowsTheChecker() {
        // The container backs the process manager that AppActions is built on. Before any checker
        // is followed, the menu item is disabled.
        auto container = ContainerFactory::make(true);
        QVERIFY(container.ok());
        SessionProcessManager processes((*container)->mainContext());
        AppActions actions(processes);
        QVERIFY(!actions.checkForUpdates->isEnabled());
        QCOMPARE(actions.checkForUpdates->text(), QStringLiteral("アップデートを確認…"));

        // No address configured (the default build): the item stays disabled.
        UpdateChecker none(QUrl(), QStringLiteral("io.brindlewick.Brindlewick"), QStringLiteral("0.1.0"));
        actions.followUpdateChecker(none);
        QVERIFY(!actions.checkForUpdates->isEnabled());

        // A feed that never answers: enabled, off while the check runs, on again after it.
        QTcpServer silent;
        // Port 0 lets the system pick a free port. The server accepts connections but never
        // replies, so the check can end only through the 300 ms timeout.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        UpdateChecker checker(QUrl(QStringLiteral("http://127.0.0.1:%1/f.json").arg(silent.serverPort())),
                              QStringLiteral("io.brindlewick.Brindlewick"), QStringLiteral("0.1.0"));
        checker.setTimeoutMs(300);
        actions.followUpdateChecker(checker);
        QVERIFY(actions.checkForUpdates->isEnabled());
        // The spy is attached before the check starts so the finished signal cannot be missed. The
        // item turns off as soon as checkForUpdates returns.
        QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
        checker.checkForUpdates();
        QVERIFY(!actions.checkForUpdates->isEnabled());
        // Five seconds leaves ample room over the 300 ms timeout. The item is enabled again once
        // the check has finished.
        QVERIFY(finished.wait(5000));
        QVERIFY(actions.checkForUpdates->isEnabled());
    }

    void windowShowsEachOutcome() {
        UpdateCheckDialog dialog;
        // Both lambdas look children up by object name. visible uses isVisibleTo(&dialog), so it
        // answers correctly while the dialog itself is never shown.
        auto text = [&dialog](const char *name) {
            return dialog.findChild<QLabel *>(QLatin1String(name))->text();
        };
        auto visible = [&dialog](const char *name) {
            return dialog.findChild<QWidget *>(QLatin1String(name))->isVisibleTo(&dialog);
        };
        QCOMPARE(text("updateTitle"), QStringLiteral("アップデートを確認しています…"));

        // A newer release fills the title, a sentence naming both versions, the notes and the open
        // button. releaseAddress then returns the release's URL.
        UpdateChecker::CheckResult newer;
        newer.outcome = Outcome::newer;
        newer.currentVersion = QStringLiteral("0.1.0");
        newer.release =
            UpdateChecker::Release{QStringLiteral("1.4.0"), QUrl(QStringLiteral("https://example.org/1.4")),
                                   QStringLiteral("Faster board.")};
        dialog.showResult(newer);
        QCOMPARE(text("updateTitle"), QStringLiteral("新しいバージョンがあります"));
        QCOMPARE(text("updateText"),
                 QStringLiteral("Brindlewick 1.4.0 が公開されています（現在のバージョンは 0.1.0）。"));
        QVERIFY(visible("updateOpen") && visible("updateNotes"));
        QCOMPARE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("updateNotes"))->toPlainText(),
                 QStringLiteral("Faster board."));
        QCOMPARE(dialog.releaseAddress(), QUrl(QStringLiteral("https://example.org/1.4")));

        // The same dialog is reused, so each result must undo what the previous one showed. Here
        // the button and notes hide, and the address from the newer release is cleared.
        UpdateChecker::CheckResult current;
        current.outcome = Outcome::upToDate;
        current.currentVersion = QStringLiteral("0.1.0");
        dialog.showResult(current);
        QCOMPARE(text("updateText"), QStringLiteral("Brindlewick 0.1.0 は最新のバージョンです。"));
        QVERIFY(!visible("updateOpen") && !visible("updateNotes"));
        QVERIFY(dialog.releaseAddress().isEmpty());

        // A failure shows its message verbatim as the body text and keeps the open button hidden.
        UpdateChecker::CheckResult failed;
        failed.outcome = Outcome::failed;
        failed.failure = QStringLiteral("更新情報の形式が正しくありません。");
        dialog.showResult(failed);
        QCOMPARE(text("updateTitle"), QStringLiteral("アップデートを確認できませんでした"));
        QCOMPARE(text("updateText"), failed.failure);
        QVERIFY(!visible("updateOpen"));

        // showChecking restores the title the dialog starts with.
        dialog.showChecking();
        QCOMPARE(text("updateTitle"), QStringLiteral("アップデートを確認しています…"));
    }

    void ctrlWCloses() {
        UpdateCheckDialog dialog;
        dialog.show();
        // The dialog must be the active window for the shortcut to reach it. QTRY lets the close
        // happen during later event processing.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keySequence(&dialog, QKeySequence(QStringLiteral("Ctrl+W")));
        QTRY_VERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestUpdateCheckDialog)
#include "tst_updatecheckdialog.moc"
