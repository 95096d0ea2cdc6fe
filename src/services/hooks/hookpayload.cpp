/*
 * Extracts what the application uses from a hook's JSON body. detail() parses the body, then reads
 * fields by hook_event_name: the reply for Stop and StopFailure, the prompt for UserPromptSubmit,
 * the type for Notification. Only Stop and UserPromptSubmit read the transcript's tail. Every text
 * meant for display passes through normalizedSnippet(), and bad input yields absent fields rather
 * than errors.
 */
#include "services/hooks/hookpayload.h"

#include "base/textsanitizing.h"
#include "models/uuidtext.h"
#include "services/hooks/transcriptparser.h"
#include "services/hooks/transcriptreader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTextBoundaryFinder>
#include <QVector>

namespace Brindlewick {

namespace {

// Missing keys and non-string values such as numbers or null give none; an empty string is kept.
std::optional<QString> stringValue(const QJsonObject &object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// As stringValue, but an empty string also gives none.
std::optional<QString> nonEmptyString(const QJsonObject &object, QLatin1String key) {
    auto value = stringValue(object, key);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

// A character separates words if it is white space (line ends included) or consists of control and
// format characters only.
bool isSeparator(const QString &text, int begin, int end) {
    // Converting the cluster to code points lets a surrogate pair be tested as one character.
    const QVector<uint> scalars = QStringView(text).mid(begin, end - begin).toUcs4();
    if (scalars.isEmpty())
        return false;
    // Only the first code point is tested for space, so a space followed by a combining mark
    // counts as a separator.
    if (QChar::isSpace(scalars.first()))
        return true;
    for (uint c : scalars) {
        if (!Text::isControlOrFormat(char32_t(c)))
            return false;
    }
    return true;
}

std::optional<QString> normalizedTitle(const std::optional<QString> &title) {
    if (!title)
        return std::nullopt;
    return HookPayload::normalizedSnippet(*title, HookPayload::customTitleLength);
}

} // namespace

std::optional<QString> HookPayload::normalizedSnippet(const QString &text, int maxLength) {
    QString collapsed;
    // Only a capacity hint; the walk below bounds how much is appended.
    collapsed.reserve(qMin(text.size(), 4 * maxLength + 16));
    // The walk may stop early: joining a space with a following combining mark can at most halve
    // the number of characters, so three times the limit is always enough to know the result.
    const int enough = 3 * qMax(maxLength, 0) + 8;
    // Counts appended clusters plus inserted spaces.
    int emitted = 0;
    bool pendingSpace = false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int begin = 0;
    // With maxLength 200, enough is 608, so the walk stops after 609 emissions instead of walking
    // a multi-megabyte reply. A negative maxLength gives 8.
    while (emitted <= enough) {
        // A negative result means the text's end.
        const int end = finder.toNextBoundary();
        if (end < 0)
            break;
        if (isSeparator(text, begin, end)) {
            // Separators before any text set no pending space, and separators after the last text
            // leave it unused, so both ends collapse away.
            pendingSpace = !collapsed.isEmpty();
        } else {
            if (pendingSpace) {
                collapsed += QLatin1Char(' ');
                ++emitted;
                pendingSpace = false;
            }
            collapsed += QStringView(text).mid(begin, end - begin);
            ++emitted;
        }
        begin = end;
    }

    const QString trimmed = Text::trimHorizontalSpace(collapsed);
    if (trimmed.isEmpty())
        return std::nullopt;
    // A 250-cluster text with limit 200 becomes its first 200 clusters plus the ellipsis, 201 in
    // all.
    if (Text::graphemeCount(trimmed) > maxLength)
        return Text::graphemePrefix(trimmed, maxLength) + QChar(0x2026);
    return trimmed;
}

bool HookPayload::isBackgroundTaskReport(const QString &prompt) {
    // A prompt of only white space finds nothing after start and is no report.
    int start = 0;
    while (start < prompt.size() && prompt.at(start).isSpace())
        ++start;
    return QStringView(prompt).mid(start).startsWith(QLatin1String("<task-notification>"));
}

std::optional<QString> HookPayload::validatedSessionID(const QString &text) {
    // Counting UTF-8 bytes rejects non-ASCII text, and the 38-character braced form, on length
    // alone.
    if (text.toUtf8().size() != 36 || !parseUuid(text))
        return std::nullopt;
    return text;
}

HookEventDetail HookPayload::detail(const std::optional<QByteArray> &body) {
    HookEventDetail detail;
    // No body gives an empty detail.
    if (!body)
        return detail;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return detail;
    const QJsonObject payload = document.object();

    // Only the event-specific fields depend on the name; the session id below is read either way.
    detail.eventName = stringValue(payload, QLatin1String("hook_event_name"));
    if (detail.eventName) {
        // The file is read only inside branches that call this, once per branch.
        const auto transcript = [&]() -> std::optional<QString> {
            const auto path = nonEmptyString(payload, QLatin1String("transcript_path"));
            if (!path)
                return std::nullopt;
            return TranscriptReader::tailText(*path, transcriptTailBytes);
        };
        const QString &name = *detail.eventName;
        if (name == QLatin1String("Stop")) {
            // The payload's message is preferred; the transcript supplies the reply only when the
            // payload has none, and it is the only source of the custom title.
            detail.responseText = nonEmptyString(payload, QLatin1String("last_assistant_message"));
            if (const auto tail = transcript()) {
                if (!detail.responseText)
                    detail.responseText = TranscriptParser::lastAssistantText(*tail);
                detail.customTitle = normalizedTitle(TranscriptParser::lastCustomTitle(*tail));
            }
            if (detail.responseText)
                detail.responseSnippet = normalizedSnippet(*detail.responseText, responseSnippetLength);
        } else if (name == QLatin1String("StopFailure")) {
            // The failed call's error ("API Error: …") is what the user needs to see; the transcript
            // holds no reply for this turn.
            detail.responseText = nonEmptyString(payload, QLatin1String("last_assistant_message"));
            if (detail.responseText)
                detail.responseSnippet = normalizedSnippet(*detail.responseText, responseSnippetLength);
        } else if (name == QLatin1String("UserPromptSubmit")) {
            if (const auto prompt = stringValue(payload, QLatin1String("prompt"))) {
                // A report sets the flag and leaves promptSnippet absent, so ingest keeps the
                // user's last prompt.
                if (isBackgroundTaskReport(*prompt))
                    detail.isBackgroundTaskReport = true;
                else
                    detail.promptSnippet = normalizedSnippet(*prompt, promptSnippetLength);
            }
            if (const auto tail = transcript())
                detail.customTitle = normalizedTitle(TranscriptParser::lastCustomTitle(*tail));
        } else if (name == QLatin1String("Notification")) {
            detail.notificationType = nonEmptyString(payload, QLatin1String("notification_type"));
        }
    }

    // An id that fails validation leaves claudeSessionID absent, never empty.
    if (const auto sessionID = stringValue(payload, QLatin1String("session_id")))
        detail.claudeSessionID = validatedSessionID(*sessionID);
    return detail;
}

} // namespace Brindlewick
