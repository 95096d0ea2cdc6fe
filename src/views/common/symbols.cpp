/*
 * Turns symbol names into icons and tinted pixmaps. symbolIcon finds a name in the table, tries
 * its theme names in order, then a bundled SVG, and last the name itself as a theme icon, caching
 * each answer until the icon theme changes; monochrome results are wrapped in SymbolIconEngine so
 * they take the palette's text colour when drawn. symbolPixmap renders any symbol as a one-colour
 * silhouette and caches it, and showSymbol attaches a keeper to a QLabel that renders that pixmap
 * again on palette changes and on show.
 */
#include "views/common/symbols.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in a global function;
// symbolIcon runs it once before any bundled drawing is looked for.
static void initBundledSymbols() {
    Q_INIT_RESOURCE(resources);
}

namespace Brindlewick {

namespace {

// themeNames holds at most four; an entry with fewer leaves the rest null, which ends the lookup
// loop, and an empty list goes straight to the bundled drawing.
struct SymbolEntry {
    const char *name;
    // Freedesktop icon names tried in order; monochrome ("-symbolic") ones first because they tint well.
    const char *themeNames[4];
};

// To add a symbol: a line here and, when it should look the same on every desktop,
// resources/symbols/<name>.svg (16 × 16, black on transparent).
const SymbolEntry symbolTable[] = {
    {"exclamationmark.circle", {"emblem-important-symbolic", "dialog-warning-symbolic", "dialog-warning"}},
    {"checkmark.circle", {"emblem-ok-symbolic", "object-select-symbolic", "emblem-default"}},
    {"arrow.triangle.2.circlepath", {"view-refresh-symbolic", "view-refresh"}},
    // No theme names a quotation bubble; the bundled drawing is the one used.
    {"quote.bubble.fill", {}},
    {"folder", {"folder-symbolic", "folder"}},
    {"xmark.circle", {"window-close-symbolic", "window-close", "process-stop"}},
    {"questionmark.folder", {"folder-visiting-symbolic", "folder-visiting", "dialog-question-symbolic"}},
    {"rectangle.3.group", {"view-grid-symbolic", "view-grid"}},
    {"list.bullet.rectangle", {"view-list-bullet-symbolic", "view-list"}},
    {"exclamationmark.triangle.fill", {"dialog-warning-symbolic", "dialog-warning"}},
    {"gearshape", {"emblem-system-symbolic", "preferences-system"}},
    {"doc.on.doc", {"edit-copy-symbolic", "edit-copy"}},
    {"checkmark", {"object-select-symbolic", "object-select"}},
    {"plus", {"list-add-symbolic", "list-add"}},
    {"arrow.clockwise", {"view-refresh-symbolic", "view-refresh"}},
    {"magnifyingglass", {"edit-find-symbolic", "system-search-symbolic", "edit-find"}},
    {"xmark.circle.fill", {"edit-clear-symbolic", "edit-clear", "window-close-symbolic"}},
    {"server.rack", {"network-server-symbolic", "network-server", "drive-multidisk-symbolic"}},
    {"book", {"accessories-dictionary-symbolic", "help-browser-symbolic", "accessories-dictionary"}},
    {"book.badge.plus", {"bookmark-new-symbolic", "bookmark-new", "list-add-symbolic"}},
    {"pencil", {"document-edit-symbolic", "edit-symbolic", "document-edit"}},
    {"folder.badge.minus", {"edit-delete-symbolic", "edit-delete"}},
    {"lock.fill", {"changes-prevent-symbolic", "object-locked", "system-lock-screen"}},
    {"exclamationmark.triangle", {"dialog-warning-symbolic", "dialog-warning"}},
    {"play.circle.fill", {"media-playback-start-symbolic", "media-playback-start"}},
    {"terminal", {"utilities-terminal-symbolic", "utilities-terminal"}},
    {"folder.badge.plus", {"folder-new-symbolic", "folder-new"}},
    // No common theme has a magic wand; the bundled drawing is the one used.
    {"wand.and.stars", {}},
    {"doc", {"x-office-document-symbolic", "x-office-document", "text-x-generic"}},
    {"doc.text", {"text-x-generic-symbolic", "text-x-generic"}},
    {"doc.plaintext", {"text-x-generic-symbolic", "text-x-script", "text-x-generic"}},
    {"doc.richtext", {"document-edit-symbolic", "text-x-generic-symbolic", "text-x-generic"}},
    {"doc.badge.ellipsis",
     {"document-properties-symbolic", "view-more-horizontal-symbolic", "text-x-generic"}},
    {"doc.questionmark", {"dialog-question-symbolic", "dialog-question"}},
    {"photo", {"image-x-generic-symbolic", "image-x-generic"}},
    {"chevron.up", {"go-up-symbolic", "pan-up-symbolic", "go-up"}},
    {"chevron.down", {"go-down-symbolic", "pan-down-symbolic", "go-down"}},
    {"trash", {"user-trash-symbolic", "edit-delete-symbolic", "user-trash"}},
    {"note.text", {"text-x-generic-symbolic", "accessories-text-editor-symbolic", "text-x-generic"}},
    {"bolt.horizontal.circle", {"network-transmit-symbolic", "emblem-synchronizing-symbolic"}},
    {"checkmark.circle.fill", {"emblem-ok-symbolic", "object-select-symbolic", "emblem-default"}},
    {"xmark.octagon.fill", {"dialog-error-symbolic", "process-stop-symbolic", "dialog-error"}},
    {"textformat.size",
     {"preferences-desktop-font-symbolic", "font-select-symbolic", "preferences-desktop-font",
      "font-x-generic"}},
};

// A monochrome symbol (a bundled drawing or a theme's "-symbolic" icon) painted in the text colour
// of the application's palette at the moment it is drawn, so that it follows light and dark; the
// bundled drawings are rendered from their SVG at the device size asked for, sharp at any scale.
class SymbolIconEngine final : public QIconEngine {
public:
    // Either svgPath names a bundled drawing or, when it is empty, themeIcon supplies the shape;
    // pixmap() checks svgPath first.
    SymbolIconEngine(const QString &svgPath, const QIcon &themeIcon)
        : m_svgPath(svgPath)
        , m_theme(themeIcon) {}

