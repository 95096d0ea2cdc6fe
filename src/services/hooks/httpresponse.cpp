/*
 * Builds the complete wire bytes of each HTTP response once, when it is constructed. The
 * constructor records the kind, derives the status code from it, and passes both with the JSON
 * payload to bytes(), which picks the reason phrase and the body. Fixed answers are kept as
 * function-local statics and returned by copy.
 */
#include "services/hooks/httpresponse.h"

#include <QJsonDocument>

namespace Brindlewick {

HTTPResponse::HTTPResponse(Kind kind, const QJsonObject &dictionary)
    : m_kind(kind) {
    // statusCode() reads m_kind, so it relies on the initializer list having set m_kind before
    // this body runs.
    m_bytes = bytes(kind, statusCode(), dictionary);
}

HTTPResponse HTTPResponse::json(const QJsonObject &dictionary) {
    return HTTPResponse(Kind::json, dictionary);
}

// The fixed answers are made once; a copy shares their bytes.
HTTPResponse HTTPResponse::ok() {
    // Built through json(), so it is a 200 answer whose body is {"ok":true}.
    static const HTTPResponse response = json(QJsonObject{{QStringLiteral("ok"), true}});
    return response;
}

HTTPResponse HTTPResponse::badRequest() {
    static const HTTPResponse response(Kind::badRequest, {});
    return response;
}

HTTPResponse HTTPResponse::unauthorized() {
    static const HTTPResponse response(Kind::unauthorized, {});
    return response;
}

HTTPResponse HTTPResponse::notFound() {
    static const HTTPResponse response(Kind::notFound, {});
    return response;
}

HTTPResponse HTTPResponse::payloadTooLarge() {
    static const HTTPResponse response(Kind::payloadTooLarge, {});
    return response;
}

int HTTPResponse::statusCode() const {
    switch (m_kind) {
    case Kind::json:
        return 200;
    case Kind::badRequest:
        return 400;
    case Kind::unauthorized:
        return 401;
    case Kind::notFound:
        return 404;
    case Kind::payloadTooLarge:
        return 413;
    }
    // Reached only if m_kind holds a value outside the enum.
    return 500;
}

QByteArray HTTPResponse::bytes(Kind kind, int statusCode, const QJsonObject &dictionary) {
    QByteArray reason;
    QByteArray body;
    switch (kind) {
    case Kind::json:
        reason = "OK";
        body = QJsonDocument(dictionary).toJson(QJsonDocument::Compact);
        if (body.isEmpty())
            body = "{}";
        break;
    case Kind::badRequest:
        reason = "Bad Request";
        body = R"({"error":"bad_request"})";
        break;
    case Kind::unauthorized:
        reason = "Unauthorized";
        body = R"({"error":"unauthorized"})";
        break;
    case Kind::notFound:
        reason = "Not Found";
        body = R"({"error":"not_found"})";
        break;
    case Kind::payloadTooLarge:
        reason = "Payload Too Large";
        body = R"({"error":"payload_too_large"})";
        break;
    }
    QByteArray out;
    // The 120 bytes cover the fixed header text, the status digits, the reason and the length
    // digits, so the appends below usually need no reallocation.
    out.reserve(120 + body.size());
    out += "HTTP/1.1 ";
    out += QByteArray::number(statusCode);
    out += ' ';
    out += reason;
    out += "\r\nContent-Type: application/json\r\nContent-Length: ";
    // Counts body bytes only; the badRequest body {"error":"bad_request"} gives 23.
    out += QByteArray::number(body.size());
    out += "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

} // namespace Brindlewick
