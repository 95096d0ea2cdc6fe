// The single-instance socket: requests answered later, owner-only places for the socket, and
// connections of another user refused by their credentials.
#include "platform/singleinstance.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

mode_t modeOf(const QString &path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestsAreAnsweredWhenTheWorkIsDone() {
        TempHome home;
        const QString data = home.dataHome();
        SingleInstance primary(data);
        QCOMPARE(primary.claim("activate"), SingleInstance::Outcome::Primary);
        QStringList seen;
        primary.setHandler([&seen](const QByteArray &line, const SingleInstance::Reply &reply) {
            seen << QString::fromUtf8(line);
            // The answer comes after a turn of the event loop, as after a background task.
            QTimer::singleShot(50, [reply] { reply("ok"); });
        });
        auto answer = QtConcurrent::run([data] { return SingleInstance::send(data, "activate", 5000); });
        QTRY_VERIFY(answer.isFinished());
        QCOMPARE(answer.result(), std::optional<QByteArray>("ok"));
        QCOMPARE(seen, QStringList{QStringLiteral("activate")});
        QCOMPARE(modeOf(SingleInstance::socketPath(data)) & 077, mode_t(0));

        // A second launch hands its request over and learns the answer.
        auto second = QtConcurrent::run([data] {
            SingleInstance other(data);
            const auto outcome = other.claim("activate", 5000);
            return outcome == SingleInstance::Outcome::HandedOver ? other.answer()
                                                                  : QByteArray("not handed over");
        });
        QTRY_VERIFY(second.isFinished());
        QCOMPARE(second.result(), QByteArray("ok"));
    }

    void withoutRuntimeFolderTheSocketStaysOwnerOnly() {
        TempHome home;
        QTemporaryDir tmp;
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        const auto folder = SingleInstance::socketFolder();
        QVERIFY(folder);
        QCOMPARE(QFileInfo(*folder).path(), tmp.path());
        QCOMPARE(modeOf(*folder), mode_t(0700));
        {
            SingleInstance primary(home.dataHome());
            QCOMPARE(primary.claim("activate"), SingleInstance::Outcome::Primary);
            QCOMPARE(modeOf(SingleInstance::socketPath(home.dataHome())) & 077, mode_t(0));
        }
        // A folder of that name that is not ours alone (here a link placed by someone) is not used.
        QVERIFY(QDir(*folder).removeRecursively());
        QVERIFY(QDir().mkpath(tmp.path() + QStringLiteral("/elsewhere")));
        QVERIFY(QFile::link(tmp.path() + QStringLiteral("/elsewhere"), *folder));
        QVERIFY(!SingleInstance::socketFolder());
        SingleInstance refused(home.dataHome());
        QCOMPARE(refused.claim("activate"), SingleInstance::Outcome::Failed);
        QVERIFY(!SingleInstance::send(home.dataHome(), "activate", 200));
        qputenv("TMPDIR", oldTmp);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.runtimeDir()));
    }

    void anotherUsersConnectionIsRefused() {
        if (::getuid() != 0)
            QSKIP("needs root to connect as another user");
        TempHome home;
        SingleInstance primary(home.dataHome());
        QCOMPARE(primary.claim("activate"), SingleInstance::Outcome::Primary);
        int handled = 0;
        primary.setHandler([&handled](const QByteArray &, const SingleInstance::Reply &reply) {
            ++handled;
            reply("ok");
        });
        // Loosen the file permissions, so that only the credentials check stands in the way.
        const QString path = SingleInstance::socketPath(home.dataHome());
        ::chmod(QFile::encodeName(home.path()).constData(), 0755);
        ::chmod(QFile::encodeName(home.runtimeDir()).constData(), 0755);
        ::chmod(QFile::encodeName(path).constData(), 0777);

        const QByteArray socketFile = QFile::encodeName(path);
        const pid_t child = ::fork();
        if (child == 0) {
            // The other user: nobody. Exit 0 when no answer came, 1 when one did, 2 or 3 when this
            // machine does not let the child become that user or reach the socket at all.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ::strncpy(address.sun_path, socketFile.constData(), sizeof address.sun_path - 1);
            if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                ::_exit(3);
            const char request[] = "activate\n";
            [[maybe_unused]] const ssize_t w = ::write(fd, request, sizeof request - 1);
            timeval timeout{3, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            char buffer[16];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            ::_exit(n > 0 ? 1 : 0);
        }
        QVERIFY(child > 0);
        int status = 0;
        bool reaped = false;
        QTRY_VERIFY_WITH_TIMEOUT(reaped || (reaped = ::waitpid(child, &status, WNOHANG) == child), 10000);
        ::chmod(QFile::encodeName(home.path()).constData(), 0700);
        ::chmod(QFile::encodeName(home.runtimeDir()).constData(), 0700);
        QVERIFY(WIFEXITED(status));
        // A root without the right to change users (a restricted container), or whose folders
        // another user cannot pass through, cannot play the other user: nothing to check there.
        if (WEXITSTATUS(status) == 2 || WEXITSTATUS(status) == 3)
            QSKIP(WEXITSTATUS(status) == 2 ? "this machine does not let a child become another user"
                                           : "another user cannot reach the socket's folder on this machine");
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(handled, 0);

        // The owner still gets through.
        auto answer =
            QtConcurrent::run([data = home.dataHome()] { return SingleInstance::send(data, "activate"); });
        QTRY_VERIFY(answer.isFinished());
        QCOMPARE(answer.result(), std::optional<QByteArray>("ok"));
        QCOMPARE(handled, 1);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
