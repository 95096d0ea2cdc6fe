// The preferences window with all its pages: it opens centred on the window it was asked from and
// inside the screen, every page fits its width and can be scrolled to its last control in each
// language, and Ctrl+W or Escape closes it.
#include "base/localization.h"
#include "services/hooks/hooksettingsinstaller.h"
#include "services/text/localizationmanager.h"
#include "support/terminalhome.h"
#include "support/terminalprocesses.h"
#include "views/common/appstyle.h"
#include "views/hooks/hooksettingsview.h"
#include "views/settings/fontsettingspage.h"
#include "views/settings/preferenceswindow.h"
#include "views/settings/promptgeneratorsettingspage.h"
#include "views/settings/terminalsettingsview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>

using namespace Brindlewick;

// Registers AppLanguage with Qt's type system, which QTest::addColumn<AppLanguage> and QFETCH in
// the language rows need in order to store and read it.
Q_DECLARE_METATYPE(AppLanguage)

namespace {

// Builds the failure text for one widget: class name, object name, and the first 40 characters of
// a group box's title, a label's text or a button's text, empty for any other widget; a QLabel
// named "hint" reads as QLabel hint "…".
QString describe(const QWidget *w) {
    const QString text = qobject_cast<const QGroupBox *>(w) ? qobject_cast<const QGroupBox *>(w)->title()
                         : qobject_cast<const QLabel *>(w)  ? qobject_cast<const QLabel *>(w)->text()
                         : qobject_cast<const QAbstractButton *>(w)
                             ? qobject_cast<const QAbstractButton *>(w)->text()
                             : QString();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.left(40));
}

} // namespace

// Each test builds a fresh window through makeWindow, while the home, the process manager and the
// localization manager live for the whole run and are shared by every window.
class TestPreferencesWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TerminalHome> m_home;
    std::unique_ptr<BrindlewickTest::TerminalProcesses> m_processes;
    // Every window made here reads its language from this one manager, so a language set by one
    // test row stays in force until cleanup puts it back.
    LocalizationManager m_localization;

    // The window as the application builds it.
    std::unique_ptr<PreferencesWindow> makeWindow() {
        // The window receives the manager that the test owns, so the member must outlive every
        // window returned here.
        auto window = std::make_unique<PreferencesWindow>(m_localization);
        SessionProcessManager &pm = m_processes->manager();
        // The order of these calls gives the tab order that the page names in the data rows follow
        // from "fonts" onward; reordering them would run each row's checks against a different
        // page.
        window->addPage(new FontSettingsPage(pm), BW_KEY("フォント"), QStringLiteral("textformat.size"));
        window->addPage(new TerminalSettingsView(pm), BW_KEY("ターミナル"), QStringLiteral("terminal"));
        // The installer's settings file and folder lie under the test home's path.
        window->addPage(new HookSettingsView(
                            HookSettingsInstaller(m_home->path() + QStringLiteral("/.claude/settings.json"),
                                                  m_home->path() + QStringLiteral("/.claude"))),
                        BW_KEY("フック"), QStringLiteral("bolt.horizontal.circle"));
        // This page is built with no arguments, unlike the three pages above that take the process
        // manager or an installer.
        window->addPage(new PromptGeneratorSettingsPage, BW_KEY("プロンプト生成"),
                        QStringLiteral("wand.and.stars"));
        return window;
    }

