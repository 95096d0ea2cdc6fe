/*
 * Turns a path into what the viewer shows. The classifier picks the kind from the size limits and
 * the content, and pictures, binaries and oversized files return at once without their text being
 * read. The text kinds are then read once more, capped one byte past the preview limit, and
 * decoded as UTF-8.
 */
#include "services/files/fileviewercontent.h"

#include "base/regularfile.h"
#include "services/files/fileclassifier.h"

namespace Brindlewick {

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
    // One byte past the limit shows a file that grew after it was classified (a log being written).
    const RegularFileRead read = readRegularFile(path, maxPreviewBytes + 1);
    if (!read.ok)
        return of(Kind::unreadable);
    // Reaching maxPreviewBytes + 1 bytes means the file now exceeds the limit, so it is reported
    // as too large with the size the read gives.
    if (read.bytes.size() > maxPreviewBytes)
        return of(Kind::tooLarge, {}, std::nullopt, {}, read.size);
    const QString text = decode(read.bytes);
    switch (classified->kind) {
    case C::markdown:
        return of(Kind::markdown, text);
    case C::code:
        return of(Kind::code, text, classified->language);
    case C::svg:
        return of(Kind::svg, text, std::nullopt, path);
    // Plain text is shown as code with no highlighter language.
    default:
        return of(Kind::code, text);
    }
}

} // namespace Brindlewick
