// Turning hook payloads into event details: the real payloads and transcripts captured from the
// Claude Code CLI, snippet normalisation, session identifiers, and the bounded transcript tail.
#include "services/hooks/hookpayload.h"
#include "services/hooks/transcriptparser.h"
#include "services/hooks/transcriptreader.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Brindlewick;
using namespace BrindlewickTest;

// Exercises HookPayload::detail, which turns a hook's JSON body into a HookEventDetail, along with
// the snippet normaliser, the session-identifier check, TranscriptParser and
// TranscriptReader::tailText that feed it. Payloads are either captured samples from the source
// tree, sometimes edited so transcript_path points at a local excerpt, or small objects built here
// and serialised with json(). Transcripts are written into one temporary directory owned by the
// test object. The expected values cover absent, wrongly typed and unreadable input as well as
// normal input. Declaring the metatype lets data-driven rows hold std::optional<QString> and read
// it back with QFETCH.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// BW_SOURCE_DIR is pasted as a string literal at compile time, so samples resolve to absolute
// paths whatever the working directory of the test run.
QString sample(const char *name) {
    return QStringLiteral(BW_SOURCE_DIR "/tests/data/claude-code/") + QLatin1String(name);
}

// A missing or malformed sample gives a null QJsonDocument, whose object() is empty, so a broken
// sample shows up as failed comparisons rather than a crash.
QJsonObject sampleObject(const char *name) {
    return QJsonDocument::fromJson(readFile(sample(name))).object();
}

// Compact output keeps each record on one physical line, which the line-per-record transcript
// format needs; for payloads it is simply the request body.
QByteArray json(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// For example, repeated("word ", 3) gives "word word word "; a count of zero or less gives an
// empty string.
QString repeated(const QString &text, int times) {
    QString out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The trailing tool_use block has no text, so a parser that took every block's text, or only the
// last block, would not produce the expected reply. The sidechain flag is written as a JSON
// boolean; the line-walk test shows that a string "true" does not count.
QByteArray assistantLine(const QStringList &texts, bool sidechain = false) {
    QJsonArray content;
    for (const QString &t : texts)
        content.append(
            QJsonObject{{QStringLiteral("type"), QStringLiteral("text")}, {QStringLiteral("text"), t}});
    content.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("tool_use")},
                               {QStringLiteral("name"), QStringLiteral("Bash")}});
    return json(QJsonObject{{QStringLiteral("type"), QStringLiteral("assistant")},
                            {QStringLiteral("isSidechain"), sidechain},
                            {QStringLiteral("message"), QJsonObject{{QStringLiteral("content"), content}}}});
}

// Used with an empty title and with a long padded title, to check that blank titles never replace
// earlier ones and that titles are normalised.
QByteArray titleLine(const QString &title) {
    return json(QJsonObject{{QStringLiteral("type"), QStringLiteral("custom-title")},
                            {QStringLiteral("customTitle"), title}});
}

// Lower-case, 36 characters in 8-4-4-4-12 hexadecimal groups; the captured samples carry this
// identifier, and sessionIdentifiers_data derives its invalid variants from it.
const QString sampleSession = QStringLiteral("1f9ec47c-461d-44fc-bb78-e8aeb03989e4");

} // namespace

// QtTest runs each private slot as one test; the temporary directory lives as long as the object,
// so every test writes into the same folder and must use its own file names.
class TestHookPayload : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Returns the full path so it can be placed in a payload's transcript_path; writing a name a
    // second time would overwrite another test's transcript.
    QString writeTranscript(const QString &name, const QByteArray &content) {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        writeFile(path, content);
        return path;
    }

