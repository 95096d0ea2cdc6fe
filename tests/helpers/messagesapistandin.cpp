/*
 * Serves a scripted Messages API over raw TCP. Each accepted socket gets its own byte buffer, and
 * onReadyRead collects bytes until a whole HTTP request (Content-Length or chunked) has arrived.
 * respond then answers 404 to anything but POST /v1/messages and records the rest in m_requests.
 * classify picks the reply kind from the JSON body, and eventStream writes the server-sent events
 * for that kind, drawing message and tool ids from the shared counter m_serial. The script's flags
 * turn a reply into a held request, an HTTP error or a delayed stream.
 */
#include "helpers/messagesapistandin.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace BrindlewickTest {

namespace {

// One-line JSON, so that each SSE data: field and each JSON-in-a-string value stays on a single
// line.
QByteArray compact(const QJsonObject &o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The body of a chunked request, or nothing while it is incomplete.
std::optional<QByteArray> dechunk(const QByteArray &data) {
    // Example: "5\r\nhello\r\n0\r\n\r\n" reads size 5, needs at least 3+5+2 bytes, appends
    // "hello", then stops at the zero-size line and returns "hello". It returns there without
    // waiting for the blank line that follows.
    QByteArray out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lineEnd = data.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return std::nullopt;
        bool ok = false;
        // Chunk extensions after ';' are dropped and the size is read as hex; "1a" is 26 bytes.
        const qsizetype size = data.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
        // A size line that is not hex gives an empty body, which the caller treats as complete
        // rather than waiting for more.
        if (!ok)
            return QByteArray();
        pos = lineEnd + 2;
        if (size == 0)
            return out;
        // The chunk and its trailing CRLF must both be buffered, otherwise the caller waits for
        // more data.
        if (data.size() < pos + size + 2)
            return std::nullopt;
        out += data.mid(pos, size);
        pos += size + 2;
    }
}

} // namespace

