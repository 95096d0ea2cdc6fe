// Quick open's filtering: 5,000 projects, a query typed one key at a time, each keystroke timed
// as the palette does it (the model's folded cache) and as the pure filter does it (folding every
// name again), in processor time of the thread. Target: under 2 ms per keystroke.
#include "services/quickopen/projectquickopenmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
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
    double median, p95, worst;
};

// This thread's processor time in ms: on a shared machine the wall clock also counts the time
// other processes had the processor, which says nothing about the filter.
double cpuMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

template <class F> Figures perKeystroke(const QString &typed, F filter) {
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        for (int k = 1; k <= typed.size(); ++k) {
            const double start = cpuMs();
            filter(typed.left(k));
            times.push_back(cpuMs() - start);
        }
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 95 / 100], times.back()};
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int n = 5000;
    const auto projects = candidates(n);
    ProjectQuickOpenModel model;
    const double loadStart = cpuMs();
    model.setCandidates(projects);
    const double loadMs = cpuMs() - loadStart;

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
            "filter %d projects, query \"%s\" (%d results at the end): palette median %.3f ms, 95th percentile %.3f ms, worst %.3f ms "
            "(target < 2 ms); uncached filter median %.3f ms\n",
            n, qUtf8Printable(typed), results, cached.median, cached.p95, cached.worst, pure.median);
    }
    const QString huge(10000, QLatin1Char('a'));
    const double hugeStart = cpuMs();
    model.setQuery(huge);
    const double hugeMs = cpuMs() - hugeStart;
    // One project added while the palette is open: only that one is folded again.
    auto more = projects;
    more.push_back(
        {QUuid::createUuid(), QString::fromUtf8("Crème nouvelle"), QStringLiteral("/home/dev/new")});
    const double addedStart = cpuMs();
    model.setCandidates(more);
    std::printf(
        "a query of 10,000 characters: %.3f ms; folding all %d projects once: %.2f ms; one project added "
        "to them: %.2f ms\n",
        hugeMs, n, loadMs, cpuMs() - addedStart);
    return 0;
}
