#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace Brindlewick {

// Keeps one running Brindlewick per store: the first process listens on a local socket in
// $XDG_RUNTIME_DIR (or, without one, in a private folder of the user's in the temp folder); a later
// launch hands its request to it and exits. Requests are one line, the answer one line. Only the
// same user may talk to it: the peer's uid is checked on both ends (SO_PEERCRED), since a request
// can type into a session's claude. GUI thread.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // Answers one request; the answer may come later (after a background task), at most once.
    using Reply = std::function<void(const QByteArray &answer)>;
    using Handler = std::function<void(const QByteArray &request, const Reply &reply)>;
    // Longer requests are dropped (a first instruction of a new session fits many times over).
    static constexpr qint64 maxRequestBytes = 256 * 1024;

    // The socket path for the store folder `dataFolder`: per user, and per data folder so that
    // separate homes (tests, several accounts) never meet.
    static QString socketPath(const QString &dataFolder);
    // The folder that holds the socket, created owner-only when it is the temp folder's private one;
    // none when it is not the user's own (then no socket is used at all).
    static std::optional<QString> socketFolder();

    // Sends a request to the instance running on `dataFolder`; the answer, or none when no
    // instance listens.
    static std::optional<QByteArray> send(const QString &dataFolder, const QByteArray &request,
                                          int timeoutMs = 2000);

    explicit SingleInstance(QString dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Outcome { Primary, HandedOver, Failed };
    // Either becomes the one listening instance or hands `request` to the running one, waiting
    // up to `answerTimeoutMs` for its answer.
    Outcome claim(const QByteArray &request, int answerTimeoutMs = 1000);
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // After HandedOver: what the running instance answered.
    const QByteArray &answer() const { return m_answer; }

private:
    void serve();
    void answer(QLocalSocket *socket);
    QString m_dataFolder;
    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
    QByteArray m_answer;
    int m_lockFd = -1;
};

} // namespace Brindlewick