MessagesApiStandIn::MessagesApiStandIn(Script script, QObject *parent)
    : QObject(parent)
    , m_script(std::move(script))
    , m_server(new QTcpServer(this)) {
    // One newConnection signal can stand for several sockets, so the loop drains every pending
    // one.
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            m_buffers.insert(socket, {});
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            // The buffer entry goes first; deleteLater is used because the signal comes from the
            // socket itself.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

MessagesApiStandIn::~MessagesApiStandIn() = default;

bool MessagesApiStandIn::listen() {
    // Port 0 lets the system pick a free port; port() and baseUrl() only give the real one after
    // this succeeds.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 MessagesApiStandIn::port() const {
    return m_server->serverPort();
}

QString MessagesApiStandIn::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

int MessagesApiStandIn::count(Kind kind) const {
    return int(std::count_if(m_requests.begin(), m_requests.end(),
                             [kind](const Request &r) { return r.kind == kind; }));
}

// The order of the checks decides ties. A body with output_config.format is a title even if it has
// assistant messages, and a subagent request is a subagentTurn however many turns it holds.
MessagesApiStandIn::Kind MessagesApiStandIn::classify(const QJsonObject &body) {
    // The naming request asks for structured output and offers no tools.
    if (body.value(QLatin1String("output_config")).toObject().contains(QLatin1String("format")))
        return Kind::title;
    // Requests made inside a subagent say so in the first system block.
    const QJsonArray system = body.value(QLatin1String("system")).toArray();
    if (!system.isEmpty() && system.first()
                                 .toObject()
                                 .value(QLatin1String("text"))
                                 .toString()
                                 .contains(QLatin1String("cc_is_subagent=true")))
        return Kind::subagentTurn;
    // Example: messages [user] gives 0 assistant turns and so a toolTurn; [user, assistant, user]
    // gives 1 and so a textTurn.
    int assistantTurns = 0;
    for (const QJsonValue &m : body.value(QLatin1String("messages")).toArray()) {
        if (m.toObject().value(QLatin1String("role")).toString() == QLatin1String("assistant"))
            ++assistantTurns;
    }
    return assistantTurns == 0 ? Kind::toolTurn : Kind::textTurn;
}

QByteArray MessagesApiStandIn::eventStream(Kind kind, const QString &model, const QJsonObject &request) {
    // The counter advances once per stream, and the id and tool-use id share it. Serial 7 gives
    // msg_standin000007 (zero-padded to six digits).
    const int serial = ++m_serial;
    QByteArray out;
    auto event = [&out](const char *name, const QJsonObject &data) {
        out += QByteArray("event: ") + name + "\ndata: " + compact(data) + "\n\n";
    };
    // Each text block is a start with empty text, one delta carrying the whole text, then a stop,
    // all at the given index.
    auto textBlock = [&](int index, const QString &text) {
        event("content_block_start",
              {{QStringLiteral("type"), QStringLiteral("content_block_start")},
               {QStringLiteral("index"), index},
               {QStringLiteral("content_block"), QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                                             {QStringLiteral("text"), QString()}}}});
        event("content_block_delta",
              {{QStringLiteral("type"), QStringLiteral("content_block_delta")},
               {QStringLiteral("index"), index},
               {QStringLiteral("delta"), QJsonObject{{QStringLiteral("type"), QStringLiteral("text_delta")},
                                                     {QStringLiteral("text"), text}}}});
        event("content_block_stop", {{QStringLiteral("type"), QStringLiteral("content_block_stop")},
                                     {QStringLiteral("index"), index}});
    };

    event("message_start",
          {{QStringLiteral("type"), QStringLiteral("message_start")},
           {QStringLiteral("message"),
            QJsonObject{
                {QStringLiteral("id"), QStringLiteral("msg_standin%1").arg(serial, 6, 10, QLatin1Char('0'))},
                {QStringLiteral("type"), QStringLiteral("message")},
                {QStringLiteral("role"), QStringLiteral("assistant")},
                {QStringLiteral("model"), model},
                {QStringLiteral("content"), QJsonArray()},
                {QStringLiteral("stop_reason"), QJsonValue::Null},
                {QStringLiteral("stop_sequence"), QJsonValue::Null},
                {QStringLiteral("usage"),
                 QJsonObject{{QStringLiteral("input_tokens"), 12}, {QStringLiteral("output_tokens"), 1}}}}}});
    QString stopReason = QStringLiteral("end_turn");
    switch (kind) {
    case Kind::title:
        // The title reply is itself JSON text, e.g. {"title":"Probe session"}, sent as the block's
        // text.
        textBlock(0, QString::fromUtf8(compact({{QStringLiteral("title"), m_script.title}})));
        break;
    case Kind::textTurn:
        textBlock(0, m_script.finalText);
        break;
    case Kind::subagentTurn:
        textBlock(0, m_script.subagentText);
        break;
    case Kind::toolTurn: {
        QString toolName = m_script.toolName;
        QJsonObject toolInput = m_script.toolInput;
        // The loop keeps the last Agent or Task name in the tools list. If the request offers
        // neither, the script's toolName is used with the subagent input.
        if (m_script.backgroundSubagent) {
            // The agent tool's name differs between versions of the CLI; take the one it offers.
            for (const QJsonValue &tool : request.value(QLatin1String("tools")).toArray()) {
                const QString name = tool.toObject().value(QLatin1String("name")).toString();
                if (name == QLatin1String("Agent") || name == QLatin1String("Task"))
                    toolName = name;
            }
            toolInput = {{QStringLiteral("description"), QStringLiteral("Probe subagent")},
                         {QStringLiteral("prompt"), QStringLiteral("Say hello from the subagent.")},
                         {QStringLiteral("subagent_type"), QStringLiteral("general-purpose")},
                         {QStringLiteral("run_in_background"), true}};
        }
        // The text block takes index 0 and the tool call index 1. The tool's input is sent whole
        // in a single input_json_delta, while its start event carries an empty object.
        textBlock(0, m_script.toolText);
        event("content_block_start",
              {{QStringLiteral("type"), QStringLiteral("content_block_start")},
               {QStringLiteral("index"), 1},
               {QStringLiteral("content_block"),
                QJsonObject{{QStringLiteral("type"), QStringLiteral("tool_use")},
                            {QStringLiteral("id"),
                             QStringLiteral("toolu_standin%1").arg(serial, 6, 10, QLatin1Char('0'))},
                            {QStringLiteral("name"), toolName},
                            {QStringLiteral("input"), QJsonObject()}}}});
        event("content_block_delta",
              {{QStringLiteral("type"), QStringLiteral("content_block_delta")},
               {QStringLiteral("index"), 1},
               {QStringLiteral("delta"),
                QJsonObject{{QStringLiteral("type"), QStringLiteral("input_json_delta")},
                            {QStringLiteral("partial_json"), QString::fromUtf8(compact(toolInput))}}}});
        event("content_block_stop",
              {{QStringLiteral("type"), QStringLiteral("content_block_stop")}, {QStringLiteral("index"), 1}});
        // Only the tool turn ends with tool_use; every other kind keeps end_turn.
        stopReason = QStringLiteral("tool_use");
        break;
    }
    }
    event("message_delta",
          {{QStringLiteral("type"), QStringLiteral("message_delta")},
           {QStringLiteral("delta"), QJsonObject{{QStringLiteral("stop_reason"), stopReason},
                                                 {QStringLiteral("stop_sequence"), QJsonValue::Null}}},
           {QStringLiteral("usage"), QJsonObject{{QStringLiteral("output_tokens"), 24}}}});
    event("message_stop", {{QStringLiteral("type"), QStringLiteral("message_stop")}});
    return out;
}