    // Draws the shape centred in the largest square of the asked size, then keeps only its alpha
    // and fills it with the tint; results are cached by size, colour and state.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        if (size.isEmpty())
            return {};
        const QColor color = tint(mode);
        // The key holds the tint rather than the mode, so a palette change gives a new key: a 32 ×
        // 32 request in opaque black gives "32x32|ff000000|" followed by the state's number.
        const QString key = QString::number(size.width()) + QLatin1Char('x') +
                            QString::number(size.height()) + QLatin1Char('|') +
                            QString::number(color.rgba(), 16) + QLatin1Char('|') +
                            QString::number(int(state));
        if (auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return *it;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // A 40 × 24 request draws into the 24 × 24 square at (8, 0); the rest stays
            // transparent.
            const int side = qMin(size.width(), size.height());
            const QRect square((size.width() - side) / 2, (size.height() - side) / 2, side, side);
            if (!m_svgPath.isEmpty()) {
                // A renderer is built for each pixmap not yet cached and draws the SVG scaled to
                // the square, so it is sharp at any size.
                QSvgRenderer renderer(m_svgPath);
                renderer.render(&p, square);
            } else {
                // The theme icon is asked for in Normal mode whatever the mode here, because the
                // mode's look comes from the tint alone.
                p.drawPixmap(square, m_theme.pixmap(square.size(), QIcon::Normal, state));
            }
            // SourceIn keeps the drawn alpha and replaces every colour with the tint, so neither
            // the theme's grey nor the SVG's black shows.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image.rect(), color);
        }
        QPixmap result = QPixmap::fromImage(std::move(image));
        // The cache is dropped whole once it exceeds 64 pixmaps, which bounds it across palette
        // and size changes.
        if (m_cache.size() > 64)
            m_cache.clear();
        m_cache.insert(key, result);
        return result;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        // Asks for device pixels, the rect size times the ratio (a 16 × 16 rect at 2.0 renders 32
        // × 32), then marks the pixmap with that ratio so it draws at the logical size.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * dpr, mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, pm);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    // Only the sizes offered to callers; pixmap() renders any size asked for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) const override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    // A clone has the same source but starts with an empty cache.
    QIconEngine *clone() const override { return new SymbolIconEngine(m_svgPath, m_theme); }
    QString key() const override { return QStringLiteral("BrindlewickSymbol"); }

private:
    // The colour is read from the application palette at each draw, not stored, which is how a
    // live icon follows a palette switch: disabled icons get the disabled window text, selected
    // ones the highlighted text, Normal and Active the active window text.
    static QColor tint(QIcon::Mode mode) {
        const QPalette palette = QApplication::palette();
        switch (mode) {
        case QIcon::Disabled:
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        case QIcon::Selected:
            return palette.color(QPalette::Active, QPalette::HighlightedText);
        case QIcon::Normal:
        case QIcon::Active:
            break;
        }
        return palette.color(QPalette::Active, QPalette::WindowText);
    }

