// The prompt generator window and its preferences page: starting only with a request, the cancel
// button and Escape while generating, the error panel, the question before edits are overwritten,
// the pickers' layout by width, and the preferences that choose the first model and format. The
// generations here come from a fake backend; tests/e2e runs the real CLI.
#include "services/prompts/promptgeneratorsettings.h"
#include "services/settings/preferences.h"
#include "support/testsupport.h"
#include "views/common/plaintexteditor.h"
#include "views/prompts/promptgeneratorwindow.h"
#include "views/prompts/promptwandbutton.h"
#include "views/settings/promptgeneratorsettingspage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Brindlewick;
using Phase = PromptGeneratorModel::Phase;

namespace {

// A fake backend: keeps each generation open until the test answers it.
class HeldBackend final : public PromptGenerationBackend {
public:
    // One record per generate call. requester is a QPointer, so it becomes null if the requesting
    // object is destroyed, and answer() then skips the callback.
    struct Run {
        PromptGenerationRequest request;
        QPointer<QObject> requester;
        Done done;
        bool cancelled = false;
    };
    // Runs are only ever appended, never erased, so the index captured by each cancel closure
    // keeps pointing at its own run, even after the vector reallocates.
    std::vector<Run> runs;

    // Records the request and returns a closure that only marks that run as cancelled. The closure
    // captures this, so the backend must outlive every window holding one. Each test declares the
    // backend before the window, so the window is destroyed first.
    Cancel generate(const PromptGenerationRequest &request, QObject *requester, Done done) override {
        runs.push_back({request, requester, std::move(done)});
        const size_t index = runs.size() - 1;
        return [this, index] { runs[index].cancelled = true; };
    }
    // Answers the most recent run only, and needs at least one run to exist. A run whose requester
    // is gone gets no callback, as if the window had been closed.
    void answer(Outcome outcome) {
        Run &run = runs.back();
        if (run.requester)
            run.done(std::move(outcome));
    }
};

// Sends the key to the focused widget, so shortcuts are handled as if typed into the editor. With
// nothing focused, it falls back to the window itself.
void press(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key(key), modifiers);
}

// Clicks the first button whose text matches exactly. QFAIL marks the test failed and returns from
// this helper.
void answerQuestion(QMessageBox *box, const QString &button) {
    for (QAbstractButton *b : box->buttons()) {
        if (b->text() == button) {
            b->click();
            return;
        }
    }
    QFAIL("no such button");
}

} // namespace

// One temporary home serves the whole run (see initTestCase). To keep tests apart, init() clears
// the stored prompt-generator keys instead.
class TestPromptGeneratorWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TempHome> m_home;

