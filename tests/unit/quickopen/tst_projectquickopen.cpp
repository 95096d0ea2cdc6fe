// Quick open's matching and ranking, its highlight and how it shows a folder.
#include "services/quickopen/projectquickopenmodel.h"
#include "services/quickopen/quickopenautoclosestate.h"
#include "services/quickopen/quickopenpath.h"

#include <QTest>

using namespace Brindlewick;
using Candidate = ProjectQuickOpenModel::Candidate;

namespace {

// api, Web API and tools at /x/api, /x/web and /x/apitools, in that sidebar order.
QVector<Candidate> sample() {
    // Fresh ids on every call, so results from separate sample() lists are compared by name only.
    return {{QUuid::createUuid(), QStringLiteral("api"), QStringLiteral("/x/api")},
            {QUuid::createUuid(), QStringLiteral("Web API"), QStringLiteral("/x/web")},
            {QUuid::createUuid(), QStringLiteral("tools"), QStringLiteral("/x/apitools")}};
}

// Keeps result order, so each QCOMPARE checks ranking as well as membership.
QStringList names(const QVector<Candidate> &candidates) {
    QStringList out;
    for (const Candidate &c : candidates)
        out << c.name;
    return out;
}

} // namespace

class TestProjectQuickOpen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ranking comes in three tiers: names starting with the query, then names containing it, then
    // candidates whose path alone contains it, each tier in sidebar order. For "api" that gives
    // api (prefix), Web API (inside) and tools (path /x/apitools). The query is trimmed and folded
    // first.
    void filter_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QStringList tiers{QStringLiteral("api"), QStringLiteral("Web API"), QStringLiteral("tools")};
        QTest::newRow("tiers: prefix, inside, path") << "api" << tiers;
        QTest::newRow("full-width") << QString::fromUtf8("ＡＰＩ") << tiers;
        QTest::newRow("mixed case") << "Api" << tiers;
        QTest::newRow("accented") << QString::fromUtf8("ápï") << tiers;
        QTest::newRow("spaces around") << "  api \n" << tiers;
        // A query that trims to nothing returns every candidate in sidebar order, just as an empty
        // one does.
        QTest::newRow("only blanks") << " \t\n " << tiers;
        QTest::newRow("empty") << "" << tiers;
        // The whole query, inner space included, is matched as one literal substring of the folded
        // name.
        QTest::newRow("space is part of the literal") << "web api" << QStringList{QStringLiteral("Web API")};
        // The name keeps its space when folded, so "webapi" is not a substring of "web api" and
        // nothing matches.
        QTest::newRow("no word splitting") << "webapi" << QStringList{};
        QTest::newRow("no subsequence matching") << "wbp" << QStringList{};
        QTest::newRow("path only") << "/x/web" << QStringList{QStringLiteral("Web API")};
        // Only "tools" contains a "t" in its name or path, so it is the single result.
        QTest::newRow("prefix beats sidebar order") << "t" << QStringList{QStringLiteral("tools")};
        // A query longer than every name and path cannot be a substring of any of them.
        QTest::newRow("ten thousand characters") << QString(10000, QLatin1Char('a')) << QStringList{};
    }
    void filter() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(names(ProjectQuickOpenModel::filter(sample(), query)), expected);
        // The model gives the same answer from its folded cache.
        ProjectQuickOpenModel model;
        model.setCandidates(sample());
        model.setQuery(query);
        QCOMPARE(names(model.results()), expected);
    }

    // Folding is not tied to the locale. It lowercases, folds width and strips accents, and the
    // text may grow: "Straße" has 6 characters, "strasse" has 7.
    void foldingWithoutLocale_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("full-width latin") << QString::fromUtf8("ＷｅｂＡＰＩ") << "webapi";
        QTest::newRow("accents") << QString::fromUtf8("Crème Brûlée") << "creme brulee";
        QTest::newRow("dotted capital I stays i, not Turkish") << "INDIGO"
                                                               << "indigo";
        // Half-width kana become full-width, and the separate half-width voiced mark is dropped
        // like an accent, so ｸﾞ ends as ク.
        QTest::newRow("half-width katakana") << QString::fromUtf8("ｶﾀﾛｸﾞ") << QString::fromUtf8("カタロク");
        QTest::newRow("sharp s") << QString::fromUtf8("Straße") << "strasse";
    }
    void foldingWithoutLocale() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(ProjectQuickOpenModel::fold(text), folded);
    }

    // The highlight clamps, it does not wrap: -1 at index 0 stays at 0, and three steps on three
    // results stop at 2.
    void highlightStopsAtTheEnds() {
        ProjectQuickOpenModel model;
        model.setCandidates(sample());
        QCOMPARE(model.highlightedIndex(), 0);
        model.moveHighlight(-1);
        QCOMPARE(model.highlightedIndex(), 0);
        model.moveHighlight(1);
        model.moveHighlight(1);
        model.moveHighlight(1);
        QCOMPARE(model.highlightedIndex(), 2);
        QCOMPARE(model.highlighted()->name, QStringLiteral("tools"));

        // A new query starts at the top; without results the arrows do nothing and nothing opens.
        model.setQuery(QStringLiteral("zzz"));
        QCOMPARE(model.highlightedIndex(), 0);
        model.moveHighlight(1);
        model.moveHighlight(-1);
        QCOMPARE(model.highlightedIndex(), 0);
        QVERIFY(!model.highlighted());
    }

    void candidatesKeepTheQuery() {
        ProjectQuickOpenModel model;
        QVector<Candidate> projects = sample();
        model.setCandidates(projects);
        model.setQuery(QStringLiteral("api"));
        model.moveHighlight(1);
        // The same list again changes nothing, the highlight included.
        QVERIFY(!model.setCandidates(projects));
        QCOMPARE(model.highlightedIndex(), 1);
        // A project added while the palette is open joins the results of the query still typed.
        projects.push_back({QUuid::createUuid(), QStringLiteral("apiary"), QStringLiteral("/y/bees")});
        QVERIFY(model.setCandidates(projects));
        QCOMPARE(model.query(), QStringLiteral("api"));
        QCOMPARE(names(model.results()), (QStringList{QStringLiteral("api"), QStringLiteral("apiary"),
                                                      QStringLiteral("Web API"), QStringLiteral("tools")}));
        QCOMPARE(model.highlightedIndex(), 0);
    }

    // Home becomes ~ only at a path-component boundary. "/Users/ab/p" shares the text "/Users/a"
    // but not a component, so it is left alone. An empty home abbreviates nothing.
    void abbreviate_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("shown");
        QTest::newRow("home") << "/Users/a"
                              << "/Users/a"
                              << "~";
        QTest::newRow("below home") << "/Users/a/p"
                                    << "/Users/a"
                                    << "~/p";
        // A trailing slash after home is kept, so the result is "~/".
        QTest::newRow("home and a slash") << "/Users/a/"
                                          << "/Users/a"
                                          << "~/";
        QTest::newRow("sibling sharing a prefix") << "/Users/ab/p"
                                                  << "/Users/a"
                                                  << "/Users/ab/p";
        QTest::newRow("elsewhere") << "/srv/p"
                                   << "/Users/a"
                                   << "/srv/p";
        QTest::newRow("no home") << "/Users/a/p"
                                 << ""
                                 << "/Users/a/p";
    }
    void abbreviate() {
        QFETCH(QString, path);
        QFETCH(QString, home);
        QFETCH(QString, shown);
        QCOMPARE(QuickOpenPath::abbreviate(path, home), shown);
    }

    // lostActive() reports whether losing activation should close the palette; that holds only
    // after becameActive(). closed() disarms the state again.
    void autoCloseOnlyAfterHavingBeenActive() {
        QuickOpenAutoCloseState state;
        QVERIFY(!state.lostActive());
        state.becameActive();
        QVERIFY(state.lostActive());
        state.closed();
        QVERIFY(!state.isArmed());
    }
};

QTEST_GUILESS_MAIN(TestProjectQuickOpen)
#include "tst_projectquickopen.moc"