    QString m_svgPath;
    QIcon m_theme;
    QHash<QString, QPixmap> m_cache;
};

} // namespace

QIcon symbolIcon(const QString &sfName) {
    // The resource registration and the fallback-theme choice run once, on the first call.
    static bool initialised = false;
    if (!initialised) {
        initBundledSymbols();
        // Outside a full desktop Qt looks only in "hicolor"; Adwaita (installed with the app's
        // packages) fills the gaps without overriding the desktop's own theme.
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        initialised = true;
    }
    static QHash<QString, QIcon> cache;
    // Icons depend on the current theme, so the whole cache is dropped when the theme name has
    // changed since the last call.
    static QString cachedTheme = QIcon::themeName();
    if (cachedTheme != QIcon::themeName()) {
        cache.clear();
        cachedTheme = QIcon::themeName();
    }
    if (auto it = cache.constFind(sfName); it != cache.constEnd())
        return *it;

    QIcon icon;
    // A linear scan of the table; the first entry with the name decides, and the loop ends after
    // it whether or not an icon was found.
    for (const SymbolEntry &entry : symbolTable) {
        if (sfName != QLatin1String(entry.name))
            continue;
        for (const char *themeName : entry.themeNames) {
            if (!themeName)
                break;
            const QString n = QString::fromLatin1(themeName);
            if (QIcon::hasThemeIcon(n)) {
                // A theme's symbolic icon is a silhouette in the theme's own grey: painted in the
                // palette's text colour it stays visible on dark windows. Coloured ones stay as drawn.
                icon = n.endsWith(QLatin1String("-symbolic"))
                           ? QIcon(new SymbolIconEngine(QString(), QIcon::fromTheme(n)))
                           : QIcon::fromTheme(n);
                break;
            }
        }
        const QString bundled = QStringLiteral(":/symbols/") + sfName + QStringLiteral(".svg");
        // The bundled drawing is only a fallback here; a theme icon found above wins even when a
        // drawing exists.
        if (icon.isNull() && QFile::exists(bundled))
            icon = QIcon(new SymbolIconEngine(bundled, QIcon()));
        break;
    }
    // A name of no entry, or one whose theme names the desktop lacks: the name itself may be a theme icon.
    if (icon.isNull())
        icon = QIcon::fromTheme(sfName);
    // A null icon is cached too, so a name nothing knows is not looked up again until the theme
    // changes.
    cache.insert(sfName, icon);
    return icon;
}

QStringList symbolNames() {
    QStringList names;
    for (const SymbolEntry &entry : symbolTable)
        names << QString::fromLatin1(entry.name);
    return names;
}

// Renders a symbol as a square silhouette of `size` logical pixels in one colour, whatever the
// source's colours; size 16 at ratio 1.5 gives a 24 × 24 image marked with ratio 1.5.
QPixmap symbolPixmap(const QString &sfName, int size, const QColor &color, qreal devicePixelRatio) {
    static QHash<QString, QPixmap> cache;
    // The theme name is part of the key because symbolIcon's answer changes with the theme.
    const QString key = sfName + QLatin1Char('|') + QString::number(size) + QLatin1Char('|') +
                        QString::number(color.rgba(), 16) + QLatin1Char('|') +
                        QString::number(devicePixelRatio) + QLatin1Char('|') + QIcon::themeName();
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    // At least one device pixel, so a zero size or ratio still yields a valid image.
    const int device = qMax(1, qRound(size * devicePixelRatio));
    QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        const QPixmap source = symbolIcon(sfName).pixmap(QSize(device, device));
        // The icon may hand back a smaller or non-square pixmap; it is scaled to fit and centred,
        // so 32 × 16 into 48 becomes 48 × 24 at (0, 12).
        const QSize scaled = source.size().scaled(device, device, Qt::KeepAspectRatio);
        p.drawPixmap(QRect(QPoint((device - scaled.width()) / 2, (device - scaled.height()) / 2), scaled),
                     source);
        // Keep the shape, replace its colours: a theme's coloured icon becomes a silhouette.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    if (cache.size() > 512)
        cache.clear();
    cache.insert(key, pixmap);
    return pixmap;
}

namespace {

// Keeps a label's symbol in its palette's colours and at its screen's density.
class SymbolLabelKeeper final : public QObject {
public:
    // Parented to the label, so it is deleted with it, and it filters that label's own events.
    explicit SymbolLabelKeeper(QLabel *label)
        : QObject(label)
        , m_label(label) {
        label->installEventFilter(this);
    }

