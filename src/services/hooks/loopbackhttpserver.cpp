#include "services/hooks/loopbackhttpserver.h"

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_map>

namespace Brindlewick {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int receiveChunk = 65536;
// After a resource shortage (no descriptors left) the listener tries again this much later.
constexpr int acceptRetryMs = 100;

} // namespace

// Everything that runs on the server thread: the listener, the open connections (watched through
// one epoll descriptor) and their deadlines.
class LoopbackServerWorker final : public QObject {
public:
    LoopbackServerWorker(LoopbackHTTPServer *server, LoopbackHTTPServer::LogCategory category,
                         LoopbackHTTPServer::Handler handler)
        : m_server(server)
        , m_category(category)
        , m_handler(std::move(handler)) {
        m_deadlineTimer.setSingleShot(true);
        m_deadlineTimer.setTimerType(Qt::PreciseTimer);
        connect(&m_deadlineTimer, &QTimer::timeout, this, [this] { onDeadline(); });
        m_acceptRetry.setSingleShot(true);
        connect(&m_acceptRetry, &QTimer::timeout, this, [this] { resumeAccepting(); });
        m_scratch.resize(receiveChunk);
    }

    ~LoopbackServerWorker() override {
        shutdown();
        delete m_epollNotifier;
        if (m_epoll >= 0)
            ::close(m_epoll);
    }

    // serial identifies this listener in a failure notice.
    Result<quint16> listen(quint32 serial) {
        if (m_epoll < 0) {
            m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
            if (m_epoll < 0)
                return Error{QString::fromLocal8Bit(strerror(errno))};
            m_epollNotifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, this);
            connect(m_epollNotifier, &QSocketNotifier::activated, this, [this] { onReady(); });
        }
        // QTcpServer binds and listens; accepting is done here, from the same epoll set as the
        // connections. That hands over plain descriptors (so a client that has shut down its
        // sending side can still be answered) and keeps control of a shortage of descriptors,
        // which QTcpServer stops reporting once it has seen one EAGAIN and then retries in a loop.
        auto *listener = new QTcpServer(this);
        if (!listener->listen(QHostAddress::LocalHost, 0)) {
            const QString reason = listener->errorString();
            delete listener;
            return Error{reason};
        }
        listener->pauseAccepting();
        m_listenFd = int(listener->socketDescriptor());
        // Qt listens with a backlog of 50; a burst of hook commands (or a benchmark) needs more.
        ::listen(m_listenFd, SOMAXCONN);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = listenerKey;
        if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listenFd, &event) != 0) {
            const QString reason = QString::fromLocal8Bit(strerror(errno));
            delete listener;
            m_listenFd = -1;
            return Error{reason};
        }
        m_listener = listener;
        m_serial = serial;
        return listener->serverPort();
    }

    // Closes the listener and every connection.
    void shutdown() {
        closeListener();
        while (!m_connections.empty())
            closeConnection(m_connections.begin());
        m_deadlineTimer.stop();
    }

