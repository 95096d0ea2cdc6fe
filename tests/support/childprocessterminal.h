#pragma once

// A fake of the terminal view (SessionTerminalView) for tests of what reacts to session processes:
// no pseudo-terminal and no screen, but a real child process, so that the process manager's exit
// watch sees real exits. submit() stands for the user pressing Return in the terminal.
// Header-only.

#include "services/sessions/sessionterminal.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

namespace BrindlewickTest {

class ChildProcessTerminal final : public QObject, public Brindlewick::SessionTerminal {
public:
    explicit ChildProcessTerminal(QStringList command)
        : m_command(std::move(command)) {}
    ~ChildProcessTerminal() override {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QObject *object() override { return this; }
    bool startProcess(const Brindlewick::TerminalLaunch &) override {
        m_process.start(m_command.first(), m_command.mid(1));
        return m_process.waitForStarted(5000);
    }
    qint64 processID() const override { return m_process.processId(); }
    void sendInput(const QString &) override {}
    void applyAppearance(const Brindlewick::TerminalAppearance &) override {}
    bool hasKeyboardFocus() const override { return false; }
    bool isInWindow() const override { return false; }
    bool bringWindowToFront() override { return false; }
    void setWindowFrame(const QRect &) override {}
    void detach() override {}
    bool isShown() const override { return false; }
    void setInputSubmittedHandler(std::function<void()> handler) override { m_onSubmit = std::move(handler); }

    void submit() {
        if (m_onSubmit)
            m_onSubmit();
    }

private:
    QStringList m_command;
    QProcess m_process;
    std::function<void()> m_onSubmit;
};

} // namespace BrindlewickTest
