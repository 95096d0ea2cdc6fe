// Light and dark: the contrast of every dimmed, coloured or explanatory text the views draw,
// measured with the WCAG formula on the colours the views' own functions give for light and dark
// palettes; and a live switch (the desktop's preference through the appearance service, then a
// platform palette change) after which the views show the new colours.
#include "models/project.h"
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "platform/desktopappearance.h"
#include "services/appstate/appmodel.h"
#include "services/projects/projectcolorpalette.h"
#include "services/text/colorcontrast.h"
#include "support/viewservices.h"
#include "views/board/boardcolumn.h"
#include "views/board/boardview.h"
#include "views/board/columnstyle.h"
#include "views/board/sessioncardstyle.h"
#include "views/board/sessioncardview.h"
#include "views/common/countbadge.h"
#include "views/common/schemepalettes.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/main/appearancefollower.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Brindlewick;

namespace {

// Converts a QColor to the 0–1 channel triple that ColorContrast works on. Alpha is dropped here,
// so callers with a translucent colour flatten it first with over().
ColorContrast::RGB rgbOf(const QColor &c) {
    return {c.redF(), c.greenF(), c.blueF()};
}

// `c` as drawn over an opaque `under`.
QColor over(const QColor &c, const QColor &under) {
    // Blends c over the background by c's own alpha through ColorContrast::over. The returned
    // QColor is built from the three channels only, so it is opaque and can be measured directly.
    const auto rgb = ColorContrast::over(rgbOf(c), c.alphaF(), rgbOf(under));
    return QColor::fromRgbF(rgb.red, rgb.green, rgb.blue);
}

// The panel group boxes are drawn on: the window a little toward the text.
QColor panelOf(const QPalette &p) {
    // With ordinary alpha blending, the window text at 8% moves each channel 8% of the way from
    // window toward text. For example, black text on a white window gives a panel of about 0.92
    // grey.
    QColor text = p.color(QPalette::WindowText);
    text.setAlphaF(0.08);
    return over(text, p.color(QPalette::Window));
}

// A dark palette as another platform theme gives it (Breeze Dark's greys), beside the app's own.
QPalette otherDarkPalette() {
    // Starts from the app's dark palette, so every role not set below keeps the app's value. Only
    // the window and text roles take the other theme's greys.
    QPalette p = darkSchemePalette();
    // Only the Active and Inactive groups are replaced; the Disabled group keeps the app's dark
    // colours.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, QColor(0x31, 0x36, 0x3B));
        p.setColor(group, QPalette::WindowText, QColor(0xEF, 0xF0, 0xF1));
        p.setColor(group, QPalette::Base, QColor(0x23, 0x26, 0x29));
        p.setColor(group, QPalette::Text, QColor(0xEF, 0xF0, 0xF1));
    }
    return p;
}

// With wantLight true this returns the lightest sufficiently opaque pixel; with false it returns
// the darkest. If no pixel qualifies, it returns a default, invalid QColor.
QColor brightestOpaquePixelIn(const QImage &image, bool wantLight) {
    QColor best;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pixels below alpha 200 are skipped, so antialiased edges and the transparent
            // background do not count toward the extreme.
            if (c.alpha() < 200)
                continue;
            // The first qualifying pixel seeds best. Because the comparison is strict, ties keep
            // the earlier pixel.
            if (!best.isValid() ||
                (wantLight ? c.lightness() > best.lightness() : c.lightness() < best.lightness()))
                best = c;
        }
    }
    return best;
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT

private:
    // The application palette as it was before any test ran; cleanup() puts it back.
    QPalette m_platform;

