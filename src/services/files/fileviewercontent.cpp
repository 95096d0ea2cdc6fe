#include "services/files/fileviewercontent.h"

#include "services/files/fileclassifier.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brindlewick {

namespace {

// The whole file, or nothing when it cannot be read; `size` is what was found at the end. Reads
// one byte past the limit to notice a file that grew since it was classified.
std::optional<QByteArray> readAtMost(const QString &path, qint64 limit, qint64 *size) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray data;
    data.resize(int(qMin<qint64>(limit + 1, qMax<qint64>(st.st_size, 0) + 1)));
    qint64 got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > limit)
                break;
            data.resize(int(qMin<qint64>(limit + 1, qMax<qint64>(got * 2, 4096))));
        }
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    struct stat after {};
    *size = ::fstat(fd, &after) == 0 ? qMax<qint64>(after.st_size, got) : got;
    ::close(fd);
    data.resize(int(got));
    return data;
}

} // namespace

QString FileViewerContent::decode(const QByteArray &bytes) {
    return QString::fromUtf8(bytes);
}

FileViewerContent FileViewerContent::load(const QString &path) {
    const auto classified = FileClassifier::classify(path, maxPreviewBytes, maxImageBytes);
    if (!classified)
        return of(Kind::unreadable);
    using C = FileClassifier::Kind;
    switch (classified->kind) {
    case C::tooLarge:
        return of(Kind::tooLarge, {}, std::nullopt, {}, classified->byteCount);
    case C::image:
        return of(Kind::image, {}, std::nullopt, path);
    case C::binary:
        return of(Kind::binary);
    case C::markdown:
    case C::code:
    case C::plainText:
    case C::svg:
        break;
    }
    qint64 size = 0;
    const auto bytes = readAtMost(path, maxPreviewBytes, &size);
    if (!bytes)
        return of(Kind::unreadable);
    // Grew past the limit after it was classified (a log being written, say).
    if (bytes->size() > maxPreviewBytes)
        return of(Kind::tooLarge, {}, std::nullopt, {}, size);
    const QString text = decode(*bytes);
    switch (classified->kind) {
    case C::markdown:
        return of(Kind::markdown, text);
    case C::code:
        return of(Kind::code, text, classified->language);
    case C::svg:
        return of(Kind::svg, text, std::nullopt, path);
    default:
        return of(Kind::code, text);
    }
}

} // namespace Brindlewick
