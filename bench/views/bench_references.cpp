// References scan: 500 project commands and 200 personal skills in a temporary home, with a
// `claude mcp list` stand-in (a shell script, named as such) that answers after one second.
// Prints how long the scan alone takes, when the section shows the slash list (target: under
// 200 ms, before the MCP query ends), when the MCP list arrives, and the GUI thread's worst stall.
#include "benchsupport.h"
#include "services/workspace/referencescanner.h"
#include "views/dashboard/referencesection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Brindlewick;

namespace {

void put(const QString &path, const QByteArray &contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(contents);
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("SHELL", "/bin/bash");
    QApplication app(argc, argv);
    const QString project = home.path() + QStringLiteral("/project");
    for (int i = 0; i < 500; ++i)
        put(project + QStringLiteral("/.claude/commands/command-%1.md").arg(i, 3, 10, QLatin1Char('0')),
            "---\ndescription: \"Command number " + QByteArray::number(i) +
                " does something useful\"\n---\nBody\n");
    for (int i = 0; i < 200; ++i)
        put(home.path() + QStringLiteral("/.claude/skills/skill-%1/SKILL.md").arg(i, 3, 10, QLatin1Char('0')),
            "---\nname: skill-" + QByteArray::number(i) + "\ndescription: Skill " + QByteArray::number(i) +
                "\n---\n");
    const QString bin = home.path() + QStringLiteral("/bin");
    put(bin + QStringLiteral("/claude"), "#!/bin/sh\nsleep 1\necho 'fs: npx fs - ✔ Connected'\n");
    QFile::setPermissions(bin + QStringLiteral("/claude"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    put(home.path() + QStringLiteral("/.bash_profile"),
        "export PATH=\"" + QFile::encodeName(bin) + ":$PATH\"\n");

    QList<double> scans;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        const auto refs = ReferenceScanner::scanSlash(project, home.path() + QStringLiteral("/.claude"));
        scans << double(t.nsecsElapsed()) / 1e6;
        if (refs.size() != 700)
            std::printf("unexpected count %lld\n", qlonglong(refs.size()));
    }
    std::sort(scans.begin(), scans.end());
    std::printf("slash scan (700 entries, background thread): median %.1f ms, worst %.1f ms\n", scans.at(2),
                scans.last());

    {
        // The machine's own noise: the same heartbeat over an idle second.
        BrindlewickBench::Heartbeat idle(5);
        idle.start();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        idle.stop();
        std::printf("idle GUI thread, worst timer lateness: %.1f ms\n", idle.worstMs());
    }
    for (int round = 0; round < 3; ++round) {
        // In a scrolling column, as on the dashboard.
        QScrollArea scroll;
        scroll.setWidgetResizable(true);
        auto *owned = new ReferenceSection(project);
        scroll.setWidget(owned);
        ReferenceSection &section = *owned;
        scroll.resize(800, 600);
        scroll.show();
        BrindlewickBench::Heartbeat beat(5);
        beat.start();
        QElapsedTimer t;
        double slashShown = -1, mcpShown = -1;
        QObject::connect(&section, &ReferenceSection::refreshed, &section, [&] {
            if (slashShown < 0 && !section.slashItems().isEmpty())
                slashShown = double(t.nsecsElapsed()) / 1e6;
            if (mcpShown < 0 && section.mcpResult())
                mcpShown = double(t.nsecsElapsed()) / 1e6;
        });
        t.start();
        section.setExpanded(true);
        while (mcpShown < 0 && t.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        beat.stop();
        std::printf(
            "round %d: slash list shown after %.1f ms, MCP list after %.1f ms, worst GUI stall %.1f ms\n",
            round + 1, slashShown, mcpShown, beat.worstMs());
    }
    return 0;
}
