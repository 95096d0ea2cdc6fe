#pragma once

// The right half of the Files tab: previews the selected file (Markdown, code with colours,
// pictures, SVG as picture or source) or says why it cannot (nothing selected, too large, binary,
// unreadable). The file is read off the GUI thread; the previous content stays until the new one
// is ready, and a newer selection drops an older load. While shown it watches the file's folder
// (and the file) and reloads 0.15 s after a change. Light and dark follow the window's palette.
// GUI thread.

#include "base/backgroundtask.h"
#include "services/files/fileviewercontent.h"
#include "views/common/markdownfonttheme.h"

#include <QFont>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace Brindlewick {

class CodeHighlightService;
class CodeTextView;
class DirectoryMonitor;
class DirectoryWatchThread;
class EmptyStatePanel;
class ImagePreview;
class MarkdownView;
class SVGPreview;

class FileViewer final : public QWidget {
    Q_OBJECT
public:
    FileViewer(std::shared_ptr<DirectoryWatchThread> watchThread,
               std::shared_ptr<CodeHighlightService> highlighter, QWidget *parent = nullptr);
    ~FileViewer() override;

    void setUrl(const std::optional<QString> &url);
    std::optional<QString> url() const { return m_url; }
    const FileViewerContent &content() const { return m_content; }
    int reloadToken() const { return m_reloadToken; }
    bool isFollowing() const;
    bool isDark() const;

    // The size as the desktop's file managers write it ("2.0 MB").
    static QString formattedByteCount(qint64 bytes);

    EmptyStatePanel *panel() const { return m_panel; }
    CodeTextView *codeView() const { return m_code; }
    SVGPreview *svgPreview() const { return m_svg; }
    ImagePreview *imagePreview() const { return m_image; }
    MarkdownView *markdownView() const { return m_markdown; }

Q_SIGNALS:
    // A load finished and its content is on screen.
    void contentShown();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void load(bool fileChanged);
    void present(bool fileChanged);
    void startMonitoring();
    void stopMonitoring();
    bool fontsChanged() const;

    std::shared_ptr<DirectoryWatchThread> m_watchThread;
    std::shared_ptr<CodeHighlightService> m_highlighter;
    std::optional<QString> m_url;
    FileViewerContent m_content;
    int m_reloadToken = 0;
    std::unique_ptr<DirectoryMonitor> m_monitor;
    BackgroundSlot m_load;
    QFont m_shownMono;
    MarkdownFontTheme m_shownMarkdownTheme;

    QStackedWidget *m_stack = nullptr;
    EmptyStatePanel *m_panel = nullptr;
    CodeTextView *m_code = nullptr;
    ImagePreview *m_image = nullptr;
    SVGPreview *m_svg = nullptr;
    MarkdownView *m_markdown = nullptr;
};

} // namespace Brindlewick
