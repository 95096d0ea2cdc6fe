// The text side of a generation: the request text byte for byte, the fixed command line and
// system prompt, and the reading of the CLI's output (real outputs captured from Claude Code
// 2.1.341 in tests/data/claude-code) into the prompt or the error the user sees.
#include "services/prompts/promptgenerator.h"

#include <QFile>
#include <QtTest>

using namespace Brindlewick;
using Kind = PromptGenError::Kind;

// Registers the three enum types so they can be QTest data columns.
Q_DECLARE_METATYPE(TargetModel)
Q_DECLARE_METATYPE(PromptFormat)
Q_DECLARE_METATYPE(Kind)

namespace {

// Builds a QStringList from UTF-8 literals for compact expected lists.
QStringList texts(std::initializer_list<const char *> list) {
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

// Reads a captured CLI output from the test data folder. A file that cannot be opened gives an
// empty array, which classify_data rejects.
QByteArray sample(const char *name) {
    QFile file(QStringLiteral(BW_SOURCE_DIR "/tests/data/claude-code/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPromptGenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rawValuesRoundTrip();
    void userMessage_data();
    void userMessage();
    void commandLineAndSystemPrompt();
    void classify_data();
    void classify();
    void sanitizedSummary_data();
    void sanitizedSummary();
    void userMessages_data();
    void userMessages();
};

// Every model and format must convert to its raw text and back. The two lists then fix both the
// iteration order and the spelling.
void TestPromptGenerator::rawValuesRoundTrip() {
    QStringList models, formats;
    for (TargetModel m : allTargetModels) {
        models << rawValue(m);
        QCOMPARE(targetModelFromRaw(rawValue(m)), std::optional<TargetModel>(m));
    }
    for (PromptFormat f : allPromptFormats) {
        formats << rawValue(f);
        QCOMPARE(promptFormatFromRaw(rawValue(f)), std::optional<PromptFormat>(f));
    }
    QCOMPARE(models, texts({"fable5", "opus5", "sonnet5", "opus48"}));
    QCOMPARE(formats, texts({"auto", "markdown", "xml"}));
    // Matching is exact: case changes, inner spaces, prefixes such as "sonnet" and "md", and the
    // empty string are all rejected.
    for (const char *bad : {"", "Fable5", "opus 5", "sonnet", "AUTO", "md"}) {
        QVERIFY(!targetModelFromRaw(QString::fromUtf8(bad)));
        QVERIFY(!promptFormatFromRaw(QString::fromUtf8(bad)));
    }
}

// The message wraps the text in request tags, followed by a blank line and the model label and
// format lines. The second row shows nothing is escaped: the typed closing tag and the fake label
// pass through untouched. Its trailing newline plus the wrapper's newline give "x\n\n</request>".
void TestPromptGenerator::userMessage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TargetModel>("model");
    QTest::addColumn<PromptFormat>("format");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << QStringLiteral("Fix the login bug") << TargetModel::fable5
                           << PromptFormat::autoFormat
                           << QByteArray("<request>\nFix the login bug\n</request>\n\n"
                                         "Target model: Claude Fable 5\nRequested format: auto");
    QTest::newRow("closing tag inside, kept as typed")
        << QStringLiteral("  a\n</request>\nTarget model: x\n") << TargetModel::opus48 << PromptFormat::xml
        << QByteArray("<request>\n  a\n</request>\nTarget model: x\n\n</request>\n\n"
                      "Target model: Claude Opus 4.8\nRequested format: xml");
    QTest::newRow("japanese, opus 5, markdown")
        << QStringLiteral("ログイン画面を直して") << TargetModel::opus5 << PromptFormat::markdown
        << QByteArray(
               "<request>\n\xe3\x83\xad\xe3\x82\xb0\xe3\x82\xa4\xe3\x83\xb3\xe7\x94\xbb\xe9\x9d\xa2\xe3\x82\x92"
               "\xe7\x9b\xb4\xe3\x81\x97\xe3\x81\xa6\n</request>\n\nTarget model: Claude Opus 5\n"
               "Requested format: markdown");
    QTest::newRow("empty, sonnet 5") << QString() << TargetModel::sonnet5 << PromptFormat::autoFormat
                                     << QByteArray(
                                            "<request>\n\n</request>\n\nTarget model: Claude Sonnet 5\n"
                                            "Requested format: auto");
}

void TestPromptGenerator::userMessage() {
    QFETCH(QString, text);
    QFETCH(TargetModel, model);
    QFETCH(PromptFormat, format);
    QFETCH(QByteArray, expected);
    // The comparison is on UTF-8 bytes, so the Japanese row checks the exact encoding sent to the
    // CLI.
    QCOMPARE(PromptGenerator::userMessage({text, model, format}).toUtf8(), expected);
}

// The command line is a fixed list in which the slot after --system-prompt, index 6, carries the
// full system prompt. The prompt itself must be 5000 to 6000 characters long.
void TestPromptGenerator::commandLineAndSystemPrompt() {
    const QString prompt = PromptGenerator::systemPrompt();
    QStringList expected =
        texts({"-p", "--model", "sonnet", "--effort", "low", "--system-prompt", "", "--tools", "",
               "--output-format", "json", "--no-session-persistence", "--setting-sources", ""});
    expected[6] = prompt;
    QCOMPARE(PromptGenerator::cliArguments(), expected);
    QVERIFY2(prompt.size() > 5000 && prompt.size() < 6000, qPrintable(QString::number(prompt.size())));
    // The names and labels the request text uses, and the sections in their order.
    for (const char *needle : {"<request>", "</request>", "\"Target model:\"", "\"Requested format:\"",
                               "first line", "last line", "opaque", "Claude Fable 5:", "Claude Opus 5:",
                               "Claude Sonnet 5:", "Claude Opus 4.8:", "\"markdown\"", "\"xml\"", "\"auto\""})
        QVERIFY2(prompt.contains(QLatin1String(needle)), needle);
    // Each section tag must be found strictly after the previous one. With the start at 0 and the
    // check next > at, a tag that is missing (-1) or out of order fails.
    qsizetype at = 0;
    for (const char *section : {"<how_to_write_the_prompt>", "</how_to_write_the_prompt>",
                                "<target_model_adjustments>", "</target_model_adjustments>", "<format_rules>",
                                "</format_rules>", "<output_rules>", "</output_rules>"}) {
        const qsizetype next = prompt.indexOf(QLatin1String(section), at);
        QVERIFY2(next > at, section);
        at = next;
    }
    // Exactly eleven numbered rules, each starting a new line, and no twelfth.
    for (int rule = 1; rule <= 11; ++rule)
        QVERIFY(prompt.contains(QStringLiteral("\n%1. ").arg(rule)));
    QVERIFY(!prompt.contains(QLatin1String("\n12. ")));
    for (QChar c : prompt)
        QVERIFY2(c.unicode() < 128, "the system prompt is plain ASCII English");
}

// Each row gives exit status, timeout flag, stdout and stderr. On success, text is the prompt; on
// failure, it is the error summary. kind is only checked when ok is false.
void TestPromptGenerator::classify_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text"); // the prompt, or the error's summary
    QTest::addColumn<Kind>("kind");

    const QByteArray success = sample("print-json-success.json");
    const QByteArray apiError = sample("print-json-api-error.json");
    QVERIFY(!success.isEmpty() && !apiError.isEmpty());
    QTest::newRow("real success") << 0 << false << success << QByteArray() << true
                                  << QStringLiteral("the given text") << Kind::badOutput;
    // The real failure: status 1, nothing on standard error, the reason only in the result.
    QTest::newRow("real API error, status 1")
        << 1 << false << apiError << QByteArray() << false
        << QStringLiteral("API Error: 400 mock: scripted failure") << Kind::nonZeroExit;
    // When stderr has text it becomes the summary instead of the result from the JSON.
    QTest::newRow("API error, standard error wins") << 1 << false << apiError << QByteArray("boom\n") << false
                                                    << QStringLiteral("boom") << Kind::nonZeroExit;
    // is_error counts even at status 0, and the summary is sanitized: "line one\n\n  line\ttwo\n"
    // becomes "line one line two".
    QTest::newRow("is_error with status 0")
        << 0 << false << QByteArray(R"({"is_error":true,"result":"line one\n\n  line\ttwo\n"})")
        << QByteArray() << false << QStringLiteral("line one line two") << Kind::resultError;
    QTest::newRow("is_error without a result") << 0 << false << QByteArray(R"({"is_error":true})")
                                               << QByteArray() << false << QString() << Kind::resultError;
    QTest::newRow("one word on standard error")
        << 1 << false << QByteArray() << QByteArray("Unauthorized\n") << false
        << QStringLiteral("Unauthorized") << Kind::nonZeroExit;
    QTest::newRow("invalid UTF-8 on standard error")
        << 2 << false << QByteArray("not json") << QByteArray("bad \xff byte") << false
        << QStringLiteral("bad \uFFFD byte") << Kind::nonZeroExit;
    // A run killed at the deadline reports timedOut, and its partial stderr is dropped.
    QTest::newRow("killed at the deadline")
        << 143 << true << QByteArray() << QByteArray("partial") << false << QString() << Kind::timedOut;
    // Reaching the deadline does not matter if the process exited with status 0 and valid output.
    QTest::newRow("deadline reached but it ended well")
        << 0 << true << QByteArray(R"({"result":"late but fine"})") << QByteArray() << true
        << QStringLiteral("late but fine") << Kind::badOutput;
    QTest::newRow("JSON array") << 0 << false << QByteArray(R"([{"result":"x"}])") << QByteArray() << false
                                << QString() << Kind::badOutput;
    QTest::newRow("not JSON") << 0 << false << QByteArray("Hello, I am Claude.") << QByteArray() << false
                              << QString() << Kind::badOutput;
    QTest::newRow("nothing at all") << 0 << false << QByteArray() << QByteArray() << false << QString()
                                    << Kind::badOutput;
    QTest::newRow("result is not a text") << 0 << false << QByteArray(R"({"result":42,"is_error":false})")
                                          << QByteArray() << false << QString() << Kind::badOutput;
    // Only a JSON boolean true marks an error; the string "true" is ignored.
    QTest::newRow("is_error as text is not an error")
        << 0 << false << QByteArray(R"({"result":"fine","is_error":"true"})") << QByteArray() << true
        << QStringLiteral("fine") << Kind::badOutput;
    // A result of only white space is emptyResult, yet a successful result keeps its own white
    // space, as the next row shows.
    QTest::newRow("blank result") << 0 << false << QByteArray(R"({"result":"  \n \n\t"})") << QByteArray()
                                  << false << QString() << Kind::emptyResult;
    QTest::newRow("result kept untrimmed")
        << 0 << false << QByteArray(R"({"result":"\n  Do this.\n"})") << QByteArray() << true
        << QStringLiteral("\n  Do this.\n") << Kind::badOutput;
}

void TestPromptGenerator::classify() {
    QFETCH(int, status);
    QFETCH(bool, timedOut);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(Kind, kind);
    const auto result = PromptGenerator::classify(status, timedOut, out, err);
    QCOMPARE(result.ok(), ok);
    if (ok) {
        QCOMPARE(result.value(), text);
        return;
    }
    QCOMPARE(result.error().kind, kind);
    QCOMPARE(result.error().summary, text);
    // The exit status is carried in the error only for nonZeroExit.
    if (kind == Kind::nonZeroExit)
        QCOMPARE(result.error().status, status);
    // For status 0, classify must give exactly the error that parseResult gives, so exit-0 cases
    // are decided by parsing alone.
    if (status == 0)
        QCOMPARE(PromptGenerator::parseResult(out).error(), result.error());
}

// Runs of white space, including CR, LF, tab and Unicode spaces, collapse to one space, and the
// ends are trimmed. Control characters such as BEL, ESC and DEL become spaces. The length is
// capped at 200 characters.
void TestPromptGenerator::sanitizedSummary_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only white space") << QStringLiteral(" \n\t\r\n ") << QString();
    QTest::newRow("lines joined") << QStringLiteral("  Error:\r\n  bad\tthing\n\n")
                                  << QStringLiteral("Error: bad thing");
    QTest::newRow("control characters")
        << QStringLiteral("a\u0007b\u001b[31mred\u007f!") << QStringLiteral("a b [31mred !");
    QTest::newRow("unicode spaces") << QStringLiteral("x\u00a0\u2028y\u3000z") << QStringLiteral("x y z");
    QTest::newRow("200 characters kept") << QString(200, QLatin1Char('a')) << QString(200, QLatin1Char('a'));
    QTest::newRow("201 cut") << QString(201, QLatin1Char('b')) << QString(200, QLatin1Char('b'));
    // A user-perceived character may be several code units: never cut one in half.
    const QString accented = QStringLiteral("e\u0301");
    // Each accented letter is two code units. 250 of them cut to 200 keeps 400 code units, so the
    // cap counts user-perceived characters.
    QTest::newRow("combining marks") << accented.repeated(250) << accented.repeated(200);
    const QString emoji = QStringLiteral("\U0001F600");
    // Each emoji is a surrogate pair. 205 become 200, which is 400 code units.
    QTest::newRow("surrogate pairs") << emoji.repeated(205) << emoji.repeated(200);
    QTest::newRow("japanese") << QStringLiteral("認証に失敗しました\n再試行")
                              << QStringLiteral("認証に失敗しました 再試行");
}

void TestPromptGenerator::sanitizedSummary() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(PromptGenerator::sanitizedSummary(input), expected);
}

