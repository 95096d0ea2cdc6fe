#pragma once

// Brindlewick's own update check: reads a small JSON release feed,
// {"version": "1.4.0", "url": "https://…", "notes": "…"}, from an address fixed when the program
// is built, and only when the user asks. Nothing leaves the machine without an address and a
// request. The fetch runs on a background thread, gives up after 10 s and reads at most 1 MiB.
// GUI thread (the fetch reports back to it).

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace Brindlewick {

class UpdateChecker final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maxFeedBytes = 1 << 20;
    static constexpr int defaultTimeoutMs = 10000;

    struct Release {
        QString version;
        QUrl url; // http or https only
        QString notes;
    };

    // What one check found. `failure` is user-facing and localised.
    struct CheckResult {
        enum class Outcome { upToDate, newer, failed };
        Outcome outcome = Outcome::failed;
        QString currentVersion;
        std::optional<Release> release;
        QString failure;
    };

    // `feed` may be empty (no checks). `applicationIdentifier` is none for a bare executable, which
    // never checks.
    UpdateChecker(QUrl feed, std::optional<QString> applicationIdentifier, QString currentVersion,
                  QObject *parent = nullptr);
    ~UpdateChecker() override;

    // False while no usable address is configured, while a check runs, or for a bare executable.
    bool canCheckForUpdates() const;
    // Starts a check now; its result arrives as checkFinished. Does nothing when no check is possible.
    void checkForUpdates();
    // Tests shorten the 10 s limit.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // A feed's body against the running version. Pure.
    static CheckResult evaluate(const QByteArray &body, const QString &currentVersion);

Q_SIGNALS:
    void canCheckForUpdatesChanged(bool canCheck);
    void checkFinished(const Brindlewick::UpdateChecker::CheckResult &result);

private:
    void setChecking(bool checking);

    QUrl m_feed;
    std::optional<QString> m_applicationIdentifier;
    QString m_currentVersion;
    int m_timeoutMs = defaultTimeoutMs;
    bool m_checking = false;
};

} // namespace Brindlewick

Q_DECLARE_METATYPE(Brindlewick::UpdateChecker::CheckResult)
