/*
 * Saves window positions as a versioned JSON document, reads them back, and fits a remembered
 * window onto the current screens. encode writes the main window and each session window as frame
 * and client rectangles plus a maximised flag. decode accepts only version 1 and drops single
 * entries whose rectangles or session id do not parse. load and save add file access: load falls
 * back to the default state for a missing, unreadable or malformed file, and save creates the
 * folder and replaces the file in one step. placedOnScreens works on rectangles alone and touches
 * no file.
 */
#include "persistence/windowstatestore.h"

#include "base/atomicfile.h"
#include "base/logging.h"
#include "models/uuidtext.h"
#include "persistence/appsupportpaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Brindlewick {

namespace {

QJsonArray rectJson(const QRect &r) {
    // Stored as [x, y, width, height], the order rectFrom reads back.
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

std::optional<QRect> rectFrom(const QJsonValue &value) {
    const QJsonArray a = value.toArray();
    // Anything but a four-element array, including a missing key, yields no rectangle.
    if (a.size() != 4)
        return std::nullopt;
    for (const QJsonValue &v : a) {
        // Qt holds every JSON number as a double; a string, boolean or null element rejects the
        // rectangle.
        if (!v.isDouble())
            return std::nullopt;
    }
    const QRect r(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
    // An empty or negative size is rejected, so a decoded window always has a positive width and
    // height.
    if (r.width() <= 0 || r.height() <= 0)
        return std::nullopt;
    return r;
}

QJsonObject windowJson(const RememberedWindow &w) {
    return QJsonObject{{QStringLiteral("frame"), rectJson(w.frame)},
                       {QStringLiteral("client"), rectJson(w.client)},
                       {QStringLiteral("maximized"), w.maximized}};
}

std::optional<RememberedWindow> windowFrom(const QJsonValue &value) {
    const QJsonObject o = value.toObject();
    const auto frame = rectFrom(o.value(QStringLiteral("frame")));
    const auto client = rectFrom(o.value(QStringLiteral("client")));
    // Both rectangles are required; a missing maximised flag reads as false.
    if (!frame || !client)
        return std::nullopt;
    return RememberedWindow{*frame, *client, o.value(QStringLiteral("maximized")).toBool()};
}

// Keeps a span inside the area: the start is first pulled back so the end fits, then pushed up to
// the area's start. Start 1800, length 400, area 0 with length 1920: min(1800, 1520) = 1520, then
// max(0, 1520) = 1520. When the span is longer than the area, the max wins and it starts at
// areaStart.
int clampedStart(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

WindowStateStore::WindowStateStore(QString path)
    : m_path(std::move(path)) {}

WindowStateStore WindowStateStore::standard() {
    return WindowStateStore(AppSupportPaths::storeFolder() + QStringLiteral("/window-state.json"));
}

QByteArray WindowStateStore::encode(const WindowState &state) {
    // The version key lets decode reject documents written in any other layout.
    QJsonObject root{{QStringLiteral("version"), 1},
                     {QStringLiteral("mainWindowOpen"), state.mainWindowOpen},
                     {QStringLiteral("mainWindowActive"), state.mainWindowActive}};
    if (state.mainWindow)
        root.insert(QStringLiteral("mainWindow"), windowJson(*state.mainWindow));
    QJsonArray sessions;
    for (const RememberedSessionWindow &s : state.sessionWindows) {
        QJsonObject o = windowJson(s.window);
        // The session id goes into the same object as the rectangles, so each array entry stands
        // on its own.
        o.insert(QStringLiteral("sessionID"), uuidText(s.sessionID));
        sessions.append(o);
    }
    root.insert(QStringLiteral("sessionWindows"), sessions);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<WindowState> WindowStateStore::decode(const QByteArray &json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A parse error, a root that is not an object, or any version other than 1 (a missing one
    // reads as 0) discards the whole document.
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        doc.object().value(QStringLiteral("version")).toInt() != 1)
        return std::nullopt;
    const QJsonObject root = doc.object();
    WindowState state;
    // Missing flags mean an open main window that is not in front, the same as a default
    // WindowState.
    state.mainWindowOpen = root.value(QStringLiteral("mainWindowOpen")).toBool(true);
    state.mainWindowActive = root.value(QStringLiteral("mainWindowActive")).toBool(false);
    // A missing or broken mainWindow leaves it unset instead of failing the whole decode.
    state.mainWindow = windowFrom(root.value(QStringLiteral("mainWindow")));
    // An entry that does not parse is dropped alone; the others still come back.
    for (const QJsonValue &v : root.value(QStringLiteral("sessionWindows")).toArray()) {
        const auto id = parseUuid(v.toObject().value(QStringLiteral("sessionID")).toString());
        const auto window = windowFrom(v);
        if (id && window)
            state.sessionWindows.push_back({*id, *window});
    }
    return state;
}

WindowState WindowStateStore::load() const {
    QFile file(m_path);
    // A missing file returns the empty state without a warning, unlike the two failures below.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp, "window state unreadable: %s", qUtf8Printable(file.errorString()));
        return {};
    }
    const auto state = decode(file.readAll());
    if (!state) {
        qCWarning(lcApp, "window state malformed, ignored: %s", qUtf8Printable(m_path));
        return {};
    }
    return *state;
}

Result<void> WindowStateStore::save(const WindowState &state) const {
    // The folder is the path up to its last slash; it is made owner-only before the file is
    // replaced with owner-only permissions.
    const QString folder = m_path.left(m_path.lastIndexOf(QLatin1Char('/')));
    AppSupportPaths::makePath(folder, 0700);
    return AtomicFile::replace(m_path, encode(state), 0600);
}

RememberedWindow WindowStateStore::placedOnScreens(const RememberedWindow &window,
                                                   const QVector<QRect> &available) {
    // With no screen areas known, the window is returned unchanged.
    if (available.isEmpty())
        return window;
    QRect area = available.first();
    // Starting from 0 with a strict comparison means the first screen wins a tie and a window
    // overlapping no screen keeps the first area.
    qint64 best = 0;
    for (const QRect &a : available) {
        const QRect overlap = a.intersected(window.frame);
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && size > best) {
            best = size;
            area = a;
        }
    }
    // The decorations keep their size; only the client gives way when the screen is too small.
    const QMargins decoration(
        window.client.left() - window.frame.left(), window.client.top() - window.frame.top(),
        window.frame.right() - window.client.right(), window.frame.bottom() - window.client.bottom());
    QRect frame = window.frame;
    // Each side is capped at the area's size, e.g. a 2000-wide frame on a 1920-wide area becomes
    // 1920 wide.
    frame.setWidth(std::min(frame.width(), area.width()));
    frame.setHeight(std::min(frame.height(), area.height()));
    // Each axis is then clamped so the whole frame lies inside the chosen area.
    frame.moveTo(clampedStart(frame.x(), frame.width(), area.x(), area.width()),
                 clampedStart(frame.y(), frame.height(), area.y(), area.height()));
    RememberedWindow out = window;
    out.frame = frame;
    // The client is taken from the new frame with the old decoration margins, so only the client
    // loses size when the frame shrinks.
    out.client = frame.marginsRemoved(decoration);
    return out;
}

} // namespace Brindlewick