private Q_SLOTS:
    // One home for the run: QSettings finds its folder once per process.
    void initTestCase() { m_home = std::make_unique<BrindlewickTest::TempHome>(); }
    // Removes all five keys before each test, so every window starts from the built-in defaults
    // unless a test sets a key itself.
    void init() {
        for (const QString &key :
             {PromptGeneratorSettings::rememberLastSelectionKey,
              PromptGeneratorSettings::defaultTargetModelKey, PromptGeneratorSettings::defaultFormatKey,
              PromptGeneratorSettings::lastTargetModelKey, PromptGeneratorSettings::lastFormatKey})
            Preferences::remove(key);
    }

    // A request of only spaces does not count. The button stays disabled and Ctrl+Return starts
    // nothing and types nothing. Once real text follows, the request is sent as typed, leading
    // spaces included.
    void generatesOnlyWithARequest() {
        HeldBackend backend;
        PromptGeneratorWindow window(backend);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requestEditor()->setFocus();
        QVERIFY(!window.generateButton()->isEnabled());
        QTest::keyClicks(window.requestEditor(), QStringLiteral("   "));
        QVERIFY(!window.generateButton()->isEnabled());
        press(&window, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(backend.runs.size(), size_t(0));
        QCOMPARE(window.requestEditor()->toPlainText(), QStringLiteral("   ")); // Ctrl+Return typed nothing

        QTest::keyClicks(window.requestEditor(), QStringLiteral("Add a dark mode"));
        QVERIFY(window.generateButton()->isEnabled());
        // Model index 2 and format index 1 become sonnet5 and markdown in the request, and the
        // same names are stored below as the last selection.
        window.modelPicker()->setCurrentIndex(2);
        window.formatPicker()->setCurrentIndex(1);
        press(&window, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(backend.runs.size(), size_t(1));
        QCOMPARE(backend.runs[0].request,
                 (PromptGenerationRequest{QStringLiteral("   Add a dark mode"), TargetModel::sonnet5,
                                          PromptFormat::markdown}));
        // The selection of the last generation started is stored.
        QTRY_COMPARE(Preferences::value(PromptGeneratorSettings::lastTargetModelKey).toString(),
                     QStringLiteral("sonnet5"));
        QTRY_COMPARE(Preferences::value(PromptGeneratorSettings::lastFormatKey).toString(),
                     QStringLiteral("markdown"));

        // While it runs: the cancel button instead, the progress panel, a read-only result.
        QVERIFY(window.cancelButton()->isVisible());
        QVERIFY(!window.generateButton()->isVisible());
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("promptProgress"))->isVisible());
        QVERIFY(window.resultEditor()->isReadOnly());
        // The string is passed as the Outcome. On success the phase becomes done, the result
        // becomes editable, and the copy button replaces the placeholder.
        backend.answer(QStringLiteral("# Dark mode\nDo it."));
        QCOMPARE(window.model().phase(), Phase::done);
        QCOMPARE(window.resultEditor()->toPlainText(), QStringLiteral("# Dark mode\nDo it."));
        QVERIFY(!window.resultEditor()->isReadOnly());
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("promptCopyResult"))->isVisible());
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("promptResultPlaceholder"))->isVisible());
    }

    // Escape during a run calls the backend's cancel and returns to idle with the placeholder. No
    // error panel is shown, so a cancel is not treated as a failure.
    void escapeCancelsWithoutAnError() {
        HeldBackend backend;
        PromptGeneratorWindow window(backend);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requestEditor()->setPlainText(QStringLiteral("x"));
        window.requestEditor()->setFocus();
        window.generateButton()->click();
        press(&window, Qt::Key_Escape);
        QVERIFY(backend.runs[0].cancelled);
        QCOMPARE(window.model().phase(), Phase::idle);
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("promptError"))->isVisible());
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("promptResultPlaceholder"))->isVisible());
        QVERIFY(window.generateButton()->isVisible());

        // A failure shows its message over the result area.
        window.generateButton()->click();
        // A non-zero exit with "boom" shows the window's fixed failure text followed by the
        // message, "boom".
        backend.answer(PromptGenError::nonZeroExit(1, QStringLiteral("boom")));
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("promptError"))->isVisible());
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("promptErrorMessage"))->text(),
                 QStringLiteral("生成に失敗しました。boom"));

        // Closing the window while it runs stops the run.
        window.generateButton()->click();
        // This third run is still open when the window closes, and closing must call its cancel
        // closure.
        window.close();
        QVERIFY(backend.runs.back().cancelled);
    }

    // Both key sequences run through the same test body below.
    void escapeOrCtrlWClosesWhenNothingRuns_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(QStringLiteral("Ctrl+W"));
    }
    void escapeOrCtrlWClosesWhenNothingRuns() {
        QFETCH(QKeySequence, keys);
        HeldBackend backend;
        PromptGeneratorWindow window(backend);
        window.show();
        // The window is made active and waited for, so the shortcut reaches it and not some other
        // window.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.requestEditor()->setFocus();
        QTest::keySequence(window.requestEditor(), keys);
        // QTRY because the close may happen after keySequence returns. runs stays empty: closing
        // started no generation.
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(backend.runs.empty());
    }

    // After a first result, Ctrl+Return regenerates at once because the result is unedited. No
    // question is shown and run 2 starts.
    void asksBeforeOverwritingEdits() {
        HeldBackend backend;
        PromptGeneratorWindow window(backend);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requestEditor()->setPlainText(QStringLiteral("x"));
        window.requestEditor()->setFocus();
        window.requestGeneration();
        backend.answer(QStringLiteral("first"));

        // No edits: regenerates at once.
        press(&window, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(backend.runs.size(), size_t(2));
        QVERIFY(!window.overwriteQuestion());
        backend.answer(QStringLiteral("second"));

        window.resultEditor()->setFocus();
        window.resultEditor()->moveCursor(QTextCursor::End);
        // Typing into the result marks it as edited. The next Ctrl+Return must ask first, and it
        // neither starts run 3 nor puts a newline into the text ("second edited").
        QTest::keyClicks(window.resultEditor(), QStringLiteral(" edited"));
        press(&window, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(window.resultEditor()->toPlainText(), QStringLiteral("second edited"));
        // QTRY because the question may appear only after the key event has been handled.
        QTRY_VERIFY(window.overwriteQuestion() && window.overwriteQuestion()->isVisible());
        QCOMPARE(backend.runs.size(), size_t(2));
        QCOMPARE(window.overwriteQuestion()->text(), QStringLiteral("編集内容を上書きしますか。"));
        // Cancel keeps the edited text and starts nothing, so there are still two runs.
        answerQuestion(window.overwriteQuestion(), QStringLiteral("キャンセル"));
        QCOMPARE(backend.runs.size(), size_t(2));
        QCOMPARE(window.resultEditor()->toPlainText(), QStringLiteral("second edited"));

        // The question pointer becomes null once it is answered. The window is made active again
        // so the next Ctrl+Return goes to the result editor.
        QTRY_VERIFY(!window.overwriteQuestion());
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        window.resultEditor()->setFocus();
        press(&window, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(window.overwriteQuestion() && window.overwriteQuestion()->isVisible());
        // Confirming the overwrite starts run 3, and its answer replaces the edited text.
        answerQuestion(window.overwriteQuestion(), QStringLiteral("上書きして生成"));
        QCOMPARE(backend.runs.size(), size_t(3));
        backend.answer(QStringLiteral("third"));
        QCOMPARE(window.resultEditor()->toPlainText(), QStringLiteral("third"));
    }

    // The window opens at 520×640. At 1000 wide the two pickers share a top edge. At 480 they
    // stack, with the format picker wholly below the model picker. QTRY gives the layout time to
    // settle after each resize.
    void pickersStackWhenNarrow() {
        HeldBackend backend;
        PromptGeneratorWindow window(backend);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(520, 640));
        window.resize(1000, 640);
        QTRY_VERIFY(!window.pickersStacked());
        QTRY_COMPARE(window.modelPicker()->geometry().top(), window.formatPicker()->geometry().top());
        window.resize(480, 640);
        QTRY_VERIFY(window.pickersStacked());
        QTRY_VERIFY(window.formatPicker()->geometry().top() > window.modelPicker()->geometry().bottom());
        // The minimum size hint stays at least 480×520, so the stacked layout always has room.
        QVERIFY(window.minimumSizeHint().width() >= 480 && window.minimumSizeHint().height() >= 520);
    }

    // With remember left unset and treated as on, the stored last selection (opus5, xml) opens as
    // Opus 5 and XML.
    void preferencesChooseTheFirstSelection() {
        HeldBackend backend;
        Preferences::setValue(PromptGeneratorSettings::lastTargetModelKey, QStringLiteral("opus5"));
        Preferences::setValue(PromptGeneratorSettings::lastFormatKey, QStringLiteral("xml"));
        {
            PromptGeneratorWindow window(backend);
            QCOMPARE(window.modelPicker()->currentText(), QStringLiteral("Opus 5"));
            QCOMPARE(window.formatPicker()->currentText(), QStringLiteral("XML"));
        }
        // The page shows remember as checked and the defaults Fable 5 and 自動, because init()
        // removed every stored key.
        PromptGeneratorSettingsPage page;
        QVERIFY(page.rememberLastSelection()->isChecked());
        QCOMPARE(page.defaultModelPicker()->currentText(), QStringLiteral("Fable 5"));
        QCOMPARE(page.defaultFormatPicker()->currentText(), QStringLiteral("自動"));
        page.rememberLastSelection()->setChecked(false);
        // Default model index 3 is stored as opus48 and format index 1 as markdown. As with any
        // combo box, activated is emitted by hand because setCurrentIndex alone does not send it.
        page.defaultModelPicker()->setCurrentIndex(3);
        Q_EMIT page.defaultModelPicker()->activated(3);
        page.defaultFormatPicker()->setCurrentIndex(1);
        Q_EMIT page.defaultFormatPicker()->activated(1);
        QCOMPARE(Preferences::value(PromptGeneratorSettings::defaultTargetModelKey).toString(),
                 QStringLiteral("opus48"));
        QCOMPARE(Preferences::value(PromptGeneratorSettings::defaultFormatKey).toString(),
                 QStringLiteral("markdown"));
        // boolValue is given true as the fallback, so passing this check means an explicit false
        // was stored.
        QVERIFY(!Preferences::boolValue(PromptGeneratorSettings::rememberLastSelectionKey, true));
        // Not remembering: the next window opens with the defaults.
        PromptGeneratorWindow window(backend);
        QCOMPARE(window.modelPicker()->currentText(), QStringLiteral("Opus 4.8"));
        QCOMPARE(window.formatPicker()->currentText(), QStringLiteral("Markdown"));
    }

    // The wand button needs a tooltip, an accessible name and an icon, and it is auto-raised.
    void wandButton() {
        PromptWandButton wand;
        QCOMPARE(wand.toolTip(), QStringLiteral("プロンプトを生成"));
        QCOMPARE(wand.accessibleName(), QStringLiteral("プロンプト生成ウィンドウを開く"));
        QVERIFY(!wand.icon().isNull());
        QVERIFY(wand.autoRaise());
    }
};

QTEST_MAIN(TestPromptGeneratorWindow)
#include "tst_promptgeneratorwindow.moc"
