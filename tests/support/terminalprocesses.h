#pragma once

// A process manager that makes real terminal views (SessionTerminalView), with an in-memory store
// of its own for the sessions it starts: for the view tests that run terminals without windows
// around them. Header-only: only the view tests include it, which link the views.

#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/terminal/sessionterminalview.h"

#include <memory>
#include <optional>

namespace BrindlewickTest {

class TerminalProcesses {
public:
    TerminalProcesses()
        : m_container(std::move(*Brindlewick::ContainerFactory::make(true)))
        , m_manager(m_container->mainContext()) {
        m_manager.setTerminalFactory(Brindlewick::SessionTerminalView::factory());
    }
    ~TerminalProcesses() {
        m_manager.terminateAll();
        m_manager.waitForTerminations(Brindlewick::SessionProcessManager::killDelayMs + 500);
    }

    Brindlewick::SessionProcessManager &manager() { return m_manager; }
    Brindlewick::ModelContext &context() { return m_container->mainContext(); }

    // A stored session whose terminal starts claude with these settings.
    QUuid addSession(const QString &workingDirectory, bool skipPermissions = false,
                     bool remoteControl = false,
                     const std::optional<QString> &resumeSessionID = std::nullopt) {
        auto *session = context().insert(std::make_unique<Brindlewick::Session>(
            QStringLiteral("session"), workingDirectory, false, skipPermissions, remoteControl, 0, nullptr));
        session->setClaudeSessionID(resumeSessionID);
        (void)context().save();
        return session->id();
    }

private:
    std::unique_ptr<Brindlewick::ModelContainer> m_container;
    Brindlewick::SessionProcessManager m_manager;
};

} // namespace BrindlewickTest
