/*
 * Parses a raw HTTP request from a growing byte buffer without keeping state between calls.
 * parse() finds the blank line that ends the head and rejects a head that is not UTF-8. It splits
 * the head into CR LF lines, reads the method and target from the first line and name-value
 * headers from the rest, then uses Content-Length to decide whether the body has fully arrived.
 * Span views into the buffer let every split happen on bytes; only finished pieces are decoded
 * into QString, and query pairs go through percentDecoded.
 */
#include "services/hooks/httprequest.h"

#include "base/utf8validation.h"

#include <limits>

namespace Brindlewick {

namespace {

// The four bytes CR LF CR LF; the body starts right after them, hence headLength + 4 below.
constexpr char headEnd[] = "\r\n\r\n";

// The head is known to be valid UTF-8 and every delimiter is ASCII, so it is split as bytes and
// only the pieces are decoded.
struct Span {
    const char *data = nullptr;
    qsizetype size = 0;
    bool isEmpty() const { return size == 0; }
    QString text() const { return QString::fromUtf8(data, int(size)); }
    bool equals(const char *ascii) const {
        return size == qsizetype(qstrlen(ascii)) && memcmp(data, ascii, size_t(size)) == 0;
    }
};

// Only spaces and tabs are trimmed: the header line "Name:\t v \t" gives name "Name" and value
// "v".
Span trimSpacesAndTabs(Span s) {
    while (s.size > 0 && (s.data[0] == ' ' || s.data[0] == '\t')) {
        ++s.data;
        --s.size;
    }
    while (s.size > 0 && (s.data[s.size - 1] == ' ' || s.data[s.size - 1] == '\t'))
        --s.size;
    return s;
}

// Returns -1 when c is absent or when from is at or past the end, so callers can scan from one
// past a previous hit without their own bounds checks.
qsizetype find(Span s, char c, qsizetype from = 0) {
    const void *hit = from < s.size ? memchr(s.data + from, c, size_t(s.size - from)) : nullptr;
    return hit ? static_cast<const char *>(hit) - s.data : -1;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decodes; the raw text stays when a "%" is not followed by two hex digits or the decoded
// bytes are not UTF-8. "+" stays "+".
QString percentDecoded(Span s) {
    if (find(s, '%') < 0)
        return s.text();
    QByteArray out;
    out.reserve(int(s.size));
    for (qsizetype i = 0; i < s.size; ++i) {
        if (s.data[i] != '%') {
            out.append(s.data[i]);
            continue;
        }
        // A "%" in one of the last two positions cannot have two digits after it. For "ab%4" (size
        // 4), i = 2 and i + 2 = 4, so the raw text is returned.
        if (i + 2 >= s.size)
            return s.text();
        const int hi = hexValue(s.data[i + 1]);
        const int lo = hexValue(s.data[i + 2]);
        if (hi < 0 || lo < 0)
            return s.text();
        // "%2F" gives 2 * 16 + 15 = 47, the byte "/".
        out.append(char(hi * 16 + lo));
        i += 2;
    }
    // The fallback covers the whole string: a decoded sequence that is not UTF-8, such as "%FF",
    // leaves every escape in the value undecoded.
    if (!Utf8::isValid(out.constData(), out.size()))
        return s.text();
    return QString::fromUtf8(out);
}

// An optional "+" or "-", then ASCII digits only, without overflow.
std::optional<qint64> parseDecimal(Span s) {
    qsizetype i = 0;
    bool negative = false;
    if (s.size > 0 && (s.data[0] == '+' || s.data[0] == '-')) {
        negative = s.data[0] == '-';
        i = 1;
    }
    // A lone sign or an empty span is rejected before the loop starts.
    if (i == s.size)
        return std::nullopt;
    quint64 value = 0;
    // The negative limit is one larger so that the minimum qint64 parses; its magnitude does not
    // fit a qint64 and is mapped to min() below.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < s.size; ++i) {
        const char c = s.data[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        const quint64 digit = quint64(c - '0');
        // value * 10 + digit stays within limit exactly when value <= (limit - digit) / 10 under
        // integer division. With the positive limit and digit 8, (limit - 8) / 10 is
        // 922337203685477579, so a value of 922337203685477580 is refused.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative)
        return value == quint64(std::numeric_limits<qint64>::max()) + 1 ? std::numeric_limits<qint64>::min()
                                                                        : -qint64(value);
    return qint64(value);
}

void parseQuery(Span s, QMap<QString, QString> &query) {
    qsizetype start = 0;
    // The <= test processes the piece after the last "&", or the whole span when there is none. An
    // empty span yields one empty piece, which is skipped.
    while (start <= s.size) {
        qsizetype amp = find(s, '&', start);
        if (amp < 0)
            amp = s.size;
        const Span piece{s.data + start, amp - start};
        start = amp + 1;
        if (piece.isEmpty())
            continue;
        const qsizetype eq = find(piece, '=');
        const Span key = eq < 0 ? piece : Span{piece.data, eq};
        // A key without "=" gets an empty value: "a&b=1" gives a = "" and b = "1".
        const Span value = eq < 0 ? Span{} : Span{piece.data + eq + 1, piece.size - eq - 1};
        const QString decodedKey = percentDecoded(key);
        // Keys that are empty after decoding, as in "=x", are dropped.
        if (decodedKey.isEmpty())
            continue;
        query.insert(decodedKey, percentDecoded(value));
    }
}

} // namespace

HTTPRequest::ParseResult::ParseResult(Kind kind, std::optional<HTTPRequest> request, qint64 totalLength)
    : m_kind(kind)
    , m_request(std::move(request))
    , m_totalLength(totalLength) {}

HTTPRequest::ParseResult HTTPRequest::ParseResult::complete(HTTPRequest request) {
    return ParseResult(Kind::complete, std::move(request), 0);
}

HTTPRequest::ParseResult HTTPRequest::ParseResult::needMore(qint64 totalLength) {
    return ParseResult(Kind::needMore, std::nullopt, totalLength);
}

HTTPRequest::ParseResult HTTPRequest::ParseResult::invalid() {
    return ParseResult(Kind::invalid, std::nullopt, 0);
}

HTTPRequest::ParseResult HTTPRequest::parse(const QByteArray &bytes) {
    const qsizetype headLength = bytes.indexOf(headEnd);
    // Without the blank line the head is incomplete, so totalLength stays 0: the final size is not
    // known yet.
    if (headLength < 0)
        return ParseResult::needMore();
    // Only the head is checked; the body's bytes are never inspected.
    if (!Utf8::isValid(bytes.constData(), headLength))
        return ParseResult::invalid();

    const Span head{bytes.constData(), headLength};
    HTTPRequest request;

    // Lines end at CR LF; a bare CR or LF stays inside its line.
    qsizetype lineStart = 0;
    bool firstLine = true;
    bool transferEncoding = false;
    // The head excludes the final CR LF CR LF, so its last line runs to head.size, and moving
    // lineStart past the end stops the loop. An empty head still yields one empty first line,
    // which is refused as invalid.
    while (lineStart <= head.size) {
        qsizetype lineEnd = lineStart;
        for (;;) {
            const qsizetype cr = find(head, '\r', lineEnd);
            // A CR in the last byte cannot start a CR LF, so the line runs to the end. A CR
            // followed by anything but LF is stepped over and the search resumes after it.
            if (cr < 0 || cr + 1 >= head.size) {
                lineEnd = head.size;
                break;
            }
            if (head.data[cr + 1] == '\n') {
                lineEnd = cr;
                break;
            }
            lineEnd = cr + 1;
        }
        const Span line{head.data + lineStart, lineEnd - lineStart};
        lineStart = lineEnd + 2;

        if (firstLine) {
            firstLine = false;
            // At most three parts separated by runs of spaces; the third (the version) is ignored.
            Span parts[2];
            int count = 0;
            qsizetype i = 0;
            // "POST  /v1/event?card=x HTTP/1.1" gives the parts "POST" and "/v1/event?card=x"; the
            // loop stops before the version.
            while (count < 2) {
                while (i < line.size && line.data[i] == ' ')
                    ++i;
                if (i == line.size)
                    break;
                const qsizetype begin = i;
                while (i < line.size && line.data[i] != ' ')
                    ++i;
                parts[count++] = Span{line.data + begin, i - begin};
            }
            if (count < 2)
                return ParseResult::invalid();
            request.method = parts[0].text().toUpper();
            const Span target = parts[1];
            const qsizetype question = find(target, '?');
            if (question < 0) {
                request.path = target.text();
            } else {
                request.path = Span{target.data, question}.text();
                parseQuery(Span{target.data + question + 1, target.size - question - 1}, request.query);
            }
            continue;
        }

        const qsizetype colon = find(line, ':');
        // Lines without a colon are ignored rather than refused.
        if (colon < 0)
            continue;
        const Span name = trimSpacesAndTabs(Span{line.data, colon});
        const Span value = trimSpacesAndTabs(Span{line.data + colon + 1, line.size - colon - 1});
        const QString lowerName = name.text().toLower();
        if (lowerName == QLatin1String("transfer-encoding"))
            transferEncoding = true;
        // A repeated header name keeps only its last value.
        request.headers.insert(lowerName, value.text());
    }

    // A body in a transfer coding cannot be read here; taking the request as body-less would
    // answer success for an event whose payload was dropped.
    if (transferEncoding)
        return ParseResult::invalid();

    qint64 length = 0;
    const auto contentLength = request.headers.constFind(QStringLiteral("content-length"));
    if (contentLength != request.headers.constEnd()) {
        const QByteArray raw = contentLength->toUtf8();
        const auto parsed = parseDecimal(Span{raw.constData(), raw.size()});
        // parseDecimal accepts a leading sign, so "+5" passes and "-0" gives 0. Negative lengths
        // and anything over maxContentLength are refused.
        if (!parsed || *parsed < 0 || *parsed > maxContentLength)
            return ParseResult::invalid();
        length = *parsed;
    }

    const qint64 bodyStart = headLength + 4;
    if (length > 0) {
        // A 100-byte head and Content-Length 20 give bodyStart 104, so the result is needMore(124)
        // until 124 bytes have arrived. Bytes past that point are not part of this request's body.
        if (bytes.size() - bodyStart < length)
            return ParseResult::needMore(bodyStart + length);
        request.body = bytes.mid(int(bodyStart), int(length));
    }
    return ParseResult::complete(std::move(request));
}

} // namespace Brindlewick