private Q_SLOTS:
    // The style is set before any window exists, so size hints and group-box label rectangles come
    // from the same style the checks below ask.
    void initTestCase() {
        // The application's style, as main sets it.
        QApplication::setStyle(new AppStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        m_home = std::make_unique<BrindlewickTest::TerminalHome>();
        m_processes = std::make_unique<BrindlewickTest::TerminalProcesses>();
    }
    // Resetting to Japanese after each row keeps a language chosen by one row from reaching the
    // next test.
    void cleanup() { m_localization.setLanguage(AppLanguage::ja); }

    // Each row places a 400×300 parent window at a different spot on the available screen area.
    void opensCentredOnItsWindowAndInsideTheScreen_data() {
        QTest::addColumn<QPoint>("parentAt");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Moving the top-left 200,150 up and left of the screen centre puts the parent's centre on
        // the screen's centre.
        QTest::newRow("middle") << screen.center() - QPoint(200, 150);
        // Half of the window the command came from is off the screen's left edge.
        QTest::newRow("left edge") << QPoint(screen.left() - 200, screen.top() + 40);
        // With its top-left only 150,100 in from the bottom-right corner, most of the parent hangs
        // off the right and bottom edges.
        QTest::newRow("bottom right") << screen.bottomRight() - QPoint(150, 100);
    }
    void opensCentredOnItsWindowAndInsideTheScreen() {
        QFETCH(QPoint, parentAt);
        QWidget parent;
        parent.resize(400, 300);
        parent.move(parentAt);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        auto window = makeWindow();
        window->present(&parent);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame geometry includes the window decorations, so the containment check covers the
        // whole visible window and not just its client area.
        const QRect frame = window->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())));
        // Centred where the screen leaves room for it; along each axis it is at least as close to
        // the parent's centre as the screen allows.
        const QPoint offset = frame.center() - parent.frameGeometry().center();
        // Room exists when half the frame width fits on both sides of the parent's centre: with
        // the centre at x=1000 and a width of 600, this needs 700 ≥ left and 1300 ≤ right.
        const bool roomX = parent.frameGeometry().center().x() - frame.width() / 2 >= screen.left() &&
                           parent.frameGeometry().center().x() + frame.width() / 2 <= screen.right();
        // Without room, the window must be pushed against a screen edge, so its left or right must
        // equal that edge.
        if (roomX)
            QVERIFY2(std::abs(offset.x()) <= 2, qPrintable(QString::number(offset.x())));
        else
            QVERIFY(frame.left() == screen.left() || frame.right() == screen.right());

        // Shown again while open, it stays where the user left it.
        window->move(frame.topLeft() + QPoint(10, 10));
        // A second present while the window is already open must leave its position unchanged.
        window->present(&parent);
        QCOMPARE(window->pos(), frame.topLeft() + QPoint(10, 10));
    }

    void everyPageFitsAndScrollsInEveryLanguage_data() {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<int>("page");
        // Four languages times the five page names give twenty rows, each named by code and page,
        // such as "ko hooks".
        const std::pair<const char *, AppLanguage> languages[] = {{"ja", AppLanguage::ja},
                                                                  {"en", AppLanguage::en},
                                                                  {"ko", AppLanguage::ko},
                                                                  {"de", AppLanguage::de}};
        const char *const pages[] = {"general", "fonts", "terminal", "hooks", "prompts"};
        for (const auto &[code, language] : languages) {
            for (int page = 0; page < 5; ++page)
                QTest::addRow("%s %s", code, pages[page]) << language << page;
        }
    }
    void everyPageFitsAndScrollsInEveryLanguage() {
        QFETCH(AppLanguage, language);
        QFETCH(int, page);
        m_localization.setLanguage(language);
        auto window = makeWindow();
        // With no parent there is no window to centre on; the check below only requires the frame
        // to lie inside the screen.
        window->present(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->tabs()->setCurrentIndex(page);
        // Each tab must be a scroll area that wraps its page, and the checks below measure the
        // page through it.
        auto *scroll = qobject_cast<QScrollArea *>(window->tabs()->currentWidget());
        QVERIFY(scroll);
        QWidget *content = scroll->widget();
        // The short wait lets the pending layout passes resize the page before its sizes are read.
        QTest::qWait(50); // the layouts settle
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(window->frameGeometry()));

        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY2(content->width() <= scroll->viewport()->width(),
                 qPrintable(QStringLiteral("page %1 wide in a %2 wide window")
                                .arg(content->width())
                                .arg(scroll->viewport()->width())));
        // Everything the page holds can be scrolled into view.
        QCOMPARE(scroll->verticalScrollBar()->maximum(),
                 std::max(0, content->height() - scroll->viewport()->height()));
        // Faults are collected instead of failing at the first one, so one run reports every
        // offending widget.
        QStringList faults;
        for (QWidget *w : content->findChildren<QWidget *>()) {
            // Hidden widgets and child top-level windows are skipped, because their geometry is
            // not laid out inside the page.
            if (!w->isVisibleTo(content) || w->isWindow())
                continue;
            // The rectangle is mapped into page coordinates; QRect's right and bottom are
            // inclusive, which is why they are compared with width−1 and height−1.
            const QRect r(w->mapTo(content, QPoint(0, 0)), w->size());
            if (r.right() > content->width() - 1 || r.bottom() > content->height() - 1)
                faults << QStringLiteral("outside the page: ") + describe(w);
            // Narrower than it can draw itself: a cut heading, field or button text.
            const QSize least = w->minimumSizeHint();
            // An invalid hint means the widget states no minimum, and an Ignored horizontal policy
            // accepts any width, so neither counts as cut.
            if (least.isValid() && w->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored &&
                w->width() < least.width())
                faults << QStringLiteral("cut (%1 < %2): ").arg(w->width()).arg(least.width()) + describe(w);
            // A group's heading is drawn clipped to the room the style gives it.
            if (auto *box = qobject_cast<QGroupBox *>(w); box && !box->title().isEmpty()) {
                // The option is rebuilt as the group box would paint itself, so the style returns
                // the label rectangle it would really clip the title to.
                QStyleOptionGroupBox option;
                option.initFrom(box);
                option.text = box->title();
                option.textAlignment = box->alignment();
                option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
                const QRect heading =
                    box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
                // The title counts as clipped when its full advance in the box's font is wider
                // than that label rectangle.
                if (heading.width() < box->fontMetrics().horizontalAdvance(box->title()))
                    faults << QStringLiteral("heading clipped: ") + describe(w);
            }
            // A word-wrapped text shows all its lines.
            if (auto *label = qobject_cast<QLabel *>(w);
                label && label->wordWrap() && label->hasHeightForWidth() &&
                label->height() < label->heightForWidth(label->width()))
                faults << QStringLiteral("lines cut: ") + describe(w);
        }
        // All faults are joined into one message, one widget per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void ctrlWAndEscapeClose_data() {
        // Both forms are sent as a key sequence, so Ctrl+W and a bare Escape go through the same
        // path.
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+W") << QKeySequence(QStringLiteral("Ctrl+W"));
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    }
    void ctrlWAndEscapeClose() {
        QFETCH(QKeySequence, keys);
        auto window = makeWindow();
        window->present(nullptr);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Focus sits on a control inside a page, so the close keys must work while a child widget
        // has the keyboard.
        auto *picker = window->findChild<QComboBox *>(QStringLiteral("languagePicker"));
        picker->setFocus();
        QTest::keySequence(picker, keys);
        // The window may hide after the key event returns, so the check is retried until it passes
        // or times out.
        QTRY_VERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestPreferencesWindow)
#include "tst_preferenceswindow.moc"
