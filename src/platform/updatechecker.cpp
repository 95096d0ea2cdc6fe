/*
 * Checks a JSON release feed for a newer version, but only when asked. checkForUpdates first
 * checks canCheckForUpdates, then marks a check as running through setChecking. setChecking emits
 * canCheckForUpdatesChanged only when the answer actually flips. It then hands fetch to
 * runInBackground with copies of the feed address and timeout. The completion callback turns the
 * fetched bytes into a CheckResult through evaluate, or into a failed result carrying fetch's
 * localised reason. It then clears the running flag and emits checkFinished. fetch runs its own
 * event loop on the background thread, capped in time and size; evaluate reads only its arguments.
 */
#include "platform/updatechecker.h"

#include "base/backgroundtask.h"
#include "base/localization.h"
#include "base/logging.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QVersionNumber>

namespace Brindlewick {

namespace {

using CheckResult = UpdateChecker::CheckResult;

// Only an absolute address with a host and an http or https scheme passes; a relative path or a
// file URL is refused.
bool isWebAddress(const QUrl &url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

// "1.4.0" and the like; a suffix ("1.4.0-beta", "1.4 final") is not a version here.
std::optional<QVersionNumber> parseVersion(const QString &text) {
    // fromString reports in suffix where parsing stopped: "1.4.0" stops at 5 of 5 characters and
    // passes, while "1.4.0-beta" stops at 5 of 10 and is rejected.
    int suffix = 0;
    const QVersionNumber v = QVersionNumber::fromString(text.trimmed(), &suffix);
    if (v.isNull() || suffix != text.trimmed().size())
        return std::nullopt;
    return v;
}

CheckResult failed(const QString &currentVersion, const QString &why) {
    CheckResult r;
    r.outcome = CheckResult::Outcome::failed;
    r.currentVersion = currentVersion;
    r.failure = why;
    return r;
}

// The feed's bytes, or why there are none (localised). Runs on a background thread with an
// event loop of its own.
struct Fetched {
    std::optional<QByteArray> body;
    QString failure;
};

// The manager, reply, timer and loop all live on this call's stack, so the request must finish or
// be aborted before the function returns; the reply is deleted here.
Fetched fetch(const QUrl &url, int timeoutMs) {
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    // A redirect may go from http to https, never the other way.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QString(QStringLiteral("Brindlewick/") + QCoreApplication::applicationVersion()));
    QNetworkReply *reply = network.get(request);
    // Caps what the reply buffers between readyRead handlers.
    reply->setReadBufferSize(64 * 1024);
    QByteArray body;
    bool tooLarge = false, timedOut = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // A declared Content-Length over the limit aborts the request before any of the body is read.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > UpdateChecker::maxFeedBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Reading stops past 1 MiB: a feed is a few hundred bytes.
        body += reply->read(UpdateChecker::maxFeedBytes + 1 - body.size());
        if (body.size() > UpdateChecker::maxFeedBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // The loop runs only while the reply is unfinished; finished, which the deadline's or size
    // check's abort also leads to, quits it.
    if (!reply->isFinished())
        loop.exec();
    // Bytes still buffered after the last readyRead are collected here, with the same
    // one-over-the-limit bound.
    if (!tooLarge && !timedOut && reply->error() == QNetworkReply::NoError)
        body += reply->read(UpdateChecker::maxFeedBytes + 1 - body.size());
    // A status of 0 means no HTTP status arrived, as on a connection failure; the error check
    // below handles that case.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    delete reply;

    // Time and size are checked first because their abort also sets a network error, which would
    // otherwise read as a connection failure. Seconds round up: 1500 ms reports 2.
    if (timedOut)
        return {std::nullopt,
                L("サーバーが %lld 秒以内に応答しませんでした。", qlonglong((timeoutMs + 999) / 1000))};
    if (tooLarge || body.size() > UpdateChecker::maxFeedBytes)
        return {std::nullopt, L("更新情報が大きすぎます（1 MiB を超えています）。")};
    // An HTTP answer such as 404 reports its code; the raw error text of other failures goes only
    // to the log.
    if (status != 0 && status != 200)
        return {std::nullopt, L("サーバーがエラーを返しました（HTTP %lld）。", qlonglong(status))};
    if (error != QNetworkReply::NoError) {
        qCInfo(lcApp, "update check failed: %s", qUtf8Printable(errorText));
        return {std::nullopt, L("サーバーに接続できませんでした。ネットワークの状態を確認してください。")};
    }
    return {body, {}};
}

} // namespace

UpdateChecker::UpdateChecker(QUrl feed, std::optional<QString> applicationIdentifier, QString currentVersion,
                             QObject *parent)
    : QObject(parent)
    , m_feed(std::move(feed))
    , m_applicationIdentifier(std::move(applicationIdentifier))
    , m_currentVersion(std::move(currentVersion)) {
    // Registering lets CheckResult travel through queued signal connections.
    qRegisterMetaType<CheckResult>();
    if (!m_applicationIdentifier)
        qCInfo(lcApp, "update checks skipped: no application identifier (running as a bare executable)");
}

UpdateChecker::~UpdateChecker() = default;

bool UpdateChecker::canCheckForUpdates() const {
    return !m_checking && m_applicationIdentifier && isWebAddress(m_feed);
}

void UpdateChecker::setChecking(bool checking) {
    const bool before = canCheckForUpdates();
    m_checking = checking;
    if (before != canCheckForUpdates())
        Q_EMIT canCheckForUpdatesChanged(canCheckForUpdates());
}

void UpdateChecker::checkForUpdates() {
    if (!canCheckForUpdates())
        return;
    setChecking(true);
    runInBackground(
        this, [url = m_feed, timeout = m_timeoutMs] { return fetch(url, timeout); },
        [this](const Fetched &fetched) {
            // m_currentVersion is read when the fetch completes, on the GUI thread.
            const CheckResult result = fetched.body ? evaluate(*fetched.body, m_currentVersion)
                                                    : failed(m_currentVersion, fetched.failure);
            setChecking(false);
            Q_EMIT checkFinished(result);
        });
}

// Every format problem yields the same localised failure. An unparsable body, a non-object, a
// missing or non-string version, or an unparsable offered or running version all fail. A newer
// version without a web address fails too.
UpdateChecker::CheckResult UpdateChecker::evaluate(const QByteArray &body, const QString &currentVersion) {
    const QString malformed = L("更新情報の形式が正しくありません。");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return failed(currentVersion, malformed);
    const QJsonObject feed = doc.object();
    if (!feed.value(QStringLiteral("version")).isString())
        return failed(currentVersion, malformed);
    // The trimmed text, not the parsed number, becomes Release::version, so the feed's spelling is
    // kept.
    const QString versionText = feed.value(QStringLiteral("version")).toString().trimmed();
    const auto offered = parseVersion(versionText);
    const auto running = parseVersion(currentVersion);
    if (!offered || !running)
        return failed(currentVersion, malformed);
    CheckResult r;
    r.currentVersion = currentVersion;
    // Comparison is numeric by segment, so "1.10" is newer than "1.9"; when the offer is not
    // newer, the url is never examined.
    if (*offered <= *running) {
        r.outcome = CheckResult::Outcome::upToDate;
        return r;
    }
    // Only a web address is ever opened from a feed.
    const QUrl url(feed.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    if (!isWebAddress(url))
        return failed(currentVersion, malformed);
    r.outcome = CheckResult::Outcome::newer;
    // A missing notes key gives empty notes rather than a failure.
    r.release = Release{versionText, url, feed.value(QStringLiteral("notes")).toString()};
    return r;
}

} // namespace Brindlewick
