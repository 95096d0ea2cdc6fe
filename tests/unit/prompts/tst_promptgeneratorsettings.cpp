// Which target model and format a new prompt generator window starts with, from a table of
// stored preferences, and what a generation records.
#include "services/prompts/promptgeneratorsettings.h"

#include <QtTest>

using namespace Brindlewick;

// Registering these types lets them be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(TargetModel)
Q_DECLARE_METATYPE(PromptFormat)

using Stored = QHash<QString, QVariant>;
// The hash stands in for a settings store. value() on a missing key gives an invalid QVariant, the
// same as an absent setting.
Q_DECLARE_METATYPE(Stored)

class TestPromptGeneratorSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initialSelection_data();
    void initialSelection();
    void storeLastSelectionIgnoresTheFlag();
};

// Rows in this table show the rules. An absent remember flag counts as on. When it is on, a valid
// last value wins; otherwise the default key is used; anything unusable falls back to fable5 and
// autoFormat. Model and format are resolved separately.
void TestPromptGeneratorSettings::initialSelection_data() {
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<TargetModel>("model");
    QTest::addColumn<PromptFormat>("format");
    const QString remember = PromptGeneratorSettings::rememberLastSelectionKey;
    const QString defModel = PromptGeneratorSettings::defaultTargetModelKey;
    const QString defFormat = PromptGeneratorSettings::defaultFormatKey;
    const QString lastModel = PromptGeneratorSettings::lastTargetModelKey;
    const QString lastFormat = PromptGeneratorSettings::lastFormatKey;
    // An empty store gives the fixed fallbacks, fable5 and autoFormat.
    QTest::newRow("nothing stored") << Stored{} << TargetModel::fable5 << PromptFormat::autoFormat;
    // No flag stored, so the last values are used even though defaults are present too.
    QTest::newRow("absent flag remembers") << Stored{{lastModel, QStringLiteral("opus48")},
                                                     {lastFormat, QStringLiteral("xml")},
                                                     {defModel, QStringLiteral("opus5")},
                                                     {defFormat, QStringLiteral("markdown")}}
                                           << TargetModel::opus48 << PromptFormat::xml;
    // QSettings gives a flag back as the text it wrote.
    QTest::newRow("flag off as text") << Stored{{remember, QStringLiteral("false")},
                                                {lastModel, QStringLiteral("opus48")},
                                                {lastFormat, QStringLiteral("xml")},
                                                {defModel, QStringLiteral("sonnet5")},
                                                {defFormat, QStringLiteral("markdown")}}
                                      << TargetModel::sonnet5 << PromptFormat::markdown;
    // A false flag stored as a real bool also disables remembering. With no defaults, the stored
    // last model is ignored and the fallbacks apply.
    QTest::newRow("flag off, no defaults") << Stored{{remember, false}, {lastModel, QStringLiteral("opus5")}}
                                           << TargetModel::fable5 << PromptFormat::autoFormat;
    // "gpt" is unknown and "XML" is rejected because names must match the stored spelling exactly.
    // Each field then takes its default, opus5 and xml.
    QTest::newRow("invalid last falls back to the default") << Stored{{remember, true},
                                                                      {lastModel, QStringLiteral("gpt")},
                                                                      {lastFormat, QStringLiteral("XML")},
                                                                      {defModel, QStringLiteral("opus5")},
                                                                      {defFormat, QStringLiteral("xml")}}
                                                            << TargetModel::opus5 << PromptFormat::xml;
    // Defaults that fail to parse, "Opus 5" and an empty string, go straight to the fallbacks
    // rather than to the last values, which are off here anyway.
    QTest::newRow("invalid default falls back to fable5 and auto")
        << Stored{{remember, false}, {defModel, QStringLiteral("Opus 5")}, {defFormat, QStringLiteral("")}}
        << TargetModel::fable5 << PromptFormat::autoFormat;
    // Resolved per field: the model comes from the last value, and the format, having no last
    // value, from its default.
    QTest::newRow("last model only") << Stored{{lastModel, QStringLiteral("sonnet5")},
                                               {defFormat, QStringLiteral("markdown")}}
                                     << TargetModel::sonnet5 << PromptFormat::markdown;
    // A number and a list are not names of any choice, so both fields end at the fallbacks.
    QTest::newRow("wrong type") << Stored{{lastModel, 5}, {defModel, QVariantList{}}} << TargetModel::fable5
                                << PromptFormat::autoFormat;
}

void TestPromptGeneratorSettings::initialSelection() {
    QFETCH(Stored, stored);
    QFETCH(TargetModel, model);
    QFETCH(PromptFormat, format);
    // The initial... functions take a reader callback instead of a settings object, so the table
    // feeds them straight from the hash.
    const auto read = [&stored](const QString &key) { return stored.value(key); };
    QCOMPARE(PromptGeneratorSettings::initialTargetModel(read), model);
    QCOMPARE(PromptGeneratorSettings::initialFormat(read), format);
}

void TestPromptGeneratorSettings::storeLastSelectionIgnoresTheFlag() {
    Stored stored{{PromptGeneratorSettings::rememberLastSelectionKey, false}};
    // The writer callback receives name strings ("opus48", "markdown"), and it writes them even
    // though the stored flag is false.
    PromptGeneratorSettings::storeLastSelection(
        TargetModel::opus48, PromptFormat::markdown,
        [&stored](const QString &key, const QVariant &value) { stored.insert(key, value); });
    QCOMPARE(stored.value(PromptGeneratorSettings::lastTargetModelKey).toString(), QStringLiteral("opus48"));
    QCOMPARE(stored.value(PromptGeneratorSettings::lastFormatKey).toString(), QStringLiteral("markdown"));
    // Not remembering: the window still opens with the defaults.
    const auto read = [&stored](const QString &key) { return stored.value(key); };
    // With the flag false the just-stored last model is ignored; no default is stored, so fable5
    // results.
    QCOMPARE(PromptGeneratorSettings::initialTargetModel(read), TargetModel::fable5);
    // read captures the hash by reference, so flipping the flag on makes the same stored last
    // values take effect.
    stored.insert(PromptGeneratorSettings::rememberLastSelectionKey, true);
    QCOMPARE(PromptGeneratorSettings::initialTargetModel(read), TargetModel::opus48);
    QCOMPARE(PromptGeneratorSettings::initialFormat(read), PromptFormat::markdown);
}

QTEST_GUILESS_MAIN(TestPromptGeneratorSettings)
#include "tst_promptgeneratorsettings.moc"