private Q_SLOTS:
    // Every row is something other than a well-formed JSON object, so no field can be taken from
    // it.
    void malformedBodiesGiveAnEmptyDetail_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("hook_event_name=Stop");
        QTest::newRow("truncated object") << QByteArray("{\"hook_event_name\":\"Stop\",\"session_id\":\"");
        QTest::newRow("array") << QByteArray(R"([{"hook_event_name":"Stop"}])");
        QTest::newRow("string") << QByteArray(R"("Stop")");
        // The byte 0xFF never occurs in UTF-8; the row expects the whole body to be refused rather
        // than the event name to be repaired.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"hook_event_name\":\"St\xffop\"}");
        // Even if it were parsed, this is an array; the row checks that extreme nesting still ends
        // in an empty detail.
        QTest::newRow("deep nesting") << (QByteArray(100000, '[') + QByteArray(100000, ']'));
    }
    // The second check shows that an absent body is treated the same as a malformed one.
    void malformedBodiesGiveAnEmptyDetail() {
        QFETCH(QByteArray, body);
        QVERIFY(HookPayload::detail(body).isEmpty());
        QVERIFY(HookPayload::detail(std::nullopt).isEmpty());
    }

    // The reply comes from last_assistant_message in the captured payload; transcript_path is
    // redirected to the local excerpt so that the title can be read. The reply is short and on one
    // line, so its snippet is identical to it, and a Stop never carries a prompt snippet.
    void realStopUsesTheMessageAndTheTranscriptTitle() {
        QJsonObject payload = sampleObject("tty-Stop.json");
        payload[QStringLiteral("transcript_path")] = sample("tty-transcript-excerpt.jsonl");
        const HookEventDetail d = HookPayload::detail(json(payload));
        QCOMPARE(d.eventName, QStringLiteral("Stop"));
        QCOMPARE(d.responseText, QStringLiteral("Done: probe-created.txt exists now."));
        QCOMPARE(d.responseSnippet, d.responseText);
        QCOMPARE(d.customTitle, QStringLiteral("probe-title-one"));
        QCOMPARE(d.claudeSessionID, sampleSession);
        QCOMPARE(d.promptSnippet, std::nullopt);
    }

    // Only the title depends on the transcript; the reply and its snippet still come from the
    // payload.
    void stopWithoutATranscriptHasNoTitle() {
        // The captured payload names a transcript on another machine: unreadable here.
        const HookEventDetail d = HookPayload::detail(readFile(sample("tty-Stop.json")));
        QCOMPARE(d.responseText, QStringLiteral("Done: probe-created.txt exists now."));
        QCOMPARE(d.responseSnippet, QStringLiteral("Done: probe-created.txt exists now."));
        QCOMPARE(d.customTitle, std::nullopt);
    }

    // The empty last_assistant_message makes detail fall back to the transcript. The last record
    // is a side chain and is skipped, so the middle record wins over "older"; its two text blocks
    // come out as "first part\nsecond part", with outer white space gone, and the snippet turns
    // the line break into a space.
    void stopFallsBackToTheTranscriptsLastOrdinaryReply() {
        const QString path = writeTranscript(
            QStringLiteral("fallback.jsonl"),
            assistantLine({QStringLiteral("older")}) + '\n' +
                assistantLine({QStringLiteral("  first part"), QStringLiteral("second part\n")}) + '\n' +
                assistantLine({QStringLiteral("side chain")}, true) + '\n');
        const HookEventDetail d =
            HookPayload::detail(json({{QStringLiteral("hook_event_name"), QStringLiteral("Stop")},
                                      {QStringLiteral("last_assistant_message"), QString()},
                                      {QStringLiteral("transcript_path"), path}}));
        QCOMPARE(d.responseText, QStringLiteral("first part\nsecond part"));
        QCOMPARE(d.responseSnippet, QStringLiteral("first part second part"));
        QCOMPARE(d.customTitle, std::nullopt);
        // The payload has no session_id key, so no session identifier is reported.
        QCOMPARE(d.claudeSessionID, std::nullopt);
    }

    // The full reply keeps its leading spaces and final line feed. The snippet collapses the 100
    // words and cuts at 200 characters, which is exactly 40 copies of "word ", so the cut ends on
    // a space followed by the ellipsis.
    void responseTextIsKeptWholeAndTheSnippetIsShort() {
        const QString reply =
            QStringLiteral("  ") + repeated(QStringLiteral("word "), 100) + QStringLiteral("\n");
        const HookEventDetail d =
            HookPayload::detail(json({{QStringLiteral("hook_event_name"), QStringLiteral("Stop")},
                                      {QStringLiteral("last_assistant_message"), reply}}));
        QCOMPARE(d.responseText, reply);
        QCOMPARE(d.responseSnippet, repeated(QStringLiteral("word "), 40).left(200) + QChar(0x2026));
    }

    // A UserPromptSubmit yields a prompt snippet and no reply; adding a transcript supplies the
    // title but still no reply.
    void userPromptSubmit() {
        const HookEventDetail d = HookPayload::detail(readFile(sample("tty-UserPromptSubmit.json")));
        QCOMPARE(d.eventName, QStringLiteral("UserPromptSubmit"));
        QCOMPARE(d.promptSnippet, QStringLiteral("please make a probe file"));
        QCOMPARE(d.claudeSessionID, sampleSession);
        QCOMPARE(d.responseText, std::nullopt);
        QCOMPARE(d.responseSnippet, std::nullopt);

        QJsonObject withTranscript = sampleObject("tty-UserPromptSubmit.json");
        withTranscript[QStringLiteral("transcript_path")] = sample("tty-transcript-excerpt.jsonl");
        const HookEventDetail titled = HookPayload::detail(json(withTranscript));
        QCOMPARE(titled.customTitle, QStringLiteral("probe-title-one"));
        QCOMPARE(titled.responseText, std::nullopt); // the reply is read for Stop only

        // A background task's report starts a turn but is not what the user asked.
        const HookEventDetail task =
            HookPayload::detail(readFile(sample("subagent-UserPromptSubmit-2.json")));
        QVERIFY(task.isBackgroundTaskReport);
        QCOMPARE(task.promptSnippet, std::nullopt);
        QCOMPARE(task.eventName, QStringLiteral("UserPromptSubmit"));
    }

    // Only a prompt whose first non-white-space text is the opening task-notification tag counts;
    // the tag inside a sentence, a different tag, the bare name and an empty prompt do not.
    void backgroundTaskReportsAreRecognisedOnlyAtTheStart_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("report");
        QTest::newRow("tag first") << "<task-notification>\n<task-id>a</task-id>" << true;
        QTest::newRow("after white space") << " \n\t<task-notification><task-id>a</task-id>" << true;
        QTest::newRow("in the user's sentence") << "why does <task-notification> show up?" << false;
        QTest::newRow("another tag") << "<task-id>a</task-id>" << false;
        QTest::newRow("tag name only") << "task-notification" << false;
        QTest::newRow("empty") << "" << false;
    }
    // Checks the predicate directly and through detail: a report hides the prompt snippet, and any
    // other prompt gets normalizedSnippet with the 200-character limit detail uses for prompts.
    void backgroundTaskReportsAreRecognisedOnlyAtTheStart() {
        QFETCH(QString, prompt);
        QFETCH(bool, report);
        QCOMPARE(HookPayload::isBackgroundTaskReport(prompt), report);
        const HookEventDetail d =
            HookPayload::detail(json({{QStringLiteral("hook_event_name"), QStringLiteral("UserPromptSubmit")},
                                      {QStringLiteral("prompt"), prompt}}));
        QCOMPARE(d.isBackgroundTaskReport, report);
        if (report)
            QCOMPARE(d.promptSnippet, std::nullopt);
        else
            QCOMPARE(d.promptSnippet, HookPayload::normalizedSnippet(prompt, 200));
    }

    // For StopFailure the error text in last_assistant_message is treated as the reply. The
    // excerpt transcript has a title, yet none is reported, so neither a title nor a fallback
    // reply is taken from it for this event.
    void stopFailureCarriesTheErrorAsTheReply() {
        QJsonObject payload = sampleObject("hook-StopFailure.json");
        payload[QStringLiteral("transcript_path")] = sample("tty-transcript-excerpt.jsonl");
        const HookEventDetail d = HookPayload::detail(json(payload));
        QCOMPARE(d.eventName, QStringLiteral("StopFailure"));
        QCOMPARE(d.responseText, QStringLiteral("API Error: 400 mock: scripted failure"));
        QCOMPARE(d.responseSnippet, d.responseText);
        // The transcript's last reply belongs to an earlier turn; it is not taken for the error.
        QCOMPARE(d.customTitle, std::nullopt);

        // With the message removed there is no transcript fallback: the reply and its snippet stay
        // absent.
        payload.remove(QStringLiteral("last_assistant_message"));
        const HookEventDetail bare = HookPayload::detail(json(payload));
        QCOMPARE(bare.eventName, QStringLiteral("StopFailure"));
        QCOMPARE(bare.responseText, std::nullopt);
        QCOMPARE(bare.responseSnippet, std::nullopt);
    }

    // The notification_type value is expected verbatim in notificationType.
    void notificationsCarryTheirType_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::newRow("permission prompt") << "tty-Notification-permission_prompt.json"
                                           << "permission_prompt";
        QTest::newRow("idle prompt") << "tty-Notification-idle_prompt.json"
                                     << "idle_prompt";
    }
    // Notifications carry their name and type but never a reply.
    void notificationsCarryTheirType() {
        QFETCH(QString, file);
        QFETCH(QString, type);
        // The toUtf8() temporary lives until the end of the full expression, so the pointer handed
        // to sample stays valid during the call.
        const HookEventDetail d = HookPayload::detail(readFile(sample(file.toUtf8().constData())));
        QCOMPARE(d.eventName, QStringLiteral("Notification"));
        QCOMPARE(d.notificationType, type);
        QCOMPARE(d.responseText, std::nullopt);
    }

    // Covers the prompt value as a long string, blank text, a number and JSON null.
    void promptEdges_data() {
        QTest::addColumn<QJsonValue>("prompt");
        QTest::addColumn<std::optional<QString>>("snippet");
        // 50 copies of "abcd\n" make 250 characters; the line feeds become spaces and the first
        // 200 characters are 40 copies of "abcd ", followed by the ellipsis.
        const QString long250 = repeated(QStringLiteral("abcd\n"), 50);
        QTest::newRow("250 characters")
            << QJsonValue(long250)
            << std::optional<QString>(repeated(QStringLiteral("abcd "), 40).left(200) + QChar(0x2026));
        QTest::newRow("spaces and line ends only")
            << QJsonValue(QStringLiteral("  \n\r\n\t ")) << std::optional<QString>();
        QTest::newRow("not a string") << QJsonValue(42) << std::optional<QString>();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional<QString>();
    }
    // The prompt is inserted as whatever JSON type the row holds, so non-string values reach
    // detail unchanged.
    void promptEdges() {
        QFETCH(QJsonValue, prompt);
        QFETCH(std::optional<QString>, snippet);
        const HookEventDetail d =
            HookPayload::detail(json({{QStringLiteral("hook_event_name"), QStringLiteral("UserPromptSubmit")},
                                      {QStringLiteral("prompt"), prompt}}));
        QCOMPARE(d.promptSnippet, snippet);
        QCOMPARE(d.eventName, QStringLiteral("UserPromptSubmit"));
    }

    void otherEventsYieldOnlyTheirNameAndSession_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("event");
        QTest::newRow("PreToolUse") << "tty-PreToolUse.json"
                                    << "PreToolUse";
        QTest::newRow("PermissionRequest") << "tty-PermissionRequest.json"
                                           << "PermissionRequest";
        QTest::newRow("SessionEnd") << "tty-SessionEnd.json"
                                    << "SessionEnd";
    }
    // Prompt, reply and transcript are added to events that do not use them. Comparing the whole
    // HookEventDetail with a default one holding only the name and session fails on any extra
    // field that was filled.
    void otherEventsYieldOnlyTheirNameAndSession() {
        QFETCH(QString, file);
        QFETCH(QString, event);
        QJsonObject payload = sampleObject(file.toUtf8().constData());
        payload[QStringLiteral("prompt")] = QStringLiteral("ignored");
        payload[QStringLiteral("last_assistant_message")] = QStringLiteral("ignored");
        payload[QStringLiteral("transcript_path")] = sample("tty-transcript-excerpt.jsonl");
        HookEventDetail expected;
        expected.eventName = event;
        expected.claudeSessionID = payload.value(QStringLiteral("session_id")).toString();
        QCOMPARE(HookPayload::detail(json(payload)), expected);
    }

    // Event names are matched exactly: "stop" is kept as the name but is not handled as Stop, so
    // its reply is ignored.
    void eventNamesAreExactAndMustBeText() {
        const QJsonObject lower{{QStringLiteral("hook_event_name"), QStringLiteral("stop")},
                                {QStringLiteral("last_assistant_message"), QStringLiteral("hi")}};
        HookEventDetail expected;
        expected.eventName = QStringLiteral("stop");
        QCOMPARE(HookPayload::detail(json(lower)), expected);

        // Without an event name only the session survives.
        const QJsonObject nameless{{QStringLiteral("hook_event_name"), 7},
                                   {QStringLiteral("prompt"), QStringLiteral("hi")},
                                   {QStringLiteral("session_id"), sampleSession.toUpper()}};
        HookEventDetail onlySession;
        onlySession.claudeSessionID = sampleSession.toUpper();
        QCOMPARE(HookPayload::detail(json(nameless)), onlySession);
    }

    // Each field of the wrong JSON type is treated as absent rather than converted: an array
    // reply, a numeric path and an object session all disappear.
    void wrongValueTypesAreAbsentFields() {
        const HookEventDetail d =
            HookPayload::detail(json({{QStringLiteral("hook_event_name"), QStringLiteral("Stop")},
                                      {QStringLiteral("last_assistant_message"), QJsonArray{1}},
                                      {QStringLiteral("transcript_path"), 3},
                                      {QStringLiteral("session_id"), QJsonObject{}}}));
        HookEventDetail expected;
        expected.eventName = QStringLiteral("Stop");
        QCOMPARE(d, expected);
    }

    // Valid identifiers are exactly 36 characters of hexadecimal digits in 8-4-4-4-12 groups, in
    // either case; braces, shifted hyphens and non-hex letters are rejected.
    void sessionIdentifiers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("lower case") << sampleSession << true;
        QTest::newRow("upper case kept") << sampleSession.toUpper() << true;
        QTest::newRow("35 characters") << sampleSession.left(35) << false;
        QTest::newRow("37 characters") << sampleSession + QLatin1Char('0') << false;
        QTest::newRow("braces") << QLatin1Char('{') + sampleSession + QLatin1Char('}') << false;
        QTest::newRow("hyphens misplaced") << QStringLiteral("1f9ec47c4-61d-44fc-bb78-e8aeb03989e4") << false;
        QTest::newRow("not hexadecimal") << QStringLiteral("1f9ec47c-461d-44fc-bb78-e8aeb03989eg") << false;
        // U+00E9 is one UTF-16 unit but two UTF-8 bytes; the length is right in characters, yet
        // the identifier is rejected.
        QTest::newRow("36 characters, more bytes")
            << QStringLiteral("1f9ec47c-461d-44fc-bb78-e8aeb03989e\u00e9") << false;
        QTest::newRow("empty") << QString() << false;
    }
    // A valid identifier comes back unchanged, not case-folded, and detail applies the same check
    // to session_id even without an event name.
    void sessionIdentifiers() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(HookPayload::validatedSessionID(text), valid ? std::optional<QString>(text) : std::nullopt);
        const HookEventDetail d = HookPayload::detail(json({{QStringLiteral("session_id"), text}}));
        QCOMPARE(d.claudeSessionID, valid ? std::optional<QString>(text) : std::nullopt);
    }

    // Runs of white space, format and control characters become a single space and the ends are
    // trimmed; nothing left means no snippet. Length counts user-perceived characters, and a cut
    // appends U+2026.
    void normalizedSnippets_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<std::optional<QString>>("snippet");
        const auto some = [](const QString &s) { return std::optional<QString>(s); };
        const QString ellipsis(QChar(0x2026));
        // Two surrogate pairs and a joiner make five UTF-16 units, so a cut by code units could
        // split the character.
        const QString astronaut =
            QStringLiteral("\U0001F469\u200D\U0001F4BB"); // one character, three scalars
        QTest::newRow("runs collapse, ends trimmed")
            << QStringLiteral("  a \n\t b  ") << 10 << some(QStringLiteral("a b"));
        QTest::newRow("format character separates")
            << QStringLiteral("a\u200Bb") << 10 << some(QStringLiteral("a b"));
        QTest::newRow("control character separates")
            << QStringLiteral("a\u0007\u0000b") << 10 << some(QStringLiteral("a b"));
        QTest::newRow("no-break space is white space")
            << QStringLiteral("a\u00A0\u2028b") << 10 << some(QStringLiteral("a b"));
        QTest::newRow("CR LF is one separator")
            << QStringLiteral("a\r\nb") << 10 << some(QStringLiteral("a b"));
        QTest::newRow("empty") << QString() << 10 << std::optional<QString>();
        QTest::newRow("separators only")
            << QStringLiteral("\n \u200B\t\u0001") << 10 << std::optional<QString>();
        QTest::newRow("exactly the limit") << QStringLiteral("abcde") << 5 << some(QStringLiteral("abcde"));
        QTest::newRow("one over the limit")
            << QStringLiteral("abcdef") << 5 << some(QStringLiteral("abcde") + ellipsis);
        // The first five characters are "abcd "; the space before the cut is not trimmed away
        // before the ellipsis.
        QTest::newRow("cut keeps an inner space")
            << QStringLiteral("abcd efgh") << 5 << some(QStringLiteral("abcd ") + ellipsis);
        QTest::newRow("emoji sequence is one character")
            << repeated(astronaut, 5) << 5 << some(repeated(astronaut, 5));
        QTest::newRow("emoji sequences cut whole")
            << repeated(astronaut, 6) << 5 << some(repeated(astronaut, 5) + ellipsis);
        // Each "e" with its combining acute accent counts as one character: four of them with a
        // limit of 3 keep three whole pairs and add the ellipsis.
        QTest::newRow("combining mark belongs to its letter")
            << repeated(QStringLiteral("e\u0301"), 4) << 3
            << some(repeated(QStringLiteral("e\u0301"), 3) + ellipsis);
        // U+200D is a format character like U+200B, but it joins the letter before it, so the row
        // expects it to stay rather than become a space.
        QTest::newRow("joiner inside a word is kept")
            << QStringLiteral("a\u200Db") << 10 << some(QStringLiteral("a\u200Db"));
    }
    void normalizedSnippets() {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(std::optional<QString>, snippet);
        QCOMPARE(HookPayload::normalizedSnippet(text, maxLength), snippet);
    }

    // The input is 200,000 copies of "word \n", about 1.2 million characters, while the result
    // needs only the first 200.
    void hugeTextIsNormalisedQuickly() {
        const QString huge = repeated(QStringLiteral("word \n"), 200000);
        QElapsedTimer timer;
        timer.start();
        const auto snippet = HookPayload::normalizedSnippet(huge, 200);
        // size() counts UTF-16 units: 200 ASCII characters plus the ellipsis give 201.
        QCOMPARE(snippet->size(), 201);
        QVERIFY2(timer.elapsed() < 1000, "the walk stops once the snippet is known");
    }

    // The excerpt's last ordinary reply and title are read directly; the subagent file has only
    // side-chain records and no title, so both are absent.
    void transcriptParserOnRealTranscripts() {
        const QString tty = QString::fromUtf8(readFile(sample("tty-transcript-excerpt.jsonl")));
        QCOMPARE(TranscriptParser::lastAssistantText(tty), QStringLiteral("The subagent reported back."));
        QCOMPARE(TranscriptParser::lastCustomTitle(tty), QStringLiteral("probe-title-one"));
        // A subagent's own file: every line is a side chain.
        const QString agent = QString::fromUtf8(readFile(sample("subagent-agent-transcript.jsonl")));
        QCOMPARE(TranscriptParser::lastAssistantText(agent), std::nullopt);
        QCOMPARE(TranscriptParser::lastCustomTitle(agent), std::nullopt);
    }

    // Surrounding spaces and tabs, a blank line, non-JSON text, an array, a CRLF ending, text-less
    // replies, an empty or numeric title, a string isSidechain and non-array or non-string content
    // are all mixed in. The expected reply is the string-flagged record, since "true" as a string
    // does not mark a side chain, and "Title A" survives the later blank and numeric titles.
    void transcriptParserLineWalk() {
        const QByteArray text =
            " \t" + assistantLine({QStringLiteral("first")}) + "\t \n" + "\n" + "not json\n" + "[1,2,3]\n" +
            titleLine(QStringLiteral("Title A")) + "\r\n" +
            // A later line that has no text does not replace the answer.
            assistantLine({}) + '\n' + assistantLine({QStringLiteral("  \n ")}) + '\n' +
            titleLine(QString()) + '\n' +
            R"({"type":"custom-title","customTitle":5})"
            "\n" +
            R"({"type":"assistant","isSidechain":"true","message":{"content":[{"type":"text","text":"sidechain as text"}]}})"
            "\n" +
            R"({"type":"assistant","message":{"content":"plain string"}})"
            "\n" +
            R"({"type":"assistant","message":{"content":[1,{"type":"text","text":7},{"type":"text"}]}})";
        const QString jsonl = QString::fromUtf8(text);
        QCOMPARE(TranscriptParser::lastAssistantText(jsonl), QStringLiteral("sidechain as text"));
        QCOMPARE(TranscriptParser::lastCustomTitle(jsonl), QStringLiteral("Title A"));
        // An empty transcript has no reply.
        QCOMPARE(TranscriptParser::lastAssistantText(QString()), std::nullopt);

        // Escaped spellings are the same JSON text.
        const QString escaped = QStringLiteral(
            R"({"type":"\u0061ssistant","message":{"content":[{"type":"text","text":"escaped"}]}})"
            "\n"
            R"({"t\u0079pe":"custom-title","customTitle":"T\u00e9"})");
        QCOMPARE(TranscriptParser::lastAssistantText(escaped), QStringLiteral("escaped"));
        QCOMPARE(TranscriptParser::lastCustomTitle(escaped), QStringLiteral("T\u00e9"));
    }

    // The title of two spaces and 90 letters is trimmed and cut at 80 characters, a shorter limit
    // than the 200 used for prompts; the payload has no prompt, so no prompt snippet appears.
    void titlesAreNormalisedToEightyCharacters() {
        const QString path =
            writeTranscript(QStringLiteral("title.jsonl"),
                            titleLine(QStringLiteral("  ") + repeated(QStringLiteral("t"), 90)) + '\n');
        const HookEventDetail d =
            HookPayload::detail(json({{QStringLiteral("hook_event_name"), QStringLiteral("UserPromptSubmit")},
                                      {QStringLiteral("transcript_path"), path}}));
        QCOMPARE(d.customTitle, repeated(QStringLiteral("t"), 80) + QChar(0x2026));
        QCOMPARE(d.promptSnippet, std::nullopt);
    }

    // The file is 8 bytes, so a limit of 8 starts the tail at the first byte and no leading line
    // is dropped.
    void tailOfSmallFilesIsTheWholeText() {
        const QString path = writeTranscript(QStringLiteral("small.jsonl"), "one\ntwo\n");
        QCOMPARE(TranscriptReader::tailText(path, 524288), QStringLiteral("one\ntwo\n"));
        QCOMPARE(TranscriptReader::tailText(path, 8), QStringLiteral("one\ntwo\n")); // exactly maxBytes
    }

    void tailStartsAtAWholeLine() {
        const QString path =
            writeTranscript(QStringLiteral("long.jsonl"), "first line\nsecond line\nthird\n");
        // The last 14 bytes are "nd line\nthird\n": the partial line is dropped.
        QCOMPARE(TranscriptReader::tailText(path, 14), QStringLiteral("third\n"));
        // No line feed in the tail: the whole tail.
        const QString noBreak = writeTranscript(QStringLiteral("nobreak.jsonl"), "abcdefghij");
        QCOMPARE(TranscriptReader::tailText(noBreak, 4), QStringLiteral("ghij"));
    }

    // The 10 bytes end in 8 that start with the second byte of "é"; the text up to the first line
    // feed is dropped, leaving "ok", 0xFF, "!" and a line feed, where 0xFF decodes to U+FFFD.
    void tailDecodesWithReplacement() {
        // The tail begins inside "é"; that line is dropped anyway. Invalid bytes later are replaced.
        const QString path = writeTranscript(QStringLiteral("utf8.jsonl"), "x\xc3\xa9x\nok\xff!\n");
        const auto text = TranscriptReader::tailText(path, 8);
        QCOMPARE(text, QStringLiteral("ok\uFFFD!\n"));
    }

    // 40,000 numbered reply records and a final title line make a file of more than three times
    // the 512 KiB limit. The last reply and the title after it both lie inside the tail, so detail
    // finds "reply 39999" and "late title".
    void tailOfABigTranscriptIsBounded() {
        const QByteArray line = assistantLine({QStringLiteral("reply #")});
        // Each record splices its counter in at the position of '#' in the compact JSON, so every
        // record differs and the last says "reply 39999".
        const int mark = line.indexOf('#');
        QByteArray big;
        big.reserve(40000 * (line.size() + 8)); // appending a string expression reserves exactly, each time
        for (int i = 0; i < 40000; ++i)
            big += line.left(mark) + QByteArray::number(i) + line.mid(mark + 1) + '\n';
        // Guards that the file is large enough for the byte limit to cut it.
        QVERIFY(big.size() > 3 * 524288);
        const QString path = writeTranscript(QStringLiteral("big.jsonl"),
                                             big + titleLine(QStringLiteral("late title")) + '\n');
        const auto tail = TranscriptReader::tailText(path, 524288);
        // toUtf8 measures bytes, which is what maxBytes limits; QString size would count UTF-16
        // units instead.
        QVERIFY(tail->toUtf8().size() <= 524288);
        // Starting with a record's opening brace and quote shows the partial first line was
        // dropped.
        QVERIFY(tail->startsWith(QStringLiteral("{\"")));
        const HookEventDetail d =
            HookPayload::detail(json({{QStringLiteral("hook_event_name"), QStringLiteral("Stop")},
                                      {QStringLiteral("transcript_path"), path}}));
        QCOMPARE(d.responseText, QStringLiteral("reply 39999"));
        QCOMPARE(d.customTitle, QStringLiteral("late title"));
    }

    // A blocking open of a FIFO waits for a writer, so that row would stall the run if the file
    // were opened like a regular one; /dev/zero never ends; a zero limit asks for no bytes at all.
    void unreadableTranscriptsGiveNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO (must not hang)") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("no bytes wanted") << "zero";
    }
    // Each kind gets its own path in the shared temporary directory; only "zero" changes the byte
    // limit.
    void unreadableTranscriptsGiveNothing() {
        QFETCH(QString, kind);
        QString path = m_dir.path() + QStringLiteral("/unreadable-") + kind;
        qint64 maxBytes = 524288;
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else if (kind == QLatin1String("device"))
            path = QStringLiteral("/dev/zero");
        else if (kind == QLatin1String("empty"))
            writeFile(path, "");
        else if (kind == QLatin1String("zero")) {
            writeFile(path, "data\n");
            maxBytes = 0;
        }
        // Every kind yields no text, including an empty file, which is not reported as an empty
        // string.
        QCOMPARE(TranscriptReader::tailText(path, maxBytes), std::nullopt);
        // In a payload an unreadable transcript only leaves fields out.
        const HookEventDetail d =
            HookPayload::detail(json({{QStringLiteral("hook_event_name"), QStringLiteral("Stop")},
                                      {QStringLiteral("last_assistant_message"), QStringLiteral("hi")},
                                      {QStringLiteral("transcript_path"), path}}));
        // The payload's own reply is unaffected; an unreadable transcript only leaves the title
        // out.
        QCOMPARE(d.responseText, QStringLiteral("hi"));
        QCOMPARE(d.customTitle, std::nullopt);
    }
};

// Runs every slot under a QCoreApplication without a GUI; the moc include that follows is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestHookPayload)
#include "tst_hookpayload.moc"