private:
    enum class State { reading, writing, lingering };

    struct Connection {
        int fd = -1;
        quint32 generation = 0;
        Clock::time_point deadline;
        State state = State::reading;
        bool lingerAfterWrite = false;
        bool watched = false; // in the epoll set
        QByteArray buffer;
        qsizetype scannedHead = 0; // bytes known not to contain the end of the head
        qint64 expectedTotal = 0;  // once the head is parsed: where the request ends
        QByteArray pending;        // response bytes not yet written
        qsizetype pendingOffset = 0;
    };
    using ConnectionList = std::list<Connection>;

    // Connections are told apart by descriptor and generation (descriptors are reused); the
    // listener has generation 0, which no connection gets.
    static quint64 epollKey(const Connection &c) { return (quint64(c.generation) << 32) | quint32(c.fd); }
    static constexpr quint64 listenerKey = 0xffffffffu;

    void closeListener() {
        if (!m_listener)
            return;
        m_acceptRetry.stop();
        // Closing the descriptor takes it out of the epoll set.
        m_listener->close();
        delete m_listener;
        m_listener = nullptr;
        m_listenFd = -1;
    }

    void acceptPending() {
        for (;;) {
            const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0) {
                m_starved = false;
                accept(fd);
                if (!m_listener)
                    return;
                continue;
            }
            switch (errno) {
            case EAGAIN:
#if EAGAIN != EWOULDBLOCK
            case EWOULDBLOCK:
#endif
                return;
            case EINTR:
            case ECONNABORTED:
            case EPROTO:
            case ENETDOWN:
            case ENOPROTOOPT:
            case EHOSTDOWN:
            case ENONET:
            case EHOSTUNREACH:
            case EOPNOTSUPP:
            case ENETUNREACH:
                continue; // this one connection failed, not the listener
            case EMFILE:
            case ENFILE:
            case ENOBUFS:
            case ENOMEM: {
                // Out of descriptors or memory (many idle clients, for one): not a broken listener.
                // Waiting connections stay queued; accepting resumes once deadlines have freed some.
                if (!m_starved)
                    qCWarning(m_category, "Listener out of resources, accepting again shortly: %s",
                              strerror(errno));
                m_starved = true;
                epoll_event event{};
                event.data.u64 = listenerKey;
                ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, m_listenFd, &event);
                m_acceptRetry.start(acceptRetryMs);
                return;
            }
            default: {
                qCCritical(m_category, "Listener failed: %s", strerror(errno));
                closeListener();
                LoopbackHTTPServer *server = m_server;
                const quint32 serial = m_serial;
                QMetaObject::invokeMethod(
                    server, [server, serial] { server->onListenerFailed(serial); }, Qt::QueuedConnection);
                return;
            }
            }
        }
    }

    void resumeAccepting() {
        if (!m_listener)
            return;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = listenerKey;
        ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, m_listenFd, &event);
        acceptPending();
    }

    void accept(int fd) {
        // Every connection lives at most this long, whatever it does; connections are accepted in
        // deadline order, so the list's front is always the next to expire.
        Connection c;
        c.fd = fd;
        c.generation = ++m_generation;
        c.deadline = Clock::now() + std::chrono::milliseconds(LoopbackHTTPServer::connectionDeadlineMs);
        m_connections.push_back(std::move(c));
        const auto it = std::prev(m_connections.end());
        m_byFd.emplace(fd, it);
        if (!m_deadlineTimer.isActive())
            armDeadline();

        // The request is often there already and answered at once; the connection is watched only
        // when it has to wait.
        const quint32 generation = it->generation;
        receive(it);
        const auto still = m_byFd.find(fd);
        if (still != m_byFd.end() && still->second->generation == generation && !still->second->watched)
            watch(*still->second, EPOLLIN);
    }

    void onReady() {
        epoll_event events[64];
        const int n = ::epoll_wait(m_epoll, events, 64, 0);
        for (int i = 0; i < n; ++i) {
            if (events[i].data.u64 == listenerKey) {
                if (m_listener)
                    acceptPending();
                continue;
            }
            const int fd = int(quint32(events[i].data.u64 & 0xffffffffu));
            const quint32 generation = quint32(events[i].data.u64 >> 32);
            const auto found = m_byFd.find(fd);
            if (found == m_byFd.end() || found->second->generation != generation)
                continue;
            const auto it = found->second;
            if (it->state == State::writing)
                write(it);
            else
                receive(it);
        }
    }

    void receive(ConnectionList::iterator it) {
        Connection &c = *it;
        const ssize_t n = ::recv(c.fd, m_scratch.data(), size_t(m_scratch.size()), MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return;
            closeConnection(it); // the peer is gone; nothing can be answered
            return;
        }
        const bool finished = n == 0;
        if (c.state == State::lingering) {
            if (finished)
                closeConnection(it);
            return; // the answer is out; what still arrives is dropped
        }
        c.buffer.append(m_scratch.constData(), int(n));

        if (c.buffer.size() > LoopbackHTTPServer::maxRequestBytes) {
            send(it, HTTPResponse::payloadTooLarge().serialize(), !finished);
            return;
        }

        // Parsing is repeated on the whole buffer, but only once it can give a new verdict: the
        // head must be complete, and then the announced body.
        bool parse = true;
        if (c.expectedTotal > 0) {
            parse = c.buffer.size() >= c.expectedTotal;
        } else {
            const qsizetype from = qMax<qsizetype>(0, c.scannedHead - 3);
            if (c.buffer.indexOf("\r\n\r\n", int(from)) < 0) {
                c.scannedHead = c.buffer.size();
                parse = false;
            }
        }
        if (parse) {
            const HTTPRequest::ParseResult result = HTTPRequest::parse(c.buffer);
            switch (result.kind()) {
            case HTTPRequest::ParseResult::Kind::complete: {
                const HTTPRequest &request = result.request();
                const qint64 used =
                    c.buffer.indexOf("\r\n\r\n") + 4 + (request.body ? request.body->size() : 0);
                send(it, m_handler(request).serialize(), !finished && c.buffer.size() > used);
                return;
            }
            case HTTPRequest::ParseResult::Kind::invalid:
                send(it, HTTPResponse::badRequest().serialize(), !finished);
                return;
            case HTTPRequest::ParseResult::Kind::needMore:
                c.expectedTotal = result.totalLength();
                break;
            }
        }
        if (finished)
            send(it, HTTPResponse::badRequest().serialize(), false); // closed before the request was whole
    }

    // Sends a whole response; afterwards the connection is closed. When the client may still be
    // sending, our side is shut down first and what arrives is read and dropped until the client
    // closes or the deadline passes: closing with unread data would reset the connection and the
    // client could lose the answer.
    void send(ConnectionList::iterator it, const QByteArray &response, bool linger) {
        Connection &c = *it;
        c.pending = response;
        c.pendingOffset = 0;
        c.lingerAfterWrite = linger;
        c.buffer = QByteArray();
        c.state = State::writing;
        write(it);
    }

    void write(ConnectionList::iterator it) {
        Connection &c = *it;
        while (c.pendingOffset < c.pending.size()) {
            const ssize_t n = ::send(c.fd, c.pending.constData() + c.pendingOffset,
                                     size_t(c.pending.size() - c.pendingOffset), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    watch(c, EPOLLOUT);
                    return;
                }
                closeConnection(it);
                return;
            }
            c.pendingOffset += n;
        }
        if (!c.lingerAfterWrite) {
            closeConnection(it);
            return;
        }
        ::shutdown(c.fd, SHUT_WR);
        c.state = State::lingering;
        c.pending = QByteArray();
        watch(c, EPOLLIN);
    }

    void watch(Connection &c, quint32 events) {
        epoll_event event{};
        event.events = events;
        event.data.u64 = epollKey(c);
        if (::epoll_ctl(m_epoll, c.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &event) == 0)
            c.watched = true;
    }

    void closeConnection(ConnectionList::iterator it) {
        // Closing the descriptor also takes it out of the epoll set.
        m_byFd.erase(it->fd);
        ::close(it->fd);
        m_connections.erase(it);
    }

    void armDeadline() {
        if (m_connections.empty())
            return;
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   m_connections.front().deadline - Clock::now())
                                   .count();
        m_deadlineTimer.start(int(qMax<qint64>(0, remaining)));
    }

    void onDeadline() {
        // Expired connections are cut off without an answer.
        const auto now = Clock::now();
        while (!m_connections.empty() && m_connections.front().deadline <= now)
            closeConnection(m_connections.begin());
        armDeadline();
    }

    LoopbackHTTPServer *m_server;
    const LoopbackHTTPServer::LogCategory m_category;
    const LoopbackHTTPServer::Handler m_handler;
    quint32 m_serial = 0; // of the current listener
    QTcpServer *m_listener = nullptr;
    int m_listenFd = -1;
    QTimer m_acceptRetry{this};
    bool m_starved = false; // logged once per shortage
    int m_epoll = -1;
    QSocketNotifier *m_epollNotifier = nullptr;
    QTimer m_deadlineTimer{this};
    ConnectionList m_connections; // in accept order, which is deadline order
    std::unordered_map<int, ConnectionList::iterator> m_byFd;
    quint32 m_generation = 0;
    QByteArray m_scratch;
};

