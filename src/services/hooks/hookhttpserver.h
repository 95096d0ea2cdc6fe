#pragma once

#include "base/result.h"
#include "services/hooks/hookendpoint.h"
#include "services/hooks/loopbackhttpserver.h"
#include "services/hooks/tokenstore.h"

#include <QObject>

#include <optional>

// The token-protected HTTP/1.1 server on 127.0.0.1 through which the installed hook commands report
// Claude Code events (POST /v1/event?card=…&column=…, and GET /v1/health): the hook endpoint served
// by a loopback HTTP server on its own thread ("io.brindlewick.Brindlewick.hookserver"), the token
// and the port file that tell the hook commands where to go. The object lives on the GUI thread.
// Accepted events reach the handler on the GUI thread through a queued call; the server thread
// never waits for the GUI thread.

namespace Brindlewick {

class HookHTTPServer final : public QObject {
    Q_OBJECT
public:
    // Runs on the GUI thread, once per accepted event.
    using EventHandler = HookEndpoint::EventHandler;

    explicit HookHTTPServer(TokenStore tokenStore, QObject *parent = nullptr);
    ~HookHTTPServer() override; // stops, then quits and waits for the server thread

    // Loads the token and starts listening on 127.0.0.1 with a port chosen by the system; writes
    // the port file. Does nothing when already listening (the handler is not replaced). The error
    // carries a user-facing description; the caller logs it. GUI thread.
    Result<void> start(EventHandler onEvent);
    // Clears the handler, closes every open connection and the listener and deletes the port file.
    // GUI thread.
    void stop();

    bool isListening() const { return m_server.isListening(); }
    // The port bound while listening.
    std::optional<quint16> port() const { return m_server.port(); }
    const TokenStore &tokenStore() const { return m_tokenStore; }

private:
    TokenStore m_tokenStore;
    HookEndpoint m_endpoint;
    LoopbackHTTPServer m_server; // declared after the endpoint it calls, so it is gone first
};

} // namespace Brindlewick