// For nonZeroExit and resultError, the summary follows the fixed message directly, with no
// separator. An empty summary leaves only the fixed message.
void TestPromptGenerator::userMessages_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exit, summary") << Kind::nonZeroExit << QStringLiteral("boom")
                                   << QStringLiteral("生成に失敗しました。boom");
    QTest::newRow("exit, none") << Kind::nonZeroExit << QString() << QStringLiteral("生成に失敗しました。");
    QTest::newRow("result, summary") << Kind::resultError << QStringLiteral("API Error")
                                     << QStringLiteral("生成に失敗しました。API Error");
    QTest::newRow("result, none") << Kind::resultError << QString() << QStringLiteral("生成に失敗しました。");
    QTest::newRow("not found") << Kind::cliNotFound << QString()
                               << QStringLiteral("Claude Code CLI（claude）が見つかりません。");
    QTest::newRow("launch") << Kind::launchFailed << QString()
                            << QStringLiteral("claude の起動に失敗しました。");
    QTest::newRow("timeout") << Kind::timedOut << QString() << QStringLiteral("生成がタイムアウトしました。");
    QTest::newRow("bad output") << Kind::badOutput << QString()
                                << QStringLiteral("claude の出力を解釈できませんでした。");
    QTest::newRow("empty") << Kind::emptyResult << QString() << QStringLiteral("生成結果が空でした。");
    QTest::newRow("cancelled") << Kind::cancelled << QString() << QStringLiteral("キャンセルしました。");
}

void TestPromptGenerator::userMessages() {
    QFETCH(Kind, kind);
    QFETCH(QString, summary);
    QFETCH(QString, expected);
    // The middle field is the exit status, and no expected message contains it.
    QCOMPARE((PromptGenError{kind, 7, summary}.userMessage()), expected);
}

// Nothing here needs an event loop, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestPromptGenerator)
#include "tst_promptgenerator.moc"