void MessagesApiStandIn::onReadyRead(QTcpSocket *socket) {
    // operator[] creates an empty buffer if the socket has none yet.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // Until the blank line that ends the headers has arrived, the bytes stay buffered for the next
    // readyRead.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = buffer.left(headEnd);
    const QByteArray rest = buffer.mid(headEnd + 4);
    qsizetype length = 0;
    bool chunked = false;
    // Lines are split on '\n' and trimmed, which strips the '\r'. The request line has no colon
    // and is skipped.
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Without a Content-Length header the length stays 0, so the body is taken as empty at
        // once.
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
            chunked = true;
    }
    QByteArray body;
    if (chunked) {
        const auto decoded = dechunk(rest);
        if (!decoded)
            return;
        body = *decoded;
    } else {
        if (rest.size() < length)
            return;
        body = rest.left(length);
    }
    // Only one request per buffer is handled. Every reply path that writes also closes the
    // connection.
    buffer.clear();
    respond(socket, head, body);
}

void MessagesApiStandIn::respond(QTcpSocket *socket, const QByteArray &head, const QByteArray &body) {
    // The method and path are read from the first line; a query string after /v1/messages is
    // accepted.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const bool messages =
        requestLine.size() >= 2 && requestLine.at(0) == "POST" &&
        (requestLine.at(1) == "/v1/messages" || requestLine.at(1).startsWith("/v1/messages?"));
    if (!messages) {
        const QByteArray error =
            R"({"type":"error","error":{"type":"not_found_error","message":"stand-in: not found"}})";
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(error.size()) + "\r\nConnection: close\r\n\r\n" + error);
        socket->disconnectFromHost();
        return;
    }
    const QJsonObject request = QJsonDocument::fromJson(body).object();
    Kind kind = classify(request);
    // textOnly only turns tool turns into text turns; title and subagent requests keep their kind.
    if (m_script.textOnly && kind == Kind::toolTurn)
        kind = Kind::textTurn;
    // Recording happens before the hold and failure checks, so requests() and count() include held
    // and failed requests.
    m_requests.push_back({kind, request});
    // A held request gets no reply and its socket stays open, yet requestServed is still emitted.
    if (m_script.hold) {
        Q_EMIT requestServed();
        return;
    }
    // failStatus is checked before failWith and applies to every kind, titles included.
    if (m_script.failStatus != 0) {
        const QByteArray error =
            R"({"type":"error","error":{"type":"invalid_request_error","message":"stand-in: scripted failure"}})";
        socket->write(
            "HTTP/1.1 " + QByteArray::number(m_script.failStatus) +
            " Error\r\nContent-Type: application/json\r\nrequest-id: req_standin\r\nContent-Length: " +
            QByteArray::number(error.size()) + "\r\nConnection: close\r\n\r\n" + error);
        socket->disconnectFromHost();
        Q_EMIT requestServed();
        return;
    }
    // failWith spares the title request, so naming a session still works while turns fail.
    if (kind != Kind::title && !m_script.failWith.isEmpty()) {
        const QByteArray error =
            QJsonDocument(
                QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                            {QStringLiteral("error"),
                             QJsonObject{{QStringLiteral("type"), QStringLiteral("invalid_request_error")},
                                         {QStringLiteral("message"), m_script.failWith}}}})
                .toJson(QJsonDocument::Compact);
        socket->write(
            "HTTP/1.1 400 Bad Request\r\nContent-Type: application/json\r\nrequest-id: req_standin\r\n"
            "Content-Length: " +
            QByteArray::number(error.size()) + "\r\nConnection: close\r\n\r\n" + error);
        socket->disconnectFromHost();
        Q_EMIT requestServed();
        return;
    }
    const QByteArray reply =
        "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\n"
        "request-id: req_standin\r\nConnection: close\r\n\r\n" +
        eventStream(kind, request.value(QLatin1String("model")).toString(), request);
    // The QPointer guards the delayed send against a socket that was deleted after the client
    // disconnected; send then does nothing and emits nothing.
    const QPointer<QTcpSocket> target(socket);
    const auto send = [this, target, reply] {
        if (!target)
            return;
        target->write(reply);
        target->disconnectFromHost();
        Q_EMIT requestServed();
    };
    // The title request is never delayed, even when turnDelayMs is set.
    if (kind != Kind::title && m_script.turnDelayMs > 0)
        QTimer::singleShot(m_script.turnDelayMs, this, send);
    else
        send();
}

} // namespace BrindlewickTest
