/*
 * Reads, merges and rewrites a settings file so that the app's hook entries are installed or
 * removed, and reports the file's current state. install() and uninstall() both go through
 * apply(). apply() holds a mutex shared by every copy of the installer, creates the folder when
 * needed, backs up non-empty existing content, asks HookSettingsMerge for the new bytes and
 * replaces the file through AtomicFile. The *Later variants run the same calls on a one-thread
 * pool, using worker() copies. status() reads the file without taking the mutex.
 */
#include "services/hooks/hooksettingsinstaller.h"

#include "base/atomicfile.h"
#include "base/localization.h"
#include "base/logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace Brindlewick {

namespace {

using InstallError = HookSettingsInstaller::InstallError;

// Wraps a merge refusal so that the user sees its localised description, while mergeError keeps
// the structured cause for callers that branch on it.
InstallError mergeFailure(const HookSettingsMerge::MergeError &error) {
    return InstallError{{error.description()}, error};
}

// Returns nullopt both when the file cannot be opened and when a read fails partway, so a partial
// read is never taken as the file's content.
std::optional<QByteArray> readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

} // namespace

HookSettingsInstaller::HookSettingsInstaller(const QString &settingsURL, const QString &directory)
    : m_settingsURL(settingsURL)
    , m_directory(directory)
    , m_queue(std::make_shared<QThreadPool>())
    , m_writing(std::make_shared<std::mutex>()) {
    // With one thread the pool becomes a serial queue: tasks from installLater and uninstallLater
    // run one at a time.
    m_queue->setMaxThreadCount(1);
}

HookSettingsInstaller HookSettingsInstaller::worker() const {
    HookSettingsInstaller copy = *this;
    copy.m_queue.reset();
    return copy;
}

HookSettingsInstaller HookSettingsInstaller::standard() {
    const QString directory = QDir::homePath() + QStringLiteral("/.claude");
    return HookSettingsInstaller(directory + QStringLiteral("/settings.json"), directory);
}

HookSettingsInstaller::Status HookSettingsInstaller::status() const {
    if (!QFileInfo::exists(m_settingsURL))
        return Status::noFile;
    const auto data = readAll(m_settingsURL);
    if (!data)
        return Status::invalidJSON;
    // An empty file reports notInstalled rather than invalidJSON, which matches merged(): it
    // treats empty data as an empty object. An unreadable file reports invalidJSON.
    if (data->isEmpty())
        return Status::notInstalled;
    if (!HookSettingsMerge::isValidJSON(*data))
        return Status::invalidJSON;
    return HookSettingsMerge::isInstalled(*data) ? Status::installed : Status::notInstalled;
}

Result<void, InstallError> HookSettingsInstaller::install() const {
    return apply(HookSettingsMerge::Mode::install);
}

Result<void, InstallError> HookSettingsInstaller::uninstall() const {
    return apply(HookSettingsMerge::Mode::uninstall);
}

Result<void, InstallError> HookSettingsInstaller::apply(HookSettingsMerge::Mode mode) const {
    // The read, the backup and the replacement belong together: another change waits.
    const std::lock_guard<std::mutex> serial(*m_writing);
    if (!QFileInfo(m_directory).isDir()) {
        if (!QDir().mkpath(m_directory))
            return InstallError{{L("フォルダ %@ を作成できませんでした。", m_directory)}, std::nullopt};
        // Owner-only permissions are set only on a folder created here; an existing folder keeps
        // its mode.
        QFile::setPermissions(m_directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::optional<QByteArray> content;
    if (QFileInfo::exists(m_settingsURL)) {
        content = readAll(m_settingsURL);
        if (!content)
            return mergeFailure(HookSettingsMerge::MergeError::unexpectedStructure(
                HookSettingsMerge::MergeError::unreadableDetail()));
        // Empty content gets no backup, since merged() treats it like a missing file.
        if (!content->isEmpty())
            backup(*content);
    }

    // content stays nullopt for a missing file, and merged() then starts from an empty object.
    const auto merged = HookSettingsMerge::merged(content, mode);
    if (!merged)
        return mergeFailure(merged.error());

    if (auto written = AtomicFile::replace(m_settingsURL, merged.value()); !written)
        return InstallError{written.error(), std::nullopt};

    qCInfo(lcHookSettings, "settings.json updated (%s)", qUtf8Printable(HookSettingsMerge::modeText(mode)));
    return {};
}

QString HookSettingsInstaller::backupPath() const {
    const QString stamp =
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_directory + QStringLiteral("/settings.json.bak-") + stamp;
    // Two changes in one second keep both backups; the first holds the user's own file.
    QString path = base;
    // If base already exists, n = 2 tries base-2; if that exists too, base-3 is tried, and so on
    // until a free name is found.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QLatin1Char('-') + QString::number(n);
    return path;
}

void HookSettingsInstaller::backup(const QByteArray &content) const {
    // A failed backup is only logged; apply() still goes on to replace the settings file.
    const QString path = backupPath();
    // Written like the settings file itself, so that a full disk leaves no truncated backup.
    if (!AtomicFile::replace(path, content, 0600))
        qCCritical(lcHookSettings, "Failed to write settings backup at %s", qUtf8Printable(path));
}

} // namespace Brindlewick
