/*
 * Makes throwaway homes and size-limited disks for tests, and reads and writes whole files.
 * TempHome points this process's HOME and XDG data, config and runtime variables at its own
 * folders and sends user-scope QSettings there. SmallDisk mounts a tmpfs of the given size over a
 * temporary folder.
 */
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/mount.h>

namespace BrindlewickTest {

TempHome::TempHome()
    : m_oldHome(qgetenv("HOME")) {
    QDir().mkpath(runtimeDir());
    // The runtime folder is readable, writable and searchable by its owner only.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", QFile::encodeName(path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome());
}

// Only HOME is put back; the XDG variables and the QSettings path keep pointing at this home's
// folders.
TempHome::~TempHome() {
    qputenv("HOME", m_oldHome);
}

// Example: size "1M" gives the options "size=1M,mode=0755". Without the right to mount, m_mounted
// stays false and the folder is an ordinary directory.
SmallDisk::SmallDisk(const QString &size) {
    const QByteArray options = "size=" + size.toLatin1() + ",mode=0755";
    m_mounted = m_dir.isValid() && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                                           options.constData()) == 0;
}

// MNT_DETACH detaches the mount even while files on it are still open.
SmallDisk::~SmallDisk() {
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A short write also gives false.
bool writeFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(data) == data.size();
}

} // namespace BrindlewickTest
