/*
 * Table tests for several small terminal helpers. They cover grid frames for a number of windows,
 * the mouse and keyboard modes read from a terminal's output and the mouse reports built from
 * them. They also cover the URL schemes a link may open, where scrollback lines are kept, and the
 * theme presets. Each data function lists inputs with the expected result, and its test feeds them
 * to a static call or to a newly made object, so rows share no state. The mode tracker is fed byte
 * chunks in order, which lets rows cut one sequence across several reads.
 */
#include "services/sessions/scrollbackpolicy.h"
#include "services/sessions/terminallinkpolicy.h"
#include "services/sessions/terminalmodetracker.h"
#include "services/sessions/terminaltheme.h"
#include "services/sessions/windowgridlayout.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Brindlewick;

class TestTerminalPieces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowGrid_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QVector<QRect>>("expected");
        // The area starts at y 20, so every frame must be offset by the area's origin.
        const QRect area(0, 20, 1600, 900);
        QTest::newRow("none") << 0 << area << QVector<QRect>{};
        QTest::newRow("negative") << -2 << area << QVector<QRect>{};
        QTest::newRow("empty area") << 3 << QRect(0, 0, 0, 900) << QVector<QRect>{};
        QTest::newRow("one fills the area") << 1 << area << QVector<QRect>{area};
        QTest::newRow("four: 2 x 2") << 4 << area
                                     << QVector<QRect>{{0, 20, 800, 450},
                                                       {800, 20, 800, 450},
                                                       {0, 470, 800, 450},
                                                       {800, 470, 800, 450}};
        // Three windows take the same 2 x 2 grid as four, filled row by row, which leaves the last
        // cell empty.
        QTest::newRow("three: 2 columns, 2 rows, last cell empty")
            << 3 << area << QVector<QRect>{{0, 20, 800, 450}, {800, 20, 800, 450}, {0, 470, 800, 450}};
        QTest::newRow("five: 3 columns, 2 rows, two at the left of the bottom row")
            << 5 << QRect(10, 0, 900, 600)
            << QVector<QRect>{{10, 0, 300, 300},
                              {310, 0, 300, 300},
                              {610, 0, 300, 300},
                              {10, 300, 300, 300},
                              {310, 300, 300, 300}};
        // 1001 wide in two columns gives 501 and 500, and 3 high in two rows gives 2 and 1. The
        // first column and row take the extra pixel, and each frame starts where the one before it
        // ends.
        QTest::newRow("uneven widths meet without gaps")
            << 3 << QRect(0, 0, 1001, 3) << QVector<QRect>{{0, 0, 501, 2}, {501, 0, 500, 2}, {0, 2, 501, 1}};
    }
    void windowGrid() {
        QFETCH(int, count);
        QFETCH(QRect, area);
        QFETCH(QVector<QRect>, expected);
        QCOMPARE(WindowGridLayout::frames(count, area), expected);
    }

    void modes_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<int>("keyboard");
        using L = QList<QByteArray>;
        QTest::newRow("nothing") << L{"hello\r\n"} << false << 0;
        // DEC private mode 1000 turns on button tracking, which shows up as mouseReporting.
        QTest::newRow("mouse on") << L{"\x1b[?1000h"} << true << 0;
        QTest::newRow("mouse on and encoding, several params") << L{"\x1b[?1002;1006h"} << true << 0;
        // Mode 1006 only chooses the SGR report format, so on its own it does not count as
        // tracking.
        QTest::newRow("only the encoding is no tracking") << L{"\x1b[?1006h"} << false << 0;
        QTest::newRow("on then off") << L{"\x1b[?1003h", "x", "\x1b[?1003l"} << false << 0;
        // Modes are tracked one by one, so 1002 stays on after 1000 is turned off.
        QTest::newRow("two modes, one off") << L{"\x1b[?1000h\x1b[?1002h\x1b[?1000l"} << true << 0;
        // A sequence cut across reads must still be recognised, so the tracker carries its parser
        // state from one feed to the next.
        QTest::newRow("split across chunks") << L{"\x1b", "[?10", "00", "h"} << true << 0;
        // Kitty keyboard sequences: CSI > flags u pushes flags, and CSI < n u pops n entries, one
        // when n is absent. keyboardFlags is the top entry, or 0 when nothing is left.
        QTest::newRow("kitty push") << L{"\x1b[>1u"} << false << 1;
        QTest::newRow("kitty push split") << L{"ab\x1b[", ">", "3u"} << false << 3;
        QTest::newRow("kitty push then pop") << L{"\x1b[>1u", "\x1b[<u"} << false << 0;
        // Pushing 1, then 5, then popping one leaves 1 on top.
        QTest::newRow("kitty nested push, one pop") << L{"\x1b[>1u\x1b[>5u\x1b[<1u"} << false << 1;
        QTest::newRow("kitty pop more than pushed") << L{"\x1b[>1u\x1b[<9u"} << false << 0;
        QTest::newRow("kitty set") << L{"\x1b[=5;1u"} << false << 5;
        // CSI = flags ; mode u sets (mode 1), ORs (mode 2) or clears (mode 3). Here 1 is set from
        // 0, then 1 OR 4 gives 5, then clearing 1 from 5 gives 4.
        QTest::newRow("kitty or, then not") << L{"\x1b[=1u\x1b[=4;2u\x1b[=1;3u"} << false << 4;
        QTest::newRow("kitty query is not a change") << L{"\x1b[?u"} << false << 0;
        // CSI u with no parameter restores the cursor, so the pushed flags stay.
        QTest::newRow("restore cursor is not a change") << L{"\x1b[>1u\x1b[u"} << false << 1;
        // ESC c is a full terminal reset and clears both mouse tracking and keyboard flags. The
        // literal is split only so that the hex escape does not swallow the c.
        QTest::newRow("full reset") << L{"\x1b[>1u\x1b[?1000h\x1b"
                                         "c"}
                                    << false << 0;
        // A new ESC abandons the unfinished sequence, so the complete one after it still counts.
        QTest::newRow("interrupted sequence") << L{"\x1b[?10\x1b[?1000h"} << true << 0;
        // Byte 0x9b acts as an 8-bit CSI only outside UTF-8. Here it continues a three-byte
        // character, so the text after it is not a sequence.
        QTest::newRow("utf-8 continuation 0x9b is text") << L{"\xe2\x9b\x94", "[?1000h"} << false << 0;
    }
    void modes() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(bool, mouse);
        QFETCH(int, keyboard);
        TerminalModeTracker tracker;
        for (const QByteArray &chunk : chunks)
            tracker.feed(chunk);
        QCOMPARE(tracker.mouseReporting(), mouse);
        QCOMPARE(tracker.keyboardFlags(), keyboard);
    }

    void mouseReports_data() {
        QTest::addColumn<QByteArray>("modes");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("release");
        QTest::addColumn<int>("modifiers"); // 1 shift, 2 meta, 4 control
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QByteArray>("report");
        // Classic reports are ESC [ M followed by three bytes, each a value plus 32. Wheel up is
        // button code 64, so its byte is 96, a backquote, and cell 1 gives 33, an exclamation
        // mark.
        QTest::newRow("wheel up, classic")
            << QByteArray("\x1b[?1000h") << 4 << false << 0 << QPoint(1, 1) << QByteArray("\x1b[M`!!");
        // Shift adds 4, so wheel down gives 65 + 4 + 32 = 101, the letter e.
        QTest::newRow("wheel down with shift, classic")
            << QByteArray("\x1b[?1000h") << 5 << false << 1 << QPoint(1, 1) << QByteArray("\x1b[Me!!");
        // SGR writes the code in decimal with no offset: 64 + 4 for shift + 8 for meta + 16 for
        // control = 92. Column and row follow, then M for a press.
        QTest::newRow("wheel up, SGR, all modifiers") << QByteArray("\x1b[?1000h\x1b[?1006h") << 4 << false
                                                      << 7 << QPoint(1, 1) << QByteArray("\x1b[<92;1;1M");
        // An SGR release ends in a lower-case m, with code 0 for the left button. Mode 1006 alone
        // still yields a report.
        QTest::newRow("left release, SGR") << QByteArray("\x1b[?1006h") << 1 << true << 0 << QPoint(300, 40)
                                           << QByteArray("\x1b[<0;300;40m");
        // 300 + 32 does not fit in the one byte the classic format has per coordinate, so no
        // report is made.
        QTest::newRow("classic cannot carry column 300")
            << QByteArray("\x1b[?1000h") << 1 << false << 0 << QPoint(300, 1) << QByteArray();
        // With 1006 turned off, the classic form comes back: 65 + 16 + 32 = 113, the letter q.
        // Column 2 gives byte 34 and row 3 gives byte 35.
        QTest::newRow("SGR switched off again") << QByteArray("\x1b[?1006h\x1b[?1006l") << 5 << false << 4
                                                << QPoint(2, 3) << QByteArray("\x1b[Mq\"#");
    }
    void mouseReports() {
        QFETCH(QByteArray, modes);
        QFETCH(int, button);
        QFETCH(bool, release);
        QFETCH(int, modifiers);
        QFETCH(QPoint, cell);
        QFETCH(QByteArray, report);
        TerminalModeTracker tracker;
        tracker.feed(modes);
        // The row's modifier bits 1, 2 and 4 map to shift, meta and control, in that order.
        QCOMPARE(tracker.mouseButtonReport(button, release, modifiers & 1, modifiers & 2, modifiers & 4,
                                           cell.x(), cell.y()),
                 report);
    }

    void links_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        // Only http, https and mailto may open, with the scheme matched in any letter case. Any
        // other scheme, a bare host or an empty URL is refused.
        QTest::newRow("https") << "https://example.org/a" << true;
        QTest::newRow("HTTPS upper case") << "HTTPS://example.org" << true;
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("mailto") << "mailto:a@example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("ssh") << "ssh://host" << false;
        QTest::newRow("no scheme") << "example.org" << false;
        QTest::newRow("empty") << "" << false;
    }
    void links() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(TerminalLinkPolicy::allows(QUrl(url)), allowed);
    }

    // Where the lines go at rest, and how many the memory store keeps.
    void scrollbackAtRest_data() {
        QTest::addColumn<QString>("state"); // "memory", "file" or "failed" (the file could not be written)
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("fileUsable");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<int>("memoryLimit");
        // In these rows memory keeps 2000 lines, or 500 when the limit itself is 500, and the full
        // limit once the file has failed.
        QTest::newRow("memory after a flood moves to the file")
            << "memory" << 10000 << 2000 << true << true << 2000;
        QTest::newRow("no room in the temporary folder")
            << "memory" << 10000 << 2000 << false << false << 2000;
        QTest::newRow("the file stays") << "file" << 10000 << 15000 << true << true << 2000;
        // At rest, a file of up to twice the limit stays. At 20001 lines, one past 2 x 10000, it
        // is no longer chosen.
        QTest::newRow("the file at twice the limit stays")
            << "file" << 10000 << 20000 << true << true << 2000;
        QTest::newRow("the file past twice the limit is trimmed")
            << "file" << 10000 << 20001 << true << false << 2000;
        // A file that cannot be used is not chosen, whatever the state.
        QTest::newRow("folder of the file filling up") << "file" << 10000 << 15000 << false << false << 2000;
        QTest::newRow("a failed file keeps the lines in memory, the full limit")
            << "failed" << 10000 << 9000 << true << false << 10000;
        QTest::newRow("a limit below a move's lines") << "memory" << 500 << 500 << true << true << 500;
    }
    void scrollbackAtRest() {
        QFETCH(QString, state);
        QFETCH(int, limit);
        QFETCH(int, lines);
        QFETCH(bool, fileUsable);
        QFETCH(bool, toFile);
        QFETCH(int, memoryLimit);
        ScrollbackPolicy policy(limit);
        // A failed state comes from fileWriteFailed, followed by a move to memory.
        if (state == QLatin1String("failed"))
            policy.fileWriteFailed();
        policy.moved(state == QLatin1String("file") ? ScrollbackPolicy::Store::file
                                                    : ScrollbackPolicy::Store::memory);
        QCOMPARE(policy.storeAtRest(lines, fileUsable) == ScrollbackPolicy::Store::file, toFile);
        QCOMPARE(policy.memoryLimit(), memoryLimit);
    }

    // Steps as "bytes/newlines@ms" for output, or "file", "memory" and "failed" for what the terminal
    // did; the store the last output asks for, with `lines` lines in the store.
    void scrollbackOutput_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("toMemory");
        QTest::addColumn<int>("copied"); // the lines a move into memory would copy now
        QTest::newRow("ordinary output stays in the file")
            << "file,2000/20@0,2000/20@10" << 5000 << false << 2000;
        // 600000 bytes, or 6001 newlines, in one output count as a flood and ask for memory.
        // During a flood, a move into memory copies 500 lines instead of 2000.
        QTest::newRow("a flood of bytes") << "file,600000/100@0" << 5000 << true << 500;
        QTest::newRow("a flood of short lines") << "file,60000/6001@0" << 5000 << true << 500;
        // Output 900 ms apart adds up to a flood. The same output 1000 ms apart falls into
        // separate windows and does not.
        QTest::newRow("two chunks within a window add up")
            << "file,300000/3100@0,300000/3100@900" << 5000 << true << 500;
        QTest::newRow("the same a window apart")
            << "file,300000/3100@0,300000/3100@1000" << 5000 << false << 2000;
        QTest::newRow("a flood in memory stays there")
            << "memory,600000/7000@0,600000/7000@100" << 2000 << true << 500;
        QTest::newRow("output before the move to memory counts")
            << "file,600000/100@0,memory,1000/10@500" << 2000 << true << 500;
        // After a flood, output in the next window still counts as part of it. A quiet window (at
        // 2300) or a pause of a whole window (at 2000) ends the flood and asks for the file again.
        QTest::newRow("the window after a flood is one too")
            << "memory,600000/100@0,1000/10@1200" << 2000 << true << 500;
        QTest::newRow("a slow window ends it")
            << "memory,600000/100@0,1000/10@1200,1000/10@2300" << 2000 << false << 2000;
        QTest::newRow("a pause of a window ends it")
            << "memory,600000/100@0,1000/10@2000" << 2000 << false << 2000;
        QTest::newRow("ordinary output in memory goes back to the file")
            << "memory,1000/10@0" << 2000 << false << 2000;
        // While output flows, a file past twice the limit is left for the check at rest. Only past
        // four times the limit, at 40001 lines, does output itself ask for memory.
        QTest::newRow("the file past twice the limit waits for the rest")
            << "file,100/1@0" << 20001 << false << 2000;
        QTest::newRow("the file at four times the limit") << "file,100/1@0" << 40000 << false << 2000;
        QTest::newRow("output that never rests trims past four times")
            << "file,100/1@0" << 40001 << true << 2000;
        // After a failure the file is not used: even ordinary output asks for memory, and that
        // memory then copies the full 10000 lines.
        QTest::newRow("no file after it failed") << "failed,memory,100/1@0" << 10 << true << 10000;
    }
    void scrollbackOutput() {
        QFETCH(QString, steps);
        QFETCH(int, lines);
        QFETCH(bool, toMemory);
        QFETCH(int, copied);
        ScrollbackPolicy policy;
        // Holds the store the last output asked for. A row with no output keeps the policy's
        // starting store.
        ScrollbackPolicy::Store last = policy.store();
        for (const QString &step : steps.split(QLatin1Char(','))) {
            if (step == QLatin1String("failed")) {
                policy.fileWriteFailed();
            } else if (step == QLatin1String("file") || step == QLatin1String("memory")) {
                policy.moved(step == QLatin1String("file") ? ScrollbackPolicy::Store::file
                                                           : ScrollbackPolicy::Store::memory);
            } else {
                // A step such as 2000/20@10 splits into 2000 bytes, 20 newlines and time 10 ms.
                const QStringList parts = step.split(QRegularExpression(QStringLiteral("[/@]")));
                QCOMPARE(parts.size(), 3);
                last = policy.outputArrived(parts[0].toLongLong(), parts[1].toInt(), parts[2].toLongLong(),
                                            lines);
            }
        }
        QCOMPARE(last == ScrollbackPolicy::Store::memory, toMemory);
        QCOMPARE(policy.linesIntoMemory(), copied);
    }

    void themes() {
        const QVector<TerminalTheme> &presets = TerminalTheme::presets();
        // There are four presets, and the first has id default, which is also what an unknown id
        // falls back to.
        QCOMPARE(presets.size(), 4);
        QCOMPARE(presets[0].id, QStringLiteral("default"));
        QCOMPARE(TerminalTheme::preset(QStringLiteral("no-such-theme")).id, QStringLiteral("default"));
        const TerminalTheme &dracula = TerminalTheme::preset(QStringLiteral("dracula"));
        QCOMPARE(dracula.foreground, QStringLiteral("F8F8F2"));
        QCOMPARE(dracula.background, QStringLiteral("282A36"));
        QCOMPARE(dracula.palette().size(), 16);
        QCOMPARE(dracula.palette()[1], 0xFF5555u);
        // Every preset's palette has 16 entries.
        for (const TerminalTheme &t : presets)
            QCOMPARE(t.palette().size(), 16);
        // rgb accepts a leading #, trailing spaces and either letter case. Text that is not hex
        // returns the fallback passed as the second argument.
        QCOMPARE(TerminalTheme::rgb(QStringLiteral("#1e1E1e "), 0), 0x1E1E1Eu);
        QCOMPARE(TerminalTheme::rgb(QStringLiteral("zz0000"), 0x123456), 0x123456u);
    }
};

QTEST_GUILESS_MAIN(TestTerminalPieces)
#include "tst_terminalpieces.moc"
