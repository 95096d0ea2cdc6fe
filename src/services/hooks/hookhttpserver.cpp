/*
 * Ties the token store, endpoint and loopback server together and keeps the port file in step with
 * the listener. start() opens the endpoint before listening, so the first request already finds
 * the token and handler. It closes the endpoint again if listening fails. stop() closes the
 * endpoint before the listener, so events still queued for the GUI thread are dropped.
 */
#include "services/hooks/hookhttpserver.h"

#include "base/appidentity.h"
#include "base/logging.h"

#include <QThread>

namespace Brindlewick {

HookHTTPServer::HookHTTPServer(TokenStore tokenStore, QObject *parent)
    : QObject(parent)
    , m_tokenStore(std::move(tokenStore))
    , m_server(applicationIdentifier() + QStringLiteral(".hookserver"), &lcHookHTTPServer,
               [this](const HTTPRequest &request) { return m_endpoint.respond(request); }) {
    // A listener that breaks down leaves no port file pointing at it.
    connect(&m_server, &LoopbackHTTPServer::listenerFailed, this, [this] { m_tokenStore.clearPort(); });
}

// Stopping here clears the port file while m_tokenStore still exists, since members are destroyed
// only after this body.
HookHTTPServer::~HookHTTPServer() {
    stop();
}

Result<void> HookHTTPServer::start(EventHandler onEvent) {
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_server.isListening())
        return {};

    auto token = m_tokenStore.loadToken();
    // A token that cannot be loaded returns before the endpoint or listener is touched.
    if (!token)
        return token.error().toError();
    m_endpoint.open(*token, std::move(onEvent));

    const Result<quint16> listened = m_server.listen();
    if (!listened.ok()) {
        m_endpoint.close();
        return listened.error();
    }
    const quint16 port = listened.value();
    // A port file that cannot be written is only logged: start still succeeds and the server keeps
    // listening.
    if (auto written = m_tokenStore.writePort(port); !written)
        qCCritical(lcHookHTTPServer, "Failed to write port file: %s",
                   qUtf8Printable(written.error().description()));
    else
        qCInfo(lcHookHTTPServer, "Hook HTTP server listening on 127.0.0.1:%hu", port);
    return {};
}

void HookHTTPServer::stop() {
    Q_ASSERT(QThread::currentThread() == thread());
    m_endpoint.close();
    // Read before close(), so stopping a server that never listened leaves the port file alone.
    const bool wasListening = m_server.isListening();
    m_server.close();
    // The port file goes with the listener.
    if (wasListening)
        m_tokenStore.clearPort();
}

} // namespace Brindlewick
