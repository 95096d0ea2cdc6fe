#pragma once

#include <QByteArray>
#include <QString>

namespace Brindlewick {

// Reading the start of a file that must be a regular one, without ever blocking: the file is opened
// non-blocking and refused unless it is a regular file, so a FIFO or device put where a file was
// expected cannot stall the reading thread. Any thread.
struct RegularFileRead {
    bool ok = false;
    // When not ok: errno of the failed call, or 0 when the entry is not a regular file.
    int error = 0;
    // At most the limit asked for.
    QByteArray bytes;
    // The file's size when reading ended (at least what was read).
    qint64 size = 0;

    // The reason in words ("not a regular file", or the system's text for `error`).
    QString reason() const;
};

RegularFileRead readRegularFile(const QString &path, qint64 limit);

} // namespace Brindlewick