LoopbackHTTPServer::LoopbackHTTPServer(QString threadName, LogCategory category, Handler handler,
                                       QObject *parent)
    : QObject(parent)
    , m_threadName(std::move(threadName))
    , m_category(category)
    , m_handler(std::move(handler)) {}

LoopbackHTTPServer::~LoopbackHTTPServer() {
    close();
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

Result<quint16> LoopbackHTTPServer::listen() {
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_port)
        return *m_port;

    if (!m_thread) {
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(m_threadName);
        // Deleted on its own thread once that thread's loop has ended.
        m_worker = new LoopbackServerWorker(this, m_category, m_handler);
        m_worker->moveToThread(m_thread.get());
        connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread->start();
    }

    // The thread is idle whenever no listener exists, so this wait is the length of a bind.
    const quint32 serial = ++m_listenerSerial;
    std::optional<Result<quint16>> listened;
    QMetaObject::invokeMethod(
        m_worker, [&] { listened = m_worker->listen(serial); }, Qt::BlockingQueuedConnection);
    if (listened->ok())
        m_port = listened->value();
    return *listened;
}

void LoopbackHTTPServer::close() {
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_worker)
        QMetaObject::invokeMethod(
            m_worker, [this] { m_worker->shutdown(); }, Qt::BlockingQueuedConnection);
    m_port.reset();
}

void LoopbackHTTPServer::onListenerFailed(quint32 serial) {
    // A notice about a listener closed since, or replaced by a new one, changes nothing.
    if (serial != m_listenerSerial || !m_port)
        return;
    m_port.reset();
    Q_EMIT listenerFailed();
}

} // namespace Brindlewick
