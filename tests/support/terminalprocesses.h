#pragma once

// A process manager that makes real terminal views (SessionTerminalView), with an in-memory store
// of its own for the sessions it starts: for the view tests that run terminals without windows
// around them. Header-only: only the view tests include it, which link the views.

#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/terminal/sessionterminalview.h"

#include <memory>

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

private:
    std::unique_ptr<Brindlewick::ModelContainer> m_container;
    Brindlewick::SessionProcessManager m_manager;
};

} // namespace BrindlewickTest
