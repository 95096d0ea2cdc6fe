// The reference section over a real temporary home and project: collapsed start and first-expand
// scan, placeholders, the filter with Esc and input-method composition, generations (a newer scan
// wins over a late older one), and the MCP query's unavailable texts. `claude` is a small shell
// script put first on the PATH by the login shell's start-up file.
#include "support/testsupport.h"
#include "views/dashboard/referencesection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Brindlewick;
using namespace BrindlewickTest;

// Each slot builds its own section over the shared temporary home. Any test that writes command
// files under the project removes them at its end, so later tests start from an empty command
// list.
class TestReferenceSection : public QObject {
    Q_OBJECT

    TempHome m_home;
    QString m_project;
    // Folder that holds the fake `claude` script. It is set in initTestCase and reused by every
    // fakeClaude call.
    QString m_bin;

    // Creates the parent folders before writing, because writeFile is given nested paths such as
    // `.claude/commands/x.md`. A QVERIFY failure inside this helper is recorded but only returns
    // from put, so the calling test keeps running.
    void put(const QString &path, const QByteArray &contents) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(writeFile(path, contents));
    }
    // Always deletes the previous script first, so a null QByteArray leaves no `claude` on the
    // PATH at all (the "missing" row). Any other script gets a `/bin/sh` line prepended and
    // owner-only execute permission.
    void fakeClaude(const QByteArray &script) {
        const QString path = m_bin + QStringLiteral("/claude");
        QFile::remove(path);
        if (script.isNull())
            return;
        put(path, "#!/bin/sh\n" + script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The 500 ms deadline and 200 ms kill grace keep the "never ends" row short. The personal
    // folder points into the temporary home, so only files the tests wrote are scanned.
    ReferenceSection::Options options() const {
        ReferenceSection::Options o;
        o.personalClaudeFolder = m_home.path() + QStringLiteral("/.claude");
        o.mcp.deadline = std::chrono::milliseconds(500);
        o.mcp.killGrace = std::chrono::milliseconds(200);
        return o;
    }
    // Returns an empty string both when the label does not exist and when it is hidden. Visibility
    // is judged relative to the section, so this also works in tests that never call show().
    static QString label(ReferenceSection &s, const char *name) {
        auto *l = s.findChild<QLabel *>(QLatin1String(name));
        return l && l->isVisibleTo(&s) ? l->text() : QString();
    }
    // findChildren returns rows in creation order, not layout order. Sorting the visible rows by
    // their y position gives the on-screen order, which is then reported through each row's
    // `bwName` property.
    static QStringList visibleRows(ReferenceSection &s, const char *name) {
        QStringList rows;
        const auto all = s.findChildren<QWidget *>(QLatin1String(name));
        QList<QWidget *> shown;
        for (QWidget *w : all)
            if (w->isVisibleTo(&s))
                shown << w;
        std::sort(shown.begin(), shown.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        for (QWidget *w : shown)
            rows << w->property("bwName").toString();
        return rows;
    }

private Q_SLOTS:
    // SHELL is set to bash because `.bash_profile` is the start-up file a bash login shell reads.
    // The encoded bin path is written in front of the inherited `$PATH`.
    void initTestCase() {
        m_project = m_home.path() + QStringLiteral("/project");
        m_bin = m_home.path() + QStringLiteral("/bin");
        QVERIFY(QDir().mkpath(m_project));
        QVERIFY(QDir().mkpath(m_bin));
        put(m_home.path() + QStringLiteral("/.bash_profile"),
            "export PATH=\"" + QFile::encodeName(m_bin) + ":$PATH\"\n");
        qputenv("SHELL", "/bin/bash");
    }

    // Covers the scan counter: it is 0 while collapsed, 1 after the first expansion, and unchanged
    // by collapsing and expanding again. A refresh click raises it to 2 and disables the button
    // until that scan ends.
    void collapsedAtFirstAndTheFirstExpansionScansOnce() {
        fakeClaude("echo 'No MCP servers configured. Use `claude mcp add` to add a server.'\n");
        ReferenceSection section(m_project, options());
        section.resize(600, 400);
        section.show();
        QVERIFY(!section.isExpanded());
        QCOMPARE(section.scanGeneration(), 0);
        QCOMPARE(label(section, "referenceSlashPlaceholder"), QString()); // the body is hidden
        section.setExpanded(true);
        // The scan starts synchronously inside setExpanded, because both the counter and
        // isScanning() are checked here without waiting.
        QCOMPARE(section.scanGeneration(), 1);
        QVERIFY(section.isScanning());
        // Waits for the fake process, whose "No MCP servers configured" output yields the MCP
        // placeholder checked below.
        QTRY_VERIFY(!section.isScanning());
        QCOMPARE(label(section, "referenceSlashPlaceholder"),
                 QStringLiteral("コマンド・スキルがありません。"));
        QCOMPARE(label(section, "referenceMCPPlaceholder"), QStringLiteral("MCP サーバがありません。"));
        section.setExpanded(false);
        section.setExpanded(true);
        // A second expansion reuses the first result, so the counter stays at 1.
        QCOMPARE(section.scanGeneration(), 1);
        section.findChild<QToolButton *>(QStringLiteral("referenceRefresh"))->click();
        QCOMPARE(section.scanGeneration(), 2);
        QVERIFY(!section.findChild<QToolButton *>(QStringLiteral("referenceRefresh"))->isEnabled());
        QCOMPARE(section.findChild<QToolButton *>(QStringLiteral("referenceRefresh"))->accessibleName(),
                 QStringLiteral("更新中"));
        // Lets the refresh scan finish so the section is not destroyed with a query still running.
        QTRY_VERIFY(!section.isScanning());
    }

    // The script keeps a call counter in `$HOME/mcp-count`. Call 1 sleeps one second and answers
    // "first"; every later call answers "second" at once.
    void aNewerScanWinsOverALateOlderOne() {
        const QString cmds = m_project + QStringLiteral("/.claude/commands/");
        put(cmds + QStringLiteral("old.md"), "Old\n");
        // The first query answers late, the second at once.
        fakeClaude(
            "n=$(cat \"$HOME/mcp-count\" 2>/dev/null || echo 0); n=$((n+1)); echo $n > \"$HOME/mcp-count\"\n"
            "if [ $n = 1 ]; then sleep 1; echo 'first: a - old'; else echo 'second: b - new'; fi\n");
        // Resets the counter so the first query of this test is call 1.
        QFile::remove(m_home.path() + QStringLiteral("/mcp-count"));
        ReferenceSection::Options o = options();
        // The deadline is raised above the script's one-second sleep so the late first answer
        // really arrives instead of being cut off.
        o.mcp.deadline = std::chrono::milliseconds(5000);
        ReferenceSection section(m_project, o);
        section.setExpanded(true);
        // The first scan has shown its commands and is waiting for its MCP query.
        QTRY_COMPARE(section.slashItems().size(), 1);
        // The counter file appears once the first query has started. This guarantees the rescan
        // below begins while that query is still sleeping.
        QTRY_VERIFY(QFile::exists(m_home.path() + QStringLiteral("/mcp-count")));
        QFile::remove(cmds + QStringLiteral("old.md"));
        put(cmds + QStringLiteral("new.md"), "New\n");
        // Starts scan 2. The first scan's MCP answer is now stale.
        section.scheduleScan();
        // The old list stays on screen until the new one replaces it.
        QCOMPARE(section.slashItems().first().name, QStringLiteral("old"));
        QTRY_VERIFY(!section.isScanning());
        QCOMPARE(section.slashItems().first().name, QStringLiteral("new"));
        QCOMPARE(section.mcpResult()->servers->first().name, QStringLiteral("second"));
        // The first query's answer arrives later and changes nothing.
        QTest::qWait(1300);
        QCOMPARE(section.mcpResult()->servers->size(), 1);
        QCOMPARE(section.mcpResult()->servers->first().name, QStringLiteral("second"));
        QCOMPARE(visibleRows(section, "mcpRow"), QStringList{QStringLiteral("second")});
        // Leaves the commands folder empty for the tests that follow.
        QFile::remove(cmds + QStringLiteral("new.md"));
    }

    // Three commands and two MCP servers (`reviewer`, `fs`) are filtered by "/rev". The expected
    // order puts `review` (name match) above `build` (whose description contains "review").
    // Without a filter the order is alphabetical.
    void filterEscAndComposition() {
        const QString cmds = m_project + QStringLiteral("/.claude/commands/");
        put(cmds + QStringLiteral("review.md"), "Review code\n");
        put(cmds + QStringLiteral("build.md"), "Build and review\n");
        put(cmds + QStringLiteral("deploy.md"), "Ship it\n");
        fakeClaude("echo 'reviewer: x - ✔ Connected'\necho 'fs: y - ✔ Connected'\n");
        ReferenceSection section(m_project, options());
        section.resize(600, 600);
        section.show();
        // The window must be exposed for focus and synthetic key clicks to reach the line edit.
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        section.setExpanded(true);
        QTRY_VERIFY(!section.isScanning());
        QCOMPARE(visibleRows(section, "slashRow"),
                 (QStringList{QStringLiteral("build"), QStringLiteral("deploy"), QStringLiteral("review")}));

        auto *filter = section.findChild<QLineEdit *>(QStringLiteral("referenceFilter"));
        filter->setFocus();
        QTest::keyClicks(filter, QStringLiteral("/rev"));
        QCOMPARE(visibleRows(section, "slashRow"),
                 (QStringList{QStringLiteral("review"), QStringLiteral("build")}));
        QCOMPARE(label(section, "referenceSlashCount"), QStringLiteral("一致 2 件"));
        QCOMPARE(visibleRows(section, "mcpRow"), QStringList{QStringLiteral("reviewer")});
        // The query becomes "/revzzz", which matches nothing in either list, so both placeholders
        // switch to the no-match text.
        QTest::keyClicks(filter, QStringLiteral("zzz"));
        QCOMPARE(label(section, "referenceSlashPlaceholder"), QStringLiteral("一致する項目がありません。"));
        QCOMPARE(label(section, "referenceMCPPlaceholder"), QStringLiteral("一致する項目がありません。"));

        // While the input method composes, Esc is the input method's.
        QInputMethodEvent compose(QStringLiteral("か"), {});
        // An event carrying preedit text and no attributes puts the field into composition, so the
        // Esc that follows belongs to the input method and leaves the query alone.
        QApplication::sendEvent(filter, &compose);
        QTest::keyClick(filter, Qt::Key_Escape);
        QCOMPARE(section.query(), QStringLiteral("/revzzz"));
        // An empty commit string ends the composition without inserting text, so the query stays
        // "/revzzz".
        QInputMethodEvent commit;
        commit.setCommitString(QString());
        QApplication::sendEvent(filter, &commit);
        // Sent directly rather than through QTest, so isAccepted() shows whether the filter
        // consumed the key. It does: the query is cleared and all three rows return.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(filter, &esc);
        QVERIFY(esc.isAccepted());
        QCOMPARE(section.query(), QString());
        QCOMPARE(visibleRows(section, "slashRow").size(), 3);
        // With the field empty, Esc is left to the window.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(filter, &again);
        // An Esc left unaccepted propagates to the parent window.
        QVERIFY(!again.isAccepted());
        for (const char *name : {"review.md", "build.md", "deploy.md"})
            QFile::remove(cmds + QLatin1String(name));
    }

    // One row per failure mode: no executable at all, a process that outlives the 500 ms deadline,
    // and a nonzero exit status.
    void unavailableTexts_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QByteArray()
                                 << QStringLiteral(
                                        "確認できませんでした（claude CLI を実行できませんでした）。");
        QTest::newRow("never ends")
            << QByteArray("sleep 30\n")
            << QStringLiteral(
                   "時間内に完了しませんでした（MCP サーバが多いと時間がかかります）。「更新」で再試行してください。");
        QTest::newRow("fails") << QByteArray("exit 2\n")
                               << QStringLiteral("確認できませんでした（claude mcp list が失敗しました）。");
    }
    // Earlier tests removed their command files, so the slash list is empty. Its placeholder must
    // appear before the MCP query finishes, even for the 30-second script.
    void unavailableTexts() {
        QFETCH(QByteArray, script);
        QFETCH(QString, text);
        fakeClaude(script);
        ReferenceSection section(m_project, options());
        section.setExpanded(true);
        // The slash list shows while the query still runs.
        QTRY_VERIFY(section.slashItems().isEmpty() && label(section, "referenceSlashPlaceholder") ==
                                                          QStringLiteral("コマンド・スキルがありません。"));
        // The 5000 ms bound covers the 500 ms deadline plus the 200 ms kill grace of the "never
        // ends" row, with room for the login shell to start.
        QTRY_VERIFY_WITH_TIMEOUT(!section.isScanning(), 5000);
        QCOMPARE(label(section, "referenceMCPUnavailable"), text);
    }
};

// Qt Test runs the private slots in declaration order after initTestCase, and the data rows in the
// order they were added.
QTEST_MAIN(TestReferenceSection)
#include "tst_referencesection.moc"
