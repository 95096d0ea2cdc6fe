// The bound plain-text editor: user edits go out once, outside updates come in without disturbing
// a composition, the selection or the font.
#include "base/localization.h"
#include "views/common/plaintexteditor.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Brindlewick;

namespace {

// Counts the font changes a widget receives, i.e. how often the font was applied to its text.
class FontChangeCounter : public QObject {
public:
    // Number of FontChange events seen since the filter was installed.
    int count = 0;
    // Only counts; returning false lets every event reach the widget unchanged.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::FontChange)
            ++count;
        return false;
    }
};

// Sends an input-method event with pre-edit text and no attributes. This opens or updates a
// composition without committing anything.
void compose(QWidget *w, const QString &preedit) {
    QInputMethodEvent e(preedit, {});
    QCoreApplication::sendEvent(w, &e);
}

// Sends an input-method event holding only a commit string. This ends the composition and inserts
// the text.
void commit(QWidget *w, const QString &text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class TestPlainTextEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The textEdited receiver calls setText with "!" appended. A setText made from inside the
    // editor's own textEdited handler must not change the text. The text stays "ab", and each
    // keystroke emits exactly one signal (two for "ab"), the last one carrying the whole text.
    void typingGoesOutOnceAndIsNotEchoedBack() {
        PlainTextEditor editor(BW_KEY("メモ本文"));
        editor.show();
        // The key passed through BW_KEY shows up as the editor's accessible name.
        QCOMPARE(editor.accessibleName(), QStringLiteral("メモ本文"));
        QSignalSpy edited(&editor, &PlainTextEditor::textEdited);
        // The receiver writes the value back at once, as a store-bound owner does.
        connect(&editor, &PlainTextEditor::textEdited, &editor,
                [&editor](const QString &t) { editor.setText(t + QStringLiteral("!")); });
        QTest::keyClicks(&editor, QStringLiteral("ab"));
        QCOMPARE(editor.text(), QStringLiteral("ab"));
        QCOMPARE(edited.count(), 2);
        QCOMPARE(edited.last().at(0).toString(), QStringLiteral("ab"));
        // An outside change is no edit.
        edited.clear();
        // setText from outside emits no textEdited, so an owner can push store values without
        // getting them back as edits.
        editor.setText(QStringLiteral("from outside"));
        QCOMPARE(editor.text(), QStringLiteral("from outside"));
        QCOMPARE(edited.count(), 0);
    }

    // Rows set a selection in "abcdefghij", replace the text, and expect the selection clamped to
    // the new length. For example, 3..8 with "01234" (length 5) becomes 3..5, 7..9 with "012"
    // collapses to 3..3, and an empty text gives 0..0.
    void outsideUpdateKeepsTheSelectionClamped_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedEnd");
        QTest::newRow("fits") << 2 << 4 << QStringLiteral("0123456789") << 2 << 4;
        QTest::newRow("end clamped") << 3 << 8 << QStringLiteral("01234") << 3 << 5;
        QTest::newRow("all past the end") << 7 << 9 << QStringLiteral("012") << 3 << 3;
        QTest::newRow("emptied") << 1 << 2 << QString() << 0 << 0;
    }
    void outsideUpdateKeepsTheSelectionClamped() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, replacement);
        QFETCH(int, expectedStart);
        QFETCH(int, expectedEnd);
        PlainTextEditor editor(BW_KEY("メモ本文"));
        editor.setText(QStringLiteral("abcdefghij"));
        QTextCursor c = editor.textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        editor.setTextCursor(c);
        // An outside replacement keeps the selection positions instead of resetting the cursor,
        // limited to the new text's length.
        editor.setText(replacement);
        QCOMPARE(editor.text(), replacement);
        QCOMPARE(editor.textCursor().selectionStart(), expectedStart);
        QCOMPARE(editor.textCursor().selectionEnd(), expectedEnd);
    }

    // While a composition is open, setText is dropped and setEditorFont waits. The text stays "前"
    // and no FontChange arrives. On commit, the composed text is appended, one textEdited carries
    // "前日本", and the waiting font is applied exactly once.
    void compositionIsNeverInterrupted() {
        PlainTextEditor editor(BW_KEY("メモ本文"));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setFocus();
        editor.setText(QStringLiteral("前"));
        // The cursor goes to the end so the committed text lands after "前".
        editor.moveCursor(QTextCursor::End);
        QSignalSpy edited(&editor, &PlainTextEditor::textEdited);
        FontChangeCounter fonts;
        // The filter is installed only now, so font changes during setup are not counted.
        editor.installEventFilter(&fonts);
        compose(&editor, QStringLiteral("にほ"));
        QVERIFY(editor.isComposing());
        QCOMPARE(edited.count(), 0); // pre-edit text is not the value yet
        editor.setText(QStringLiteral("replaced"));
        QFont big = editor.font();
        // Seven points larger, so the new font has a different size and therefore a different font
        // key.
        big.setPointSizeF(big.pointSizeF() + 7);
        editor.setEditorFont(big);
        QCOMPARE(editor.text(), QStringLiteral("前"));
        QCOMPARE(fonts.count, 0);
        QVERIFY(editor.isComposing());
        commit(&editor, QStringLiteral("日本"));
        QVERIFY(!editor.isComposing());
        QCOMPARE(editor.text(), QStringLiteral("前日本"));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.last().at(0).toString(), QStringLiteral("前日本"));
        // The font that waited for the composition is applied once it ended.
        QCOMPARE(fonts.count, 1);
        QCOMPARE(editor.font().pointSizeF(), big.pointSizeF());
    }

    // setEditorFont applies a font only when PlainTextEditor::fontKey changes. The key ignores
    // weight and ends with the point size to one decimal: 14 gives ":14.0" and 12.5 gives ":12.5".
    void theFontIsAppliedOnlyWhenItsKeyChanges() {
        PlainTextEditor editor(BW_KEY("メモ本文"));
        FontChangeCounter fonts;
        editor.installEventFilter(&fonts);
        QFont f = editor.font();
        f.setPointSizeF(13);
        editor.setEditorFont(f);
        QCOMPARE(fonts.count, 1);
        // Setting the same font again, and then a bold variant, both leave the count at 1.
        editor.setEditorFont(f);
        QFont same = f; // same family and size, another weight: the key is the same
        same.setBold(true);
        editor.setEditorFont(same);
        QCOMPARE(fonts.count, 1);
        f.setPointSizeF(14);
        editor.setEditorFont(f);
        QCOMPARE(fonts.count, 2);
        QVERIFY(PlainTextEditor::fontKey(f).endsWith(QStringLiteral(":14.0")));
        f.setPointSizeF(12.5);
        QVERIFY(PlainTextEditor::fontKey(f).endsWith(QStringLiteral(":12.5")));
    }

    // After setEditable(false), key clicks neither change the text nor emit textEdited.
    void readOnlyTakesNoTyping() {
        PlainTextEditor editor(BW_KEY("メモ本文"));
        editor.setText(QStringLiteral("fixed"));
        editor.setEditable(false);
        QSignalSpy edited(&editor, &PlainTextEditor::textEdited);
        QTest::keyClicks(&editor, QStringLiteral("x"));
        QCOMPARE(editor.text(), QStringLiteral("fixed"));
        QCOMPARE(edited.count(), 0);
    }

    // Tab is text here (Markdown indents with it); Ctrl+Tab and Ctrl+Shift+Tab move the focus on
    // and back, so the keyboard is never trapped in the editor.
    void tabIsTextAndCtrlTabMovesOn() {
        // Line edits before and after the editor give Ctrl+Tab and Ctrl+Shift+Tab a focus target
        // in each direction, in layout order.
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *editor = new PlainTextEditor(BW_KEY("メモ本文"), &window);
        auto *after = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(editor);
        layout->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        // The focus checks below use QApplication::focusWidget, so the window has to be active
        // before any key is sent.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(editor->text(), QStringLiteral("\t"));
        QCOMPARE(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), after);
        editor->setFocus();
        // Ctrl+Shift+Tab arrives as Key_Backtab with both modifiers. It moves focus back to the
        // earlier line edit and leaves the tab character in the text.
        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(editor->text(), QStringLiteral("\t"));
    }
};

QTEST_MAIN(TestPlainTextEditor)
#include "tst_plaintexteditor.moc"