private Q_SLOTS:
    // Captured once, before any test, so that palettes installed by followers in one test cannot
    // leak into the next.
    void initTestCase() { m_platform = QApplication::palette(); }
    // Each test starts from the platform's palette, whatever the last one's follower left.
    void cleanup() { QApplication::setPalette(m_platform); }

    void textsReadAtAA_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("minimum");
        // Adds every row for one palette. The row helper prefixes the scheme name and defaults the
        // minimum to 4.5, the WCAG AA threshold for normal-size text.
        const auto rows = [](const char *scheme, const QPalette &p) {
            const QColor window = p.color(QPalette::Window);
            const QColor base = p.color(QPalette::Base);
            auto row = [&](const QString &what, const QColor &text, const QColor &background,
                           double minimum = 4.5) {
                QTest::newRow(qPrintable(QString::fromLatin1(scheme) + QStringLiteral(": ") + what))
                    << text << background << minimum;
            };
            // The same secondary colour is measured on three backgrounds: the window, a group-box
            // panel and an input field.
            const QColor secondary = secondaryTextColor(p);
            row(QStringLiteral("secondary text on the window"), secondary, window);
            row(QStringLiteral("secondary text in a group box"), secondary, panelOf(p));
            row(QStringLiteral("secondary text on a field"), secondary, base);
            // List captions are computed from the Base and Text roles because they sit on list
            // fields, so they are checked against base rather than the window.
            row(QStringLiteral("list captions (quick open, hook log, sidebar)"),
                secondaryTextColor(p, QPalette::Base, QPalette::Text), base);
            row(QStringLiteral("count badge"), CountBadge::textColor(p), CountBadge::fillColor(p));
            // The card style's secondary and tertiary colours are flattened over the window first,
            // so the ratio uses the colour actually seen.
            row(QStringLiteral("column subtitle"), over(SessionCardStyle::secondary(p), window), window);
            row(QStringLiteral("empty column"), over(SessionCardStyle::tertiary(p), window), window);
            for (SessionColumn column :
                 {SessionColumn::attention, SessionColumn::working, SessionColumn::idle}) {
                const QString name = ColumnStyle::label(column);
                QColor tint = ColumnStyle::color(column, p);
                // A card is its column colour at 20% over the window. Both its prompt and its
                // title are measured against that composite, not against the bare window.
                tint.setAlphaF(0.2);
                const QColor card = over(tint, window);
                row(QStringLiteral("card prompt on ") + name, over(SessionCardStyle::secondary(p), card),
                    card);
                row(QStringLiteral("card title on ") + name, SessionCardStyle::primary(p), card);
                row(QStringLiteral("column heading ") + name, ColumnStyle::textColor(column, p), window);
                QColor badge = ColumnStyle::color(column, p);
                // The hook log badge is the column colour at 16% over base. textColor receives the
                // same role and alpha, so it can choose a colour for exactly that fill.
                badge.setAlphaF(0.16);
                row(QStringLiteral("hook log badge ") + name,
                    ColumnStyle::textColor(column, p, QPalette::Base, 0.16), over(badge, base));
            }
            // The stopped badge's fill is flattened over the window, and then the secondary text
            // is flattened over that fill.
            const QColor stoppedFill = over(SessionCardStyle::quaternaryFill(p), window);
            row(QStringLiteral("stopped badge"), over(SessionCardStyle::secondary(p), stoppedFill),
                stoppedFill);
            // These fixed accent colours are first passed through readableAccent for the palette.
            // Each result must pass on both the window and a group-box panel.
            const struct {
                const char *name;
                QColor color;
            } accents[] = {{"error text", QColor(0xFF, 0x3B, 0x30)},
                           {"hook error text", QColor(0xD7, 0x3A, 0x31)},
                           {"warning text", QColor(0xF0, 0x8A, 0x24)},
                           {"success text", QColor(0x2E, 0xA0, 0x43)}};
            for (const auto &accent : accents) {
                const QColor text = readableAccent(accent.color, p);
                row(QString::fromLatin1(accent.name) + QStringLiteral(" on the window"), text, window);
                row(QString::fromLatin1(accent.name) + QStringLiteral(" in a group box"), text, panelOf(p));
            }
            // Project labels are title-3 semibold, large text: 3:1 (dark ones, lighter, keep 4.5).
            const bool dark = SessionCardStyle::isDark(p);
            auto label = [&](const QString &what, const ProjectLabelStyle::Choice &choice) {
                // Each project colour, plus the no-colour case, yields a text colour and a fill
                // colour from the card style. The two are measured against each other.
                const SessionCardStyle::LabelColors colors = SessionCardStyle::projectLabel(choice, p);
                row(QStringLiteral("project label ") + what, colors.text, colors.fill, dark ? 4.5 : 3.0);
            };
            label(QStringLiteral("without a colour"), ProjectLabelStyle::forColorHex(std::nullopt));
            for (const ProjectColor &c : ProjectColorPalette::options())
                label(c.hex, ProjectLabelStyle::forColorHex(c.hex));
        };
        // Fusion's standard palette gives a light palette that does not depend on the running
        // platform theme.
        rows("Fusion light", QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette());
        rows("app light", lightSchemePalette());
        rows("app dark", darkSchemePalette());
        rows("other dark", otherDarkPalette());
    }
    void textsReadAtAA() {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, minimum);
        // The failure message prints both colours in hex and the measured ratio to two decimals,
        // so a failing row shows how far it fell short.
        const double ratio = ColorContrast::ratio(rgbOf(text), rgbOf(background));
        QVERIFY2(
            ratio >= minimum,
            qPrintable(
                QStringLiteral("%1 on %2: %3:1").arg(text.name(), background.name()).arg(ratio, 0, 'f', 2)));
    }

    // On a dark palette a project label is a tint under a lighter weight than the card's title.
    void darkProjectLabelsAreQuiet() {
        // Every palette colour, and the no-colour case below, must give a fill below mid
        // lightness. Each colour's label weight must also be below the title-3 weight derived from
        // a default QFont.
        const QPalette p = darkSchemePalette();
        for (const ProjectColor &c : ProjectColorPalette::options()) {
            const auto colors = SessionCardStyle::projectLabel(ProjectLabelStyle::forColorHex(c.hex), p);
            QVERIFY2(colors.fill.lightnessF() < 0.5, qPrintable(c.hex));
            QVERIFY(colors.weight <
                    SessionCardStyle::font(SessionCardStyle::TextStyle::title3, QFont()).weight());
        }
        QVERIFY(SessionCardStyle::projectLabel(ProjectLabelStyle::forColorHex(std::nullopt), p)
                    .fill.lightnessF() < 0.5);
    }

    void viewsFollowALiveSwitch() {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The explanation and error labels get their colours from the shared helpers. These are
        // the colours that must change on each switch.
        auto *explanation = secondaryLabel(&window);
        explanation->setText(QStringLiteral("Explanatory text"));
        auto *error = new QLabel(QStringLiteral("Error"), &window);
        makeAccented(error, QColor(0xFF, 0x3B, 0x30));
        auto *folder = new QLabel(&window);
        showSymbol(folder, QStringLiteral("folder"), 32);
        layout->addWidget(explanation);
        layout->addWidget(error);
        layout->addWidget(folder);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This is a precondition: the test assumes it starts on a light platform palette and fails
        // at once on a dark one.
        QVERIFY(!isDarkPalette(QApplication::palette()));
        // The light colours are kept so that the return to the platform palette can be compared
        // exactly.
        const QColor lightSecondary = explanation->palette().color(QPalette::WindowText);
        const QColor lightError = error->palette().color(QPalette::WindowText);

        AppearanceFollower follower;
        // The connection is not to a real bus. Values are injected with takePortalValue instead of
        // arriving over D-Bus.
        DesktopAppearance appearance(QDBusConnection(QStringLiteral("no bus")));
        // The connection is made in the same thread, so it is direct. The palette checks right
        // after each takePortalValue therefore need no waiting.
        connect(&appearance, &DesktopAppearance::preferenceChanged, &follower, &AppearanceFollower::follow);

        // The desktop asks for dark: the app installs its dark palette and every view follows.
        appearance.takePortalValue(1);
        QVERIFY(isDarkPalette(QApplication::palette()));
        QCOMPARE(follower.shown(), ColorScheme::Palette::dark);
        // QTRY is used because the label picks up its new colour only after the palette change
        // reaches it. The expectation comes from the window's palette.
        QTRY_COMPARE(explanation->palette().color(QPalette::WindowText),
                     secondaryTextColor(window.palette()));
        QVERIFY(explanation->palette().color(QPalette::WindowText).lightnessF() > 0.5);
        QCOMPARE(error->palette().color(QPalette::WindowText),
                 readableAccent(QColor(0xFF, 0x3B, 0x30), window.palette()));
        // The accent must differ between schemes, not merely stay readable.
        QVERIFY(error->palette().color(QPalette::WindowText) != lightError);
        // The grabbed window shows it: a light folder on a dark window.
        QTRY_VERIFY(brightestOpaquePixelIn(folder->grab().toImage(), true).lightnessF() > 0.6);
        // Pixel (1,1) lies in the window's margin, so it shows the window background itself.
        QVERIFY(window.grab().toImage().pixelColor(1, 1).lightnessF() < 0.3);

        // No preference any more: the platform's own light palette comes back, and the colours.
        appearance.takePortalValue(0);
        QCOMPARE(follower.shown(), ColorScheme::Palette::platform);
        QVERIFY(!isDarkPalette(QApplication::palette()));
        // Returning to the platform palette must restore exactly the colours captured before the
        // switch.
        QTRY_COMPARE(explanation->palette().color(QPalette::WindowText), lightSecondary);
        QCOMPARE(error->palette().color(QPalette::WindowText), lightError);
        // Here the darkest opaque pixel is checked: the folder must be drawn dark again on the
        // light window.
        QTRY_VERIFY(brightestOpaquePixelIn(folder->grab().toImage(), false).lightnessF() < 0.3);

        // A platform theme that turns dark by itself (qt5ct, a desktop's theme switch) is followed
        // as it is, without a preference.
        QApplication::setPalette(otherDarkPalette());
        QTRY_COMPARE(explanation->palette().color(QPalette::WindowText),
                     secondaryTextColor(window.palette()));
        QVERIFY(explanation->palette().color(QPalette::WindowText).lightnessF() > 0.5);
        QCOMPARE(follower.shown(), ColorScheme::Palette::platform);
        // ... until the desktop asks for light: then the app's light palette is installed.
        appearance.takePortalValue(2);
        QTRY_COMPARE(follower.shown(), ColorScheme::Palette::light);
        QVERIFY(!isDarkPalette(QApplication::palette()));
        // Only the lightness is checked here, since the expected light secondary colour is not
        // computed in this test.
        QTRY_VERIFY(explanation->palette().color(QPalette::WindowText).lightnessF() < 0.5);
    }

    // The board as a user sees it: its cards and column headings are painted in the new colours.
    void boardRepaintsAfterALiveSwitch() {
        // The store lives in a temporary directory that is removed when dir goes out of scope.
        QTemporaryDir dir;
        auto container = ContainerFactory::make(false, dir.filePath(QStringLiteral("Library.sqlite")));
        QVERIFY(container.ok());
        ModelContext &context = (*container)->mainContext();
        // A project and one session filed under attention are saved before the board is built, so
        // the board has a card to paint.
        auto *project = context.insert(std::make_unique<Project>(
            QStringLiteral("/p/shop"), QStringLiteral("shop"), QStringLiteral("#FFCC00"), 0));
        auto *session = context.insert(std::make_unique<Session>(
            QStringLiteral("Fix the form"), QStringLiteral("/w"), false, false, false, 0, project));
        session->setColumnRaw(QStringLiteral("attention"));
        QVERIFY(context.save().ok());
        BrindlewickTest::ViewServices services(context);
        AppModel appModel(nullptr);
        BoardView board(context, appModel, services.processes, services.lifecycle, services.clock);
        board.resize(900, 500);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        BoardColumn *column = board.column(SessionColumn::attention);
        // The test waits until the attention column holds exactly one card before picking it.
        QTRY_COMPARE(column->cards().size(), 1);
        SessionCardView *card = column->cards().first();
        // The card's top edge, as the board (with the window behind the card) shows it.
        const auto cardCorner = [&board, card] {
            const QPoint at = card->mapTo(&board, QPoint(card->width() / 2, 3));
            return board.grab().toImage().pixelColor(at);
        };
        // The heading is found by its label text. If no label matches, an invalid QColor is
        // returned, and the comparisons then fail.
        const auto heading = [column] {
            const auto labels = column->findChildren<QLabel *>();
            for (QLabel *label : labels) {
                if (label->text() == ColumnStyle::label(SessionColumn::attention))
                    return label->palette().color(QPalette::WindowText);
            }
            return QColor();
        };
        QVERIFY2(cardCorner().lightnessF() > 0.7, qPrintable(cardCorner().name()));
        QCOMPARE(heading(), ColumnStyle::textColor(SessionColumn::attention, column->palette()));

        AppearanceFollower follower;
        // Here the follower is driven directly with a preference, without a DesktopAppearance.
        follower.follow(ColorScheme::Preference::dark);
        QTRY_VERIFY(cardCorner().lightnessF() < 0.3);
        // The heading is compared with the app's dark palette, because that is the palette the
        // follower installs.
        QCOMPARE(heading(), ColumnStyle::textColor(SessionColumn::attention, darkSchemePalette()));
        follower.follow(ColorScheme::Preference::noPreference);
        QTRY_VERIFY(cardCorner().lightnessF() > 0.7);
        QCOMPARE(heading(), ColumnStyle::textColor(SessionColumn::attention, column->palette()));
    }

    // Without an icon theme every symbol still shows: the bundled drawing, sharp at each scale.
    void everySymbolHasADrawing_data() {
        // One row per symbol name, so a failure names the symbol.
        QTest::addColumn<QString>("name");
        for (const QString &name : symbolNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everySymbolHasADrawing() {
        QFETCH(QString, name);
        // The icon theme settings are saved here and restored at the end.
        const QStringList paths = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        const QString fallback = QIcon::fallbackThemeName();
        // Clearing the search paths and theme name, and setting the fallback to "none", removes
        // every theme source. symbolPixmap must then draw from its bundled artwork.
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QString());
        QIcon::setFallbackThemeName(QStringLiteral("none"));
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            const QPixmap pixmap = symbolPixmap(name, 16, Qt::black, dpr);
            // The pixmap must be sized in device pixels. For example, 16 × 1.5 gives 24, so the
            // size must be 24×24.
            QCOMPARE(pixmap.size(), QSize(qRound(16 * dpr), qRound(16 * dpr)));
            const QImage image = pixmap.toImage();
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += image.pixelColor(x, y).alpha() > 200;
            QVERIFY2(opaque > 4, qPrintable(QStringLiteral("%1 at %2: nothing drawn").arg(name).arg(dpr)));
        }
        QVERIFY(!symbolIcon(name).isNull());
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(fallback);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
