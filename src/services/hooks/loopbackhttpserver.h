#pragma once

#include "base/result.h"
#include "services/hooks/httprequest.h"
#include "services/hooks/httpresponse.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A small HTTP/1.1 server on 127.0.0.1 with a port chosen by the system, serving one handler in
// the same process. The object lives on its owner's thread; the listener and every connection run
// in a thread of the server's own, watched through one epoll set. Each connection carries one
// request and is closed after its answer, or without one when its deadline passes. What the
// requests mean is the handler's business.

class QThread;

namespace Brindlewick {

class LoopbackServerWorker;

class LoopbackHTTPServer final : public QObject {
    Q_OBJECT
public:
    // Called on the server thread for every complete request; it must answer without waiting for
    // another thread, or every connection waits with it.
    using Handler = std::function<HTTPResponse(const HTTPRequest &request)>;
    using LogCategory = const QLoggingCategory &(*)();

    // Every connection is closed at most this long after it was accepted.
    static constexpr int connectionDeadlineMs = 5000;
    // A request (head and body) may hold at most this many bytes.
    static constexpr qint64 maxRequestBytes = 1048576;

    // threadName names the server thread; the server's own log lines go to category.
    LoopbackHTTPServer(QString threadName, LogCategory category, Handler handler, QObject *parent = nullptr);
    ~LoopbackHTTPServer() override; // closes, then quits and waits for the server thread

    // Starts listening and returns the port; when already listening, returns that port. Waits for
    // the bind on the server thread, which is started on first use. The error carries the system's
    // reason. Owner's thread.
    Result<quint16> listen();
    // Closes the listener and every open connection, and waits until they are closed. Owner's
    // thread.
    void close();

    bool isListening() const { return m_port.has_value(); }
    // The port bound while listening.
    std::optional<quint16> port() const { return m_port; }

Q_SIGNALS:
    // The listener broke down and was closed; the server no longer listens.
    void listenerFailed();

private:
    friend class LoopbackServerWorker;

    // Owner's thread: a listener has failed; serial tells a stale notice from one about the
    // listener of now.
    void onListenerFailed(quint32 serial);

    QString m_threadName;
    LogCategory m_category;
    Handler m_handler;
    std::optional<quint16> m_port;
    quint32 m_listenerSerial = 0; // counts the listeners, so a late failure notice is recognised
    std::unique_ptr<QThread> m_thread;
    LoopbackServerWorker *m_worker = nullptr; // lives in m_thread
};

} // namespace Brindlewick
