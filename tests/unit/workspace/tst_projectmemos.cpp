// A project's memos in a real store: newest first, every edit saved with its time, and what a
// failing save does to adding, editing and deleting.
#include "models/note.h"
#include "models/project.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/workspace/projectmemos.h"

#include <QtTest>

using namespace Brindlewick;

// Each test gets a fresh store holding m_project and m_spoiler, saved before the test starts.
class TestProjectMemos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_container = std::move(*ContainerFactory::make(true));
        m_project = ctx().insert(
            std::make_unique<Project>(QStringLiteral("/p"), QStringLiteral("P"), std::nullopt, 0));
        // m_spoiler is a second project at /s; giving it m_project's root /p makes the next save
        // fail on the UNIQUE root, which failedSaves uses to force failing saves.
        m_spoiler = ctx().insert(
            std::make_unique<Project>(QStringLiteral("/s"), QStringLiteral("S"), std::nullopt, 1));
        QVERIFY(ctx().save().ok());
    }

    void newestFirstAndEditsKeepThePlace() {
        // The clock lambda captures now by reference, so moving now forward changes the time the
        // next edit records.
        QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
        ProjectMemos memos(ctx(), m_project->id(), [&now] { return now; });
        Note *first = memos.add();
        QVERIFY(first);
        QCOMPARE(first->title(), QString());
        QCOMPARE(first->body(), QString());
        QCOMPARE(ProjectMemos::displayTitle(first), QStringLiteral("無題のメモ"));
        // Both adds read the same clock time; moving first's creation a minute back gives a
        // definite order.
        first->setCreatedAt(first->createdAt().addSecs(-60)); // created a minute earlier
        Note *second = memos.add();
        // Memos are listed newest first by creation time, so second comes before first.
        QCOMPARE(memos.memos(), (std::vector<Note *>{second, first}));
        QVERIFY(memos.setBody(first, QStringLiteral("# body")));
        // setBody saves and stamps updatedAt with the clock's time.
        QCOMPARE(first->updatedAt(), now);
        now = now.addSecs(5);
        QVERIFY(memos.setTitle(first, QStringLiteral("  ")));
        QCOMPARE(first->updatedAt(), now);
        // displayTitle replaces only an empty title; a title of spaces is shown as it is.
        QCOMPARE(ProjectMemos::displayTitle(first), QStringLiteral("  ")); // the raw title is tested
        // Edits change updatedAt, not creation time, so the order stays second, first.
        QCOMPARE(memos.memos(), (std::vector<Note *>{second, first}));
        // Every edit was saved, leaving no pending changes.
        QVERIFY(!ctx().hasChanges());
        QVERIFY(memos.remove(second));
        QCOMPARE(memos.memos(), (std::vector<Note *>{first}));
        // For a project id that matches no project, the list is empty and add returns null.
        QVERIFY(ProjectMemos(ctx(), QUuid::createUuid()).memos().empty());
        QVERIFY(!ProjectMemos(ctx(), QUuid::createUuid()).add());
    }

    // Adding and deleting roll back; an edit stays and goes out with the next good save.
    void failedSaves() {
        ProjectMemos memos(ctx(), m_project->id());
        Note *note = memos.add();
        QVERIFY(note);
        // The clash with /p makes the add's save fail; the new memo is rolled back and only note
        // remains.
        m_spoiler->setRootPath(QStringLiteral("/p"));
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^メモの作成に失敗: .*UNIQUE")));
        QVERIFY(!memos.add());
        QCOMPARE(memos.memos().size(), size_t(1));
        // The root is set to /p again because the rollback of the failed add also undid the
        // earlier change.
        m_spoiler->setRootPath(QStringLiteral("/p"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^メモの保存に失敗: ")));
        // The failed edit returns false but the new body stays on the note, unsaved.
        QVERIFY(!memos.setBody(note, QStringLiteral("typed while the disk was full")));
        QCOMPARE(note->body(), QStringLiteral("typed while the disk was full"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^メモの削除に失敗: ")));
        // The failed delete rolls back too: the memo is still listed.
        QVERIFY(!memos.remove(note));
        QCOMPARE(memos.memos().size(), size_t(1));
        // The rollback of the failed delete also took back the unsaved edit; nothing else is lost.
        m_spoiler->setRootPath(QStringLiteral("/p"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^メモの保存に失敗: ")));
        QVERIFY(!memos.setBody(note, QStringLiteral("again")));
        // Putting m_spoiler back to /s lets the next save succeed, and that save also carries the
        // edit.
        m_spoiler->setRootPath(QStringLiteral("/s"));
        QVERIFY(memos.setBody(note, QStringLiteral("again!")));
        QVERIFY(!ctx().hasChanges());
        // The body holds the last good edit and nothing is left unsaved.
        QCOMPARE(note->body(), QStringLiteral("again!"));
    }

private:
    // Both projects and their memos live in the container's main context.
    ModelContext &ctx() { return m_container->mainContext(); }
    std::unique_ptr<ModelContainer> m_container;
    Project *m_project = nullptr;
    Project *m_spoiler = nullptr;
};

QTEST_GUILESS_MAIN(TestProjectMemos)
#include "tst_projectmemos.moc"