    // Replaces what the label shows and draws it at once; an empty name clears the pixmap.
    void set(const QString &name, int size, std::function<QColor(const QPalette &)> color) {
        m_name = name;
        m_size = size;
        m_color = std::move(color);
        render();
    }

    // Renders again on palette changes and when shown, where the label's device pixel ratio is
    // read afresh; every event still passes on to the label.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_label)
            return false;
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::Show:
            render();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void render() {
        if (m_name.isEmpty()) {
            m_shown = 0;
            m_label->setPixmap(QPixmap());
            return;
        }
        const QPalette &palette = m_label->palette();
        // Without a colour function the label's window-text colour is used.
        const QColor color = m_color ? m_color(palette) : palette.color(QPalette::WindowText);
        const qreal dpr = m_label->devicePixelRatioF();
        const QPixmap next = symbolPixmap(m_name, m_size, color, dpr);
        // Skips setPixmap when the cache returned the pixmap already shown, which spares the label
        // a needless update.
        if (next.cacheKey() == m_shown)
            return;
        m_shown = next.cacheKey();
        m_label->setPixmap(next);
    }

    QLabel *m_label;
    QString m_name;
    int m_size = 16;
    std::function<QColor(const QPalette &)> m_color;
    qint64 m_shown = 0;
};

} // namespace

// Reuses the keeper already attached to the label, so repeated calls change one keeper rather than
// stacking event filters.
void showSymbol(QLabel *label, const QString &sfName, int size,
                std::function<QColor(const QPalette &)> color) {
    // The keeper has no meta-object of its own, so it is told apart by its C++ type.
    SymbolLabelKeeper *keeper = nullptr;
    for (QObject *child : label->children()) {
        if ((keeper = dynamic_cast<SymbolLabelKeeper *>(child)))
            break;
    }
    if (!keeper)
        keeper = new SymbolLabelKeeper(label);
    keeper->set(sfName, size, std::move(color));
}

} // namespace Brindlewick
