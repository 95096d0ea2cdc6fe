/*
 * Checks the pure text helpers behind slash-command and MCP lookups: splitting front matter,
 * deriving a command description, reading skill fields and merging references found in several
 * places. It also covers parsing the text printed by `claude mcp list` and turning a typed query
 * into a search needle that orders matches. Most checks are data driven, with each table row
 * feeding one QCOMPARE. The helpers in the anonymous namespace build single-source references,
 * reduce result lists to names so ordering can be compared, and load captured command output from
 * a samples folder.
 */
#include "base/textsanitizing.h"
#include "services/workspace/frontmatter.h"
#include "services/workspace/referenceparsing.h"
#include "services/workspace/referencesearch.h"

#include <QFile>
#include <QTest>

using namespace Brindlewick;

using Fields = QHash<QString, QString>;
// Registered so a QHash of field names to values can be a data-table column.
Q_DECLARE_METATYPE(Fields)

namespace {

// Builds a reference with exactly one source, defaulting to a project command, so merge tests can
// state each input's origin in one call.
SlashReference ref(const QString &name, const std::optional<QString> &description,
                   SlashKind kind = SlashKind::Command, ReferenceScope scope = ReferenceScope::Project) {
    return SlashReference{name, description, {SlashSource{kind, scope}}};
}

// Keeps only the names, in list order, so a comparison checks ordering as well as membership.
QStringList names(const QList<SlashReference> &list) {
    QStringList out;
    for (const auto &r : list)
        out << r.name;
    return out;
}

// Tries the samples folder beside the source tree first and a fixed /work path second. When
// neither opens it returns a null QString, which mcpList then accepts only for a row that expects
// no servers.
QString sample(const char *name) {
    QFile f(QStringLiteral(BW_SOURCE_DIR "/../shared/claude-code-samples/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        QFile g(QStringLiteral("/work/shared/claude-code-samples/") + QLatin1String(name));
        if (!g.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(g.readAll());
    }
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TestReferenceParsing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Frontmatter::parse needs a "---" line first and a closing "---" line. Keys come out
    // lower-cased, matching quotes around a value are removed, and the body is everything after
    // the closing line.
    void frontmatter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("body");
        QTest::newRow("none") << QStringLiteral("# Title\nbody") << Fields{}
                              << QStringLiteral("# Title\nbody");
        QTest::newRow("plain") << QStringLiteral("---\nname: x\ndescription: Does y\n---\nbody\nmore")
                               << Fields{{QStringLiteral("name"), QStringLiteral("x")},
                                         {QStringLiteral("description"), QStringLiteral("Does y")}}
                               << QStringLiteral("body\nmore");
        // A lone CR also ends a line, so "Name: A" and "description" are separate fields, and
        // "Name" is stored as "name".
        QTest::newRow("crlf and cr") << QStringLiteral(
                                            "---\r\nName: A\rdescription: \"quoted\"\r\n---\r\nbody")
                                     << Fields{{QStringLiteral("name"), QStringLiteral("A")},
                                               {QStringLiteral("description"), QStringLiteral("quoted")}}
                                     << QStringLiteral("body");
        // The fence may carry spaces; comments, lines without ":" and empty keys are skipped;
        // the first occurrence wins; a value's own colons stay; a lone quote stays.
        QTest::newRow("rules") << QStringLiteral(
                                      "  ---\t\n# c\njunk\n: v\nkey: 'a: b'\nKEY: second\nq: \"\n---")
                               << Fields{{QStringLiteral("key"), QStringLiteral("a: b")},
                                         {QStringLiteral("q"), QStringLiteral("\"")}}
                               << QString();
        // The value starts with a double quote and ends with a single one, so neither quote is
        // stripped.
        QTest::newRow("mixed quotes stay")
            << QStringLiteral("---\nd: \"a'\n---\nx") << Fields{{QStringLiteral("d"), QStringLiteral("\"a'")}}
            << QStringLiteral("x");
        // Without a closing fence nothing is parsed, and the text, fence included, comes back
        // unchanged as the body.
        QTest::newRow("unclosed is no block")
            << QStringLiteral("---\nname: x\nbody") << Fields{} << QStringLiteral("---\nname: x\nbody");
        QTest::newRow("empty") << QString() << Fields{} << QString();
    }
    void frontmatter() {
        QFETCH(QString, text);
        QFETCH(Fields, fields);
        QFETCH(QString, body);
        const Frontmatter fm = Frontmatter::parse(text);
        QCOMPARE(fm.fields, fields);
        QCOMPARE(fm.body, body);
    }

    // commandDescription prefers a non-blank front-matter description. Otherwise it takes the
    // first non-blank body line, dropping leading '#' marks and collapsing runs of white space to
    // single spaces.
    void descriptions_data() {
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("expected"); // "<none>" for none
        const QString none = QStringLiteral("<none>");
        QTest::newRow("front matter quoted")
            << QStringLiteral("---\ndescription: \"Review  the\tcode\"\n---\n# H")
            << QStringLiteral("Review the code");
        QTest::newRow("heading with runs of spaces")
            << QStringLiteral("\n\n##   Fix    the   bug\nmore") << QStringLiteral("Fix the bug");
        // A description made only of spaces counts as missing, so the body's first line is used.
        QTest::newRow("blank description falls back to body")
            << QStringLiteral("---\ndescription:   \n---\nFirst line") << QStringLiteral("First line");
        // A line of only hashes is kept whole, since stripping them would leave nothing.
        QTest::newRow("hashes only stay") << QStringLiteral("###\nx") << QStringLiteral("###");
        // Front matter without a description, followed by a body of blank lines, gives nothing.
        QTest::newRow("nothing") << QStringLiteral("---\nname: a\n---\n \n\t\n") << none;
        // Unclosed front matter is all body, so its first line "---" becomes the description.
        QTest::newRow("unclosed front matter is body")
            << QStringLiteral("---\ndescription: x") << QStringLiteral("---");
    }
    void descriptions() {
        QFETCH(QString, contents);
        QFETCH(QString, expected);
        const auto d = ReferenceParsing::commandDescription(contents);
        QCOMPARE(d.value_or(QStringLiteral("<none>")), expected);
    }

    // normalizedDescription collapses white space. When more than 200 characters remain it keeps
    // 200 and appends one "…"; exactly 200 characters pass unchanged.
    void normalizedDescriptionCutsAt200Characters() {
        const QString long250 = QString(250, QLatin1Char('a'));
        QCOMPARE(*ReferenceParsing::normalizedDescription(long250),
                 QString(200, QLatin1Char('a')) + QStringLiteral("…"));
        QCOMPARE(*ReferenceParsing::normalizedDescription(QString(200, QLatin1Char('b'))),
                 QString(200, QLatin1Char('b')));
        // Characters, not UTF-16 units: 201 emoji are cut to 200 of them.
        QString emoji;
        for (int i = 0; i < 201; ++i)
            emoji += QStringLiteral("😀");
        // Each emoji is a surrogate pair, so 200 kept emoji are 400 UTF-16 units, plus one unit
        // for the ellipsis: 401.
        QCOMPARE(ReferenceParsing::normalizedDescription(emoji)->size(), 200 * 2 + 1);
        // U+2028 counts as white space, so text made only of it and spaces normalizes to nothing.
        QVERIFY(!ReferenceParsing::normalizedDescription(QStringLiteral(" \n\u2028 ")).has_value());
        QVERIFY(!ReferenceParsing::normalizedDescription(std::nullopt).has_value());
    }

    // skillFields trims the name and reads the description line by line. The continuation " PDFs"
    // is not joined in, so only "Work with" remains.
    void skillFields() {
        auto f = ReferenceParsing::skillFields(
            QStringLiteral("---\nname:  pdf-tools \ndescription: Work with\n PDFs\n---\nBody text"),
            QStringLiteral("folder"));
        QCOMPARE(f.name, QStringLiteral("pdf-tools"));
        QCOMPARE(f.description.value_or(QString()), QStringLiteral("Work with"));
        // An empty name falls back to the folder name given. Unlike a command, a skill never takes
        // its description from the body.
        f = ReferenceParsing::skillFields(QStringLiteral("---\nname:\n---\nThe body is not a description"),
                                          QStringLiteral("folder"));
        QCOMPARE(f.name, QStringLiteral("folder"));
        QVERIFY(!f.description);
    }

    // Merging matches names case-sensitively and keeps first-appearance order, so "Review" stays
    // separate. A name's description is the first one any of its entries supplies, and each
    // distinct source is recorded once however often it repeats.
    void mergeKeepsFirstPlaceDescriptionAndEverySourceOnce() {
        const QList<SlashReference> merged = ReferenceParsing::mergeSlashReferences({
            ref(QStringLiteral("review"), QStringLiteral("project"), SlashKind::Command,
                ReferenceScope::Project),
            ref(QStringLiteral("deploy"), std::nullopt, SlashKind::Skill, ReferenceScope::Project),
            ref(QStringLiteral("Review"), QStringLiteral("other case"), SlashKind::Command,
                ReferenceScope::Personal),
            ref(QStringLiteral("review"), QStringLiteral("personal"), SlashKind::Command,
                ReferenceScope::Personal),
            ref(QStringLiteral("deploy"), QStringLiteral("late"), SlashKind::Skill, ReferenceScope::Personal),
            ref(QStringLiteral("review"), QStringLiteral("again"), SlashKind::Command,
                ReferenceScope::Personal),
        });
        QCOMPARE(names(merged),
                 (QStringList{QStringLiteral("review"), QStringLiteral("deploy"), QStringLiteral("Review")}));
        QCOMPARE(merged[0].description.value_or(QString()), QStringLiteral("project"));
        // The two personal "review" entries share one source, so only one personal source is
        // added.
        QCOMPARE(merged[0].sources, (QList<SlashSource>{{SlashKind::Command, ReferenceScope::Project},
                                                        {SlashKind::Command, ReferenceScope::Personal}}));
        // The first "deploy" had no description, so the later personal one fills it.
        QCOMPARE(merged[1].description.value_or(QString()), QStringLiteral("late"));
        QCOMPARE(merged[1].sources.size(), 2);
    }

    // parseMCPList reads lines of the form "name: command - status". It splits the name at the
    // first ": " and the status at the last " - "; header and blank lines give no server.
    void mcpList_data() {
        QTest::addColumn<QString>("output");
        // Each expected server is written "name|status", with "-" when there is no status.
        QTest::addColumn<QStringList>("servers"); // name|status, status "-" for none
        QTest::newRow("none configured") << sample("mcp-list-none.txt") << QStringList{};
        QTest::newRow("connected") << sample("mcp-list-fake-approved.txt")
                                   << QStringList{QStringLiteral("fake|✔ Connected")};
        // The status keeps its own colon and em dash, because only the first ": " and the last " -
        // " split the line.
        QTest::newRow("failed")
            << sample("mcp-list-ghost-approved.txt")
            << QStringList{QStringLiteral(
                   "ghost|✘ Failed to connect — ENOENT: no such file or directory, posix_spawn "
                   "'/nonexistent/ghost-mcp'")};
        QTest::newRow("pending") << sample("mcp-list-ghost-pending.txt")
                                 << QStringList{QStringLiteral(
                                        "ghost|⏸ Pending approval (run `claude` to approve)")};
        // "a: x - y - ok" yields status "ok", and "b: plain" has no " - " and so no status. "c: z
        // - " has an empty status, read as none. A line with an empty name or no ": " is dropped.
        QTest::newRow("last dash, no status, empty name")
            << QStringLiteral(
                   "  a: x - y - ok  \nb: plain\n: nameless - x\nc: z - \nnotice without separator\n")
            << QStringList{QStringLiteral("a|ok"), QStringLiteral("b|-"), QStringLiteral("c|-")};
    }
    void mcpList() {
        QFETCH(QString, output);
        QFETCH(QStringList, servers);
        // Keeps an unreadable sample from silently passing a row that expects servers.
        QVERIFY(!output.isNull() || servers.isEmpty());
        QStringList got;
        for (const MCPReference &s : ReferenceParsing::parseMCPList(output))
            got << s.name + QLatin1Char('|') + s.status.value_or(QStringLiteral("-"));
        QCOMPARE(got, servers);
    }

    // needle trims the query, removes leading slashes only, and folds case, diacritics and
    // full-width forms. The result is compared through value_or, so no needle and an empty needle
    // read the same here.
    void needle_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("needle");
        QTest::newRow("slash and spaces") << QStringLiteral(" //Rev ") << QStringLiteral("rev");
        QTest::newRow("all white space") << QStringLiteral(" \t\n") << QString();
        QTest::newRow("only slashes") << QStringLiteral("///") << QString();
        QTest::newRow("diacritics") << QStringLiteral("Résumé") << QStringLiteral("resume");
        QTest::newRow("full width") << QStringLiteral("ＲＥＶ") << QStringLiteral("rev");
        QTest::newRow("inner slash stays") << QStringLiteral("/a/b") << QStringLiteral("a/b");
    }
    void needle() {
        QFETCH(QString, query);
        QFETCH(QString, needle);
        QCOMPARE(ReferenceSearch::needle(query).value_or(QString()), needle);
    }

    // filterSlash puts names that start with the needle first, then names that merely contain it,
    // then entries matched only by description, each group in input order. "révision" matches
    // "rev" through diacritic folding, and "other" matches nothing.
    void filterOrdersPrefixThenNameThenDescription() {
        const QList<SlashReference> list{
            ref(QStringLiteral("apply-review"), std::nullopt),
            ref(QStringLiteral("zeta"), QStringLiteral("Does a REVIEW")),
            ref(QStringLiteral("Review"), std::nullopt),
            ref(QStringLiteral("other"), QStringLiteral("nothing")),
            ref(QStringLiteral("révision"), std::nullopt),
        };
        QCOMPARE(names(ReferenceSearch::filterSlash(list, ReferenceSearch::needle(QStringLiteral("/rev")))),
                 (QStringList{QStringLiteral("Review"), QStringLiteral("révision"),
                              QStringLiteral("apply-review"), QStringLiteral("zeta")}));
        // A blank query filters nothing out and keeps the input order.
        QCOMPARE(ReferenceSearch::filterSlash(list, ReferenceSearch::needle(QStringLiteral("   "))), list);
        const QList<MCPReference> servers{{QStringLiteral("my-git"), QStringLiteral("git ok")},
                                          {QStringLiteral("GitHub"), std::nullopt},
                                          {QStringLiteral("files"), QStringLiteral("git")}};
        // filterMCP uses the same order, so the prefix match "GitHub" comes before "my-git", which
        // only contains the needle.
        const auto filtered =
            ReferenceSearch::filterMCP(servers, ReferenceSearch::needle(QStringLiteral("git")));
        QCOMPARE(filtered.size(), 2); // the status is not searched
        QCOMPARE(filtered[0].name, QStringLiteral("GitHub"));
        QCOMPARE(filtered[1].name, QStringLiteral("my-git"));
    }

    void slashCopyText() {
        QCOMPARE(SlashInsertion::slashCopyText(QStringLiteral(" re\nview\u0007 ")).value_or(QString()),
                 QStringLiteral("/review"));
        QVERIFY(!SlashInsertion::slashCopyText(QStringLiteral(" \n\t")).has_value());
    }
};

QTEST_GUILESS_MAIN(TestReferenceParsing)
#include "tst_referenceparsing.moc"
