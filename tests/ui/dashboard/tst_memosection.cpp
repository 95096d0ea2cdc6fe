// The memo section against a real store: adding and opening, edit and preview, every keystroke
// saved with its time, deleting, copying, the fonts, and typing through an input method while the
// store changes underneath.
#include "models/note.h"
#include "models/project.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/settings/preferences.h"
#include "support/testsupport.h"
#include "views/board/relativeactivityclock.h"
#include "views/common/copycontrols.h"
#include "views/common/countbadge.h"
#include "views/common/markdownview.h"
#include "views/common/plaintexteditor.h"
#include "views/dashboard/memoeditor.h"
#include "views/dashboard/memorow.h"
#include "views/dashboard/memosection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

using namespace Brindlewick;

namespace {

// Counts FontChange events on the widget it filters and lets every event through.
class FontChangeCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::FontChange)
            ++count;
        return false;
    }
};

} // namespace

// Tests MemoSection against a real model store. Each test gets a fresh temporary home, a new
// container, two saved projects and a shown section bound to the first project.
class TestMemoSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so no memo or preference change carries over from one test
    // to the next.
    void init() {
        m_home = std::make_unique<BrindlewickTest::TempHome>();
        m_container = std::move(*ContainerFactory::make(true));
        // The two projects get root paths "/p" and "/s" and last arguments 0 and 1. Only the first
        // is shown in the section; the second is changed in failedSavesKeepWhatWasTyped.
        m_project = ctx().insert(
            std::make_unique<Project>(QStringLiteral("/p"), QStringLiteral("P"), std::nullopt, 0));
        m_spoiler = ctx().insert(
            std::make_unique<Project>(QStringLiteral("/s"), QStringLiteral("S"), std::nullopt, 1));
        // The projects are saved before the section is built, so it starts from a context with no
        // pending changes.
        QVERIFY(ctx().save().ok());
        m_section = std::make_unique<MemoSection>(ctx(), m_project->id(), m_clock);
        m_section->resize(600, 500);
        m_section->show();
    }
    // The section is reset before the temporary home. m_container is only replaced by the next
    // init's move assignment.
    void cleanup() {
        m_section.reset();
        m_home.reset();
    }

    // Adding opens an empty editor in edit mode and counts the memo in the badge at once. An empty
    // body previews as an italic placeholder, and closing lists the memo as a row under the
    // untitled label. A second memo is listed first, and opening the older one after a preview
    // opens it in edit mode.
    void addOpenPreviewAndClose() {
        QVERIFY(m_section->emptyLabel()->isVisible());
        QCOMPARE(m_section->emptyLabel()->text(),
                 QStringLiteral("メモがありません。「メモを追加」で作成できます。"));
        QVERIFY(m_section->badge()->isHidden());
        m_section->addButton()->click();
        MemoEditor *editor = m_section->editor();
        QVERIFY(editor);
        QVERIFY(!editor->isPreview());
        QCOMPARE(editor->titleField()->text(), QString());
        QCOMPARE(editor->bodyEditor()->text(), QString());
        QVERIFY(editor->copyButton()->isHidden()); // an empty body has nothing to copy
        QCOMPARE(m_section->badge()->accessibleName(), QStringLiteral("メモ 1 件"));
        // An empty body previews as the italic stand-in.
        editor->previewModeButton()->click();
        QVERIFY(editor->isPreview());
        QCOMPARE(editor->preview()->toPlainText().trimmed(), QStringLiteral("（本文なし）"));
        // The first fragment of the first block holds the placeholder, so its format shows whether
        // it is italic.
        QVERIFY(editor->preview()->document()->begin().begin().fragment().charFormat().fontItalic());
        editor->closeButton()->click();
        QVERIFY(!m_section->editor());
        QCOMPARE(m_section->rows().size(), 1);
        QCOMPARE(m_section->rows()[0]->openButton()->text(), QStringLiteral("無題のメモ"));
        QCOMPARE(m_section->rows()[0]->openButton()->accessibleName(),
                 QStringLiteral("メモ「無題のメモ」を編集"));

        // A second memo comes first; opening the first after a preview opens it in edit mode.
        m_section->addButton()->click();
        m_section->editor()->previewModeButton()->click();
        QVERIFY(m_section->isPreview());
        m_section->editor()->closeButton()->click();
        QCOMPARE(m_section->rows().size(), 2);
        // Rows are newest first, so index 1 is the older memo. The createdAt check allows equal
        // times, since both memos may be created in the same instant.
        MemoRow *older = m_section->rows()[1];
        QVERIFY(ctx().find<Note>(older->noteID())->createdAt() <=
                ctx().find<Note>(m_section->rows()[0]->noteID())->createdAt());
        older->openButton()->click();
        QVERIFY(m_section->editor());
        QCOMPARE(m_section->editor()->noteID(), older->noteID());
        QVERIFY(!m_section->editor()->isPreview());
    }

    // Each keystroke in the title or body updates the note, moves updatedAt forward and is saved
    // at once, so hasChanges stays false. The short waits keep consecutive timestamps apart.
    void everyKeystrokeIsSavedWithItsTime() {
        m_section->addButton()->click();
        MemoEditor *editor = m_section->editor();
        Note *note = ctx().find<Note>(editor->noteID());
        // Right after the add, updatedAt is still the creation time, which the first title
        // keystrokes must move past.
        const QDateTime created = note->updatedAt();
        QTest::qWait(5);
        QTest::keyClicks(editor->titleField(), QStringLiteral("Plan"));
        QCOMPARE(note->title(), QStringLiteral("Plan"));
        QVERIFY(!ctx().hasChanges());
        editor->bodyEditor()->setFocus();
        QDateTime last = note->updatedAt();
        QVERIFY(last > created);
        // The keys "#", " " and "x" are typed one at a time, so the body ends as "# x", with a
        // save after each key.
        for (const QString &key : {QStringLiteral("#"), QStringLiteral(" "), QStringLiteral("x")}) {
            QTest::qWait(3);
            QTest::keyClicks(editor->bodyEditor(), key);
            QVERIFY(note->updatedAt() > last);
            QVERIFY(!ctx().hasChanges()); // saved at once
            last = note->updatedAt();
        }
        QCOMPARE(note->body(), QStringLiteral("# x"));
        QCOMPARE(m_section->editor(), editor); // the editor was not rebuilt by its own saves
        QCOMPARE(editor->deleteButton()->accessibleName(), QStringLiteral("メモ「Plan」を削除"));
        QVERIFY(editor->updatedLabel()->text().startsWith(QStringLiteral("最終更新 ")));
        editor->copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("# x"));
        editor->previewModeButton()->click();
        // The preview renders "# x" as a heading, so its plain text is just "x".
        QCOMPARE(editor->preview()->toPlainText().trimmed(), QStringLiteral("x"));
    }

    // With two memos and the second open, removing the first elsewhere and saving keeps the second
    // open and leaves no rows, since the open memo is not listed. Deleting the open memo with its
    // button closes the editor, removes the note from the project and shows the empty label.
    void deletingTheOpenOrAnotherMemo() {
        m_section->addButton()->click();
        const QUuid first = m_section->editor()->noteID();
        m_section->addButton()->click();
        const QUuid second = m_section->editor()->noteID();
        // A memo deleted elsewhere leaves the open one open.
        ctx().remove(ctx().find<Note>(first));
        QVERIFY(ctx().save().ok());
        QVERIFY(m_section->editor());
        QCOMPARE(m_section->editor()->noteID(), second);
        QVERIFY(m_section->rows().isEmpty());
        m_section->editor()->deleteButton()->click();
        QVERIFY(!m_section->editor());
        QVERIFY(ctx().notesOf(m_project).empty());
        QVERIFY(m_section->emptyLabel()->isVisible());
    }

    // While m_spoiler shares the root path "/p" with m_project, saves fail. Typed text still
    // reaches the note and the editor, and each failure logs a critical message.
    void failedSavesKeepWhatWasTyped() {
        m_section->addButton()->click();
        MemoEditor *editor = m_section->editor();
        Note *note = ctx().find<Note>(editor->noteID());
        m_spoiler->setRootPath(QStringLiteral("/p")); // every save fails until it is put back
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^メモの保存に失敗: ")));
        // Two expected failures, one for each character of "ab".
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^メモの保存に失敗: ")));
        QTest::keyClicks(editor->bodyEditor(), QStringLiteral("ab"));
        QCOMPARE(note->body(), QStringLiteral("ab"));
        QCOMPARE(editor->bodyEditor()->text(), QStringLiteral("ab"));
        // A failing add rolls the context back, which would take the unsaved keystrokes with it:
        // the open editor puts them back, and they are saved once saving works again.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^メモの作成に失敗: ")));
        // The add fails: the open editor stays the same, no row appears, and "ab" is back in both
        // the editor and the note.
        m_section->addButton()->click();
        QCOMPARE(m_section->editor(), editor);
        QCOMPARE(m_section->rows().size(), 0);
        QCOMPARE(editor->bodyEditor()->text(), QStringLiteral("ab"));
        QCOMPARE(note->body(), QStringLiteral("ab"));
        QVERIFY(!ctx().hasChanges()); // the rollback also removed what broke the saves
        // After the rollback, saving works again, so the next keystroke is saved at once and the
        // body becomes "abc".
        QTest::keyClicks(editor->bodyEditor(), QStringLiteral("c"));
        QVERIFY(!ctx().hasChanges());
        QCOMPARE(note->body(), QStringLiteral("abc"));
    }

    // A body font size of 100 comes out as 72 and a size of 2 as 6. Two refreshFonts calls after
    // one preference change apply the font to the body editor only once, and the preview theme
    // gets the same size.
    void fontsFollowThePreferencesOnce() {
        Preferences::setValue(QStringLiteral("font.body.size"), 100);
        m_section->refreshFonts();
        m_section->addButton()->click();
        PlainTextEditor *body = m_section->editor()->bodyEditor();
        QCOMPARE(body->font().pointSizeF(), 72.0);
        FontChangeCounter fonts;
        // Installed after the first font was applied, so only later changes are counted.
        body->installEventFilter(&fonts);
        Preferences::setValue(QStringLiteral("font.body.size"), 2);
        m_section->refreshFonts();
        m_section->refreshFonts();
        QCOMPARE(fonts.count, 1);
        QCOMPARE(body->font().pointSizeF(), 6.0);
        QCOMPARE(m_section->editor()->preview()->theme().body.pointSizeF(), 6.0);
    }

    // An input method's composition in the body survives the saves and store changes around it.
    void compositionSurvivesSaves() {
        // Typing "memo:" and then sending pre-edit text opens a composition right after the colon.
        m_section->addButton()->click();
        MemoEditor *editor = m_section->editor();
        Note *note = ctx().find<Note>(editor->noteID());
        PlainTextEditor *body = editor->bodyEditor();
        body->setFocus();
        QTest::keyClicks(body, QStringLiteral("memo:"));
        QInputMethodEvent preedit(QStringLiteral("にほんご"), {});
        QCoreApplication::sendEvent(body, &preedit);
        QVERIFY(body->isComposing());
        // The title is saved meanwhile (another widget of the same memo), and the body changes
        // in the store from elsewhere: neither touches the composition.
        QTest::keyClicks(editor->titleField(), QStringLiteral("T"));
        // The store's body is changed and saved while the composition is open. The editor must
        // keep "memo:" and show the pre-edit in its block layout instead of taking the store's
        // text.
        note->setBody(QStringLiteral("changed elsewhere"));
        QVERIFY(ctx().save().ok());
        QVERIFY(body->isComposing());
        QCOMPARE(body->text(), QStringLiteral("memo:"));
        QCOMPARE(body->textCursor().block().layout()->preeditAreaText(), QStringLiteral("にほんご"));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("日本語"));
        // On commit, the editor's text, not the store's "changed elsewhere", becomes the note's
        // body, and it is saved at once.
        QCoreApplication::sendEvent(body, &commit);
        QVERIFY(!body->isComposing());
        QCOMPARE(body->text(), QStringLiteral("memo:日本語"));
        QCOMPARE(note->body(), QStringLiteral("memo:日本語"));
        QVERIFY(!ctx().hasChanges());
    }

private:
    // The main context of the current container, valid from init until the next init replaces the
    // container.
    ModelContext &ctx() { return m_container->mainContext(); }
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
    // One clock, passed to each MemoSection built in init.
    RelativeActivityClock m_clock;
    std::unique_ptr<ModelContainer> m_container;
    // Pointers returned by insert; the context holds the projects, which were handed over as
    // unique_ptr.
    Project *m_project = nullptr;
    Project *m_spoiler = nullptr;
    std::unique_ptr<MemoSection> m_section;
};

QTEST_MAIN(TestMemoSection)
#include "tst_memosection.moc"
