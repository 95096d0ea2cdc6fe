#pragma once

#include "services/workspace/referencescanner.h"
#include "services/workspace/slashreference.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <mutex>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QAction;
class QToolButton;
class QVBoxLayout;
class QProgressBar;

namespace Brindlewick {

class CopyConfirmation;

// The dashboard's list of what Claude Code offers in the project: its and the user's commands and
// skills, and the MCP servers `claude mcp list` reports, with a keyword filter and copy buttons.
// Collapsed at first; the first expansion and the refresh button start a scan. Scans run one
// generation at a time: the newest always wins and older results that arrive later are dropped,
// while the lists on screen stay until new ones replace them. Only reads. GUI thread.
class ReferenceSection final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Where the personal commands and skills live; empty means ~/.claude.
        QString personalClaudeFolder;
        ReferenceScanner::MCPQueryOptions mcp;
    };
    explicit ReferenceSection(const QString &projectRoot, QWidget *parent = nullptr);
    ReferenceSection(const QString &projectRoot, Options options, QWidget *parent = nullptr);
    ~ReferenceSection() override;

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    void scheduleScan();

    // What the section holds (for tests and the dashboard).
    bool isScanning() const { return m_scanning; }
    const QList<SlashReference> &slashItems() const { return m_slashItems; }
    const std::optional<MCPListResult> &mcpResult() const { return m_mcpResult; }
    int scanGeneration() const { return m_scanGeneration; }
    QString query() const;
    void setQuery(const QString &query);

Q_SIGNALS:
    // The section's state changed and the lists on screen follow it.
    void refreshed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildChrome();
    void retranslate();
    void render();
    void renderSlash();
    void renderMCP();
    void placeSlashRows();
    void mcpFinished(int generation, const MCPListResult &result);
    void scan(int generation);
    QWidget *slashRow(const SlashReference &ref);
    QWidget *mcpRow(const MCPReference &server);

    QString m_projectRoot;
    Options m_options;
    std::shared_ptr<std::atomic_bool> m_cancel;
    // Where an MCP query's thread delivers its answer; empty once the section is gone.
    struct Mailbox {
        std::mutex lock;
        ReferenceSection *section = nullptr;
    };
    std::shared_ptr<Mailbox> m_mailbox;
    QList<SlashReference> m_slashItems;
    std::optional<MCPListResult> m_mcpResult;
    bool m_scanning = false;
    int m_scanGeneration = 0;
    bool m_slashScanned = false;
    bool m_hasScanned = false;
    bool m_expanded = false;
    bool m_composing = false;

    CopyConfirmation *m_copied = nullptr;
    QToolButton *m_disclosure = nullptr;
    QWidget *m_body = nullptr;
    QToolButton *m_refresh = nullptr;
    QProgressBar *m_refreshSpinner = nullptr;
    QLineEdit *m_filter = nullptr;
    QAction *m_clearFilter = nullptr;
    QAction *m_searchIcon = nullptr;
    QLabel *m_slashHeading = nullptr;
    QLabel *m_slashCount = nullptr;
    QLabel *m_slashPlaceholder = nullptr;
    QWidget *m_slashRows = nullptr;
    QVBoxLayout *m_slashRowsLayout = nullptr;
    QLabel *m_mcpHeading = nullptr;
    QLabel *m_mcpCount = nullptr;
    QProgressBar *m_mcpSpinner = nullptr;
    QLabel *m_mcpLoading = nullptr;
    QWidget *m_mcpUnavailable = nullptr;
    QLabel *m_mcpUnavailableText = nullptr;
    QLabel *m_mcpWarning = nullptr;
    QLabel *m_mcpPlaceholder = nullptr;
    QWidget *m_mcpRows = nullptr;
    QVBoxLayout *m_mcpRowsLayout = nullptr;
    // Row widgets made for the current lists, by name; filtering only shows, hides and orders them.
    QHash<QString, QWidget *> m_slashRowOf;
    QHash<QString, QWidget *> m_mcpRowOf;
    // The filtered rows still to be placed, and the timer that places the next slice.
    QList<SlashReference> m_pendingSlash;
    qsizetype m_pendingIndex = 0;
    QTimer m_sliceTimer;
};

} // namespace Brindlewick
