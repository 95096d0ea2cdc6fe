// Quick open's filtering: 5,000 projects, a query typed one key at a time, each keystroke timed
// as the palette does it (the model's folded cache) and as the pure filter does it (folding every
// name again). Target: under 2 ms per keystroke.
#include "services/quickopen/projectquickopenmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Brindlewick;

namespace {

QVector<ProjectQuickOpenModel::Candidate> candidates(int n) {
    // A mix of plain, accented, Japanese and full-width names, as a user's projects are.
    static const char *stems[] = {"web-api", "Café Crème", "ショップ", "ＡＰＩ gateway", "tools", "données"};
    QVector<ProjectQuickOpenModel::Candidate> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString stem = QString::fromUtf8(stems[i % 6]);
        out.push_back({QUuid::createUuid(), QStringLiteral("%1 %2").arg(stem).arg(i),
                       QStringLiteral("/home/dev/src/team-%1/%2-%3").arg(i % 40).arg(stem).arg(i)});
    }
    return out;
}

struct Figures {
    double median, worst;
};

template <class F> Figures perKeystroke(const QString &typed, F filter) {
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        for (int k = 1; k <= typed.size(); ++k) {
            QElapsedTimer t;
            t.start();
            filter(typed.left(k));
            times.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int n = 5000;
    const auto projects = candidates(n);
    ProjectQuickOpenModel model;
    QElapsedTimer load;
    load.start();
    model.setCandidates(projects);
    const double loadMs = load.nsecsElapsed() / 1e6;

    for (const QString &typed :
         {QStringLiteral("web-api 4321"), QString::fromUtf8("café"), QStringLiteral("team-3/"),
          QString::fromUtf8("ＡＰＩ"), QStringLiteral("zzzz")}) {
        int results = 0;
        const Figures cached = perKeystroke(typed, [&](const QString &q) {
            model.setQuery(q);
            results = int(model.results().size());
        });
        const Figures pure = perKeystroke(typed, [&](const QString &q) {
            results = int(ProjectQuickOpenModel::filter(projects, q).size());
        });
        std::printf(
            "filter %d projects, query \"%s\" (%d results at the end): palette median %.3f ms, worst %.3f ms "
            "(target < 2 ms); uncached filter median %.3f ms\n",
            n, qUtf8Printable(typed), results, cached.median, cached.worst, pure.median);
    }
    const QString huge(10000, QLatin1Char('a'));
    QElapsedTimer t;
    t.start();
    model.setQuery(huge);
    std::printf(
        "a query of 10,000 characters: %.3f ms; folding the %d projects when the list changes: %.2f ms\n",
        t.nsecsElapsed() / 1e6, n, loadMs);
    return 0;
}
