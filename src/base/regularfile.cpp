/*
 * Reads up to a byte limit from a path only when it names a regular file, and returns a
 * RegularFileRead with either the bytes and a final size or the errno of the call that failed. The
 * open uses O_NONBLOCK so that a FIFO cannot stall it, fstat then refuses any entry that is not a
 * regular file, and the read loop doubles its buffer up to the limit.
 */
#include "base/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brindlewick {

QString RegularFileRead::reason() const {
    if (error == 0)
        return QStringLiteral("not a regular file");
    return QString::fromLocal8Bit(std::strerror(error));
}

RegularFileRead readRegularFile(const QString &path, qint64 limit) {
    RegularFileRead out;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = S_ISREG(st.st_mode) ? errno : 0;
        ::close(fd);
        return out;
    }
    // A negative limit counts as zero, so the loop below never runs and an empty result comes back
    // with ok set.
    limit = qMax<qint64>(limit, 0);
    // Sized by the file, grown when it turns out longer (a file that grows, or one under /proc that
    // reports a size of 0).
    QByteArray data(int(qMin<qint64>(limit, qMax<qint64>(st.st_size, 0))), Qt::Uninitialized);
    qint64 got = 0;
    while (got < limit) {
        if (got == data.size())
            data.resize(int(qMin<qint64>(limit, qMax<qint64>(got * 2, 4096))));
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        // A read interrupted by a signal is retried rather than treated as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.error = errno;
            ::close(fd);
            return out;
        }
        if (n == 0)
            break;
        got += n;
    }
    struct stat after {};
    // The size reported is the larger of the final fstat size and the bytes read, so a file that
    // grew or reports 0 still shows at least what was read. If this second fstat fails, the count
    // read is used.
    out.size = ::fstat(fd, &after) == 0 ? qMax<qint64>(after.st_size, got) : got;
    ::close(fd);
    data.resize(int(got));
    out.bytes = std::move(data);
    out.ok = true;
    return out;
}

} // namespace Brindlewick
