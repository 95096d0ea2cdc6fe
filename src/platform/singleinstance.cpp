/*
 * Makes the first launch for a data folder the listening instance and turns every later launch
 * into a client that hands over one line and reads one line back. The socket lives in a private
 * per-user folder, and its name comes from the user id and a hash of the data folder. claim
 * serializes racing launches with a lock file, tries send first and listens only when no one
 * answers. The listener checks each peer's uid, reads one line per connection and gives it to the
 * handler with a reply callback. send uses plain POSIX sockets, so it works before any application
 * object exists.
 */
#include "platform/singleinstance.h"

#include "base/appidentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "base/logging.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/un.h>

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Brindlewick {

namespace {

// A folder of this user's that no one else can enter or write: no symbolic link, owned by us, no
// group or other permissions.
bool isPrivateFolder(const QString &folder) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to anyone's folder fails the directory
    // test.
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    // Masking with 077: mode 0700 passes, 0750 fails because the group may enter.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The uid of the process at the other end of a connected local socket; none when unknown.
std::optional<uid_t> peerUid(qintptr descriptor) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    // A failed or short read gives none, and none never equals a uid, so callers refuse the peer.
    if (descriptor < 0 ||
        ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

} // namespace

std::optional<QString> SingleInstance::socketFolder() {
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    // An unset or non-private runtime folder falls back to the temp folder.
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    // The temp folder is everyone's: the socket goes into a folder of our own there.
    const QString own = QDir::tempPath() + QLatin1Char('/') + applicationIdentifier() + QLatin1Char('-') +
                        QString::number(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    // mkdir's result is ignored, since an existing folder is fine; this check decides either way,
    // so a folder made by another user is refused.
    if (!isPrivateFolder(own))
        return std::nullopt;
    return own;
}

QString SingleInstance::socketPath(const QString &dataFolder) {
    // With no private folder the folder part is empty; send and claim test socketFolder before
    // using this.
    const QString runtime = socketFolder().value_or(QString());
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(dataFolder), QCryptographicHash::Sha256).toHex().left(16);
    return runtime + QLatin1Char('/') + applicationIdentifier() + QLatin1Char('.') +
           QString::number(::getuid()) + QLatin1Char('.') + QString::fromLatin1(key);
}

std::optional<QByteArray> SingleInstance::send(const QString &dataFolder, const QByteArray &request,
                                               int timeoutMs) {
    // Plain sockets: a second launch hands its request over before it builds an application
    // object or connects to a display.
    if (!socketFolder())
        return std::nullopt;
    const QByteArray path = QFile::encodeName(socketPath(dataFolder));
    sockaddr_un address{};
    // address is zeroed and a path of sun_path's full size is refused, so the copied path always
    // ends with a zero.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return std::nullopt;
    // A listener of another user would read what we send (a first instruction, a folder).
    if (peerUid(fd) != ::getuid())
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    // All waits share one deadline from clock, so writing and reading together take at most
    // timeoutMs. An EINTR retries with the time left.
    const auto waitFor = [&](short events) {
        pollfd p{fd, events, 0};
        for (;;) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                return false;
            const int n = ::poll(&p, 1, int(left));
            if (n > 0)
                return true;
            if (n == 0 || errno != EINTR)
                return false;
        }
    };
    // The newline ends the request, so the request itself must contain none.
    const QByteArray line = request + '\n';
    for (qsizetype written = 0; written < line.size();) {
        if (!waitFor(POLLOUT))
            return std::nullopt;
        // MSG_NOSIGNAL makes a listener that already closed fail this call with an error instead
        // of raising SIGPIPE.
        const ssize_t n = ::send(fd, line.constData() + written, size_t(line.size() - written), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        written += n;
    }
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!waitFor(POLLIN))
            return std::nullopt;
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt; // closed (refused) or failed before a whole answer
        answer.append(buffer, int(n));
    }
    // Bytes after the first newline are dropped: "ok\nxyz" gives "ok".
    return answer.left(answer.indexOf('\n'));
}

SingleInstance::SingleInstance(QString dataFolder, QObject *parent)
    : QObject(parent)
    , m_dataFolder(std::move(dataFolder)) {}

SingleInstance::~SingleInstance() {
    if (m_server)
        m_server->close();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

SingleInstance::Outcome SingleInstance::claim(const QByteArray &request, int answerTimeoutMs) {
    if (!socketFolder())
        return Outcome::Failed;
    const QString path = socketPath(m_dataFolder);
    // Two launches at the same moment decide one after the other.
    m_lockFd = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd >= 0)
        ::flock(m_lockFd, LOCK_EX);
    if (auto answer = send(m_dataFolder, request, answerTimeoutMs)) {
        m_answer = *answer;
        return Outcome::HandedOver;
    }
    // Reached only when no listener answered in time.
    QLocalServer::removeServer(path); // a socket left by a process that died
    m_server = std::make_unique<QLocalServer>();
    // The socket file becomes reachable by this user only, in addition to the peer uid check in
    // serve.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path))
        return Outcome::Failed;
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::serve);
    // Unlocking only after listen lets a waiting launch connect to this instance.
    if (m_lockFd >= 0)
        ::flock(m_lockFd, LOCK_UN);
    return Outcome::Primary;
}

void SingleInstance::serve() {
    // Every pending connection is taken on each signal.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<uid_t> peer = peerUid(socket->socketDescriptor());
        if (peer != ::getuid()) {
            qCWarning(lcApp, "refused a connection from uid %s on the single-instance socket",
                      peer ? qPrintable(QString::number(*peer)) : "(unknown)");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { answer(socket); });
    }
}

void SingleInstance::answer(QLocalSocket *socket) {
    // One request per connection; later data on an answered socket is ignored.
    if (socket->property("bwAnswered").toBool())
        return;
    // Waits for a whole line; a peer sending more than maxRequestBytes without a newline is cut
    // off.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxRequestBytes)
            socket->abort();
        return;
    }
    socket->setProperty("bwAnswered", true);
    // readLine's size limit includes a terminating zero, so at most maxRequestBytes bytes are
    // read; trimmed removes the newline.
    const QByteArray line = socket->readLine(maxRequestBytes + 1).trimmed();
    // The reply may run after the socket is deleted, and the QPointer is then null.
    QPointer<QLocalSocket> guard(socket);
    const Reply reply = [guard](const QByteArray &answer) {
        // The asker may have gone while the work ran.
        if (!guard)
            return;
        guard->write(answer + '\n');
        guard->flush();
    };
    // Without a handler, every request is answered "ok".
    if (m_handler)
        m_handler(line, reply);
    else
        reply("ok");
}

} // namespace Brindlewick
