/*
 * Queries GIO's application database and turns its GAppInfo objects into plain DesktopApplication
 * values. describe copies the id, name, executable and an icon name out of one GAppInfo. takeList
 * does that for a whole GList, filtering it and then freeing it, and contentTypeFor guesses a
 * content type from a path and the file's first 4096 bytes. The public functions combine these
 * into the default handler for a scheme or a file, the recommended and other choices for a file,
 * and launching an application with files. GIO objects are released through GObjectPtr or
 * g_list_free_full, and only copied strings reach callers.
 */
#include "platform/desktopapplications.h"

// GLib's headers name struct members "signals"; they come before any Qt header.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <QSet>

#include <cstdio>

#include <algorithm>
#include <memory>

namespace Brindlewick::DesktopApplications {

namespace {

// Drops the one reference a GObjectPtr holds when it goes out of scope.
struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object)
            g_object_unref(object);
    }
};
template <class T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

QString fromUtf8(const char *text) {
    // GIO getters return null for absent fields; these become an empty QString.
    return text ? QString::fromUtf8(text) : QString();
}

DesktopApplication describe(GAppInfo *info) {
    DesktopApplication app;
    // The strings belong to info, so they are copied into QStrings before info is released.
    app.id = fromUtf8(g_app_info_get_id(info));
    app.name = fromUtf8(g_app_info_get_display_name(info));
    app.executable = fromUtf8(g_app_info_get_executable(info));
    // An icon that is neither themed nor file-based leaves iconName empty.
    if (GIcon *icon = g_app_info_get_icon(info)) {
        // A themed icon's names are tried in order; the first is the application's own.
        if (G_IS_THEMED_ICON(icon)) {
            const gchar *const *names = g_themed_icon_get_names(G_THEMED_ICON(icon));
            if (names && names[0])
                app.iconName = QString::fromUtf8(names[0]);
        } else if (G_IS_FILE_ICON(icon)) {
            GFile *file = g_file_icon_get_file(G_FILE_ICON(icon));
            // g_file_get_path returns null for a file with no local path, leaving iconName empty;
            // the string it returns is owned here and freed after copying.
            gchar *path = file ? g_file_get_path(file) : nullptr;
            app.iconName = fromUtf8(path);
            g_free(path);
        }
    }
    return app;
}

// Takes ownership of a GList of GAppInfo and returns the ones with an id, in list order.
QList<DesktopApplication> takeList(GList *list, bool onlyShown) {
    QList<DesktopApplication> result;
    for (GList *item = list; item; item = item->next) {
        auto *info = static_cast<GAppInfo *>(item->data);
        // Entries without an id are skipped; onlyShown also drops applications that should not
        // appear in menus.
        if (g_app_info_get_id(info) && (!onlyShown || g_app_info_should_show(info)))
            result.append(describe(info));
    }
    // Frees the list and drops one reference per element, skipped ones included.
    g_list_free_full(list, g_object_unref);
    return result;
}

void sortByName(QList<DesktopApplication> &apps) {
    std::stable_sort(apps.begin(), apps.end(), [](const DesktopApplication &a, const DesktopApplication &b) {
        // The stable sort keeps GIO's order among names that compare equal in the current locale.
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
}

QString contentTypeFor(const QString &filePath, bool *uncertainOut) {
    const QByteArray name = filePath.toUtf8();
    // Reading the first bytes lets GIO tell a text file without a known extension from binary.
    QByteArray head;
    // If the file cannot be opened, head stays empty and the guess rests on the name alone.
    if (FILE *f = std::fopen(name.constData(), "rb")) {
        head.resize(4096);
        // The buffer shrinks to what fread read, so a 100-byte file gives a 100-byte sample.
        head.resize(static_cast<qsizetype>(std::fread(head.data(), 1, 4096, f)));
        std::fclose(f);
    }
    gboolean uncertain = FALSE;
    // The uncertain flag is passed on only when the caller asks for it; contentTypeOf does not.
    gchar *type = g_content_type_guess(name.constData(), reinterpret_cast<const guchar *>(head.constData()),
                                       static_cast<gsize>(head.size()), &uncertain);
    if (uncertainOut)
        *uncertainOut = uncertain;
    const QString result = fromUtf8(type);
    g_free(type);
    return result;
}

} // namespace

std::optional<DesktopApplication> defaultForURIScheme(const QString &scheme) {
    if (scheme.isEmpty())
        return std::nullopt;
    // The GAppInfo comes with a reference owned here, released by GObjectPtr after describe has
    // copied what it needs.
    GObjectPtr<GAppInfo> info(g_app_info_get_default_for_uri_scheme(scheme.toUtf8().constData()));
    if (!info)
        return std::nullopt;
    return describe(info.get());
}

QString contentTypeOf(const QString &filePath) {
    return contentTypeFor(filePath, nullptr);
}

std::optional<DesktopApplication> defaultForFile(const QString &filePath) {
    const QString type = contentTypeOf(filePath);
    if (type.isEmpty())
        return std::nullopt;
    // FALSE means the default does not have to accept URIs, so applications that take only local
    // paths are still found.
    GObjectPtr<GAppInfo> info(g_app_info_get_default_for_type(type.toUtf8().constData(), FALSE));
    if (!info)
        return std::nullopt;
    return describe(info.get());
}

ApplicationChoices applicationsForFile(const QString &filePath) {
    ApplicationChoices choices;
    choices.contentType = contentTypeOf(filePath);
    // Without a content type nothing is recommended, and every shown application goes to others.
    if (!choices.contentType.isEmpty())
        choices.recommended =
            takeList(g_app_info_get_recommended_for_type(choices.contentType.toUtf8().constData()), false);
    // Recommended ids are left out of others so no application appears twice; recommended entries
    // are not filtered by whether they show in menus.
    QSet<QString> seen;
    for (const DesktopApplication &app : std::as_const(choices.recommended))
        seen.insert(app.id);
    for (const DesktopApplication &app : takeList(g_app_info_get_all(), true)) {
        if (!seen.contains(app.id))
            choices.others.append(app);
    }
    // Sorting after the split orders each list by name on its own, keeping recommended ones first.
    sortByName(choices.recommended);
    sortByName(choices.others);
    return choices;
}

Result<void> launch(const QString &applicationID, const QStringList &filePaths) {
    GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new(applicationID.toUtf8().constData()));
    if (!info)
        return Error{QStringLiteral("no application with the id %1").arg(applicationID)};
    GList *files = nullptr;
    for (const QString &path : filePaths) {
        // A text with a scheme is a URI already; anything else is a local path.
        const QByteArray bytes = path.toUtf8();
        GFile *file = path.contains(QLatin1String("://")) ? g_file_new_for_uri(bytes.constData())
                                                          : g_file_new_for_path(bytes.constData());
        // Appending keeps the files in the order given.
        files = g_list_append(files, file);
    }
    GError *error = nullptr;
    const gboolean started = g_app_info_launch(G_APP_INFO(info.get()), files, nullptr, &error);
    // The GFile list is freed whether or not the launch started.
    g_list_free_full(files, g_object_unref);
    if (!started) {
        // A failure without a GError gets a generic message; g_clear_error frees the error and
        // sets the pointer back to null.
        const QString message = error ? QString::fromUtf8(error->message) : QStringLiteral("launch failed");
        g_clear_error(&error);
        return Error{message};
    }
    return {};
}

} // namespace Brindlewick::DesktopApplications
