/*
 * Drives the file preview. setUrl stores the location, starts watching while visible, and calls
 * load, which reads the file on the m_load background slot. Each finished read replaces m_content,
 * and present picks one of the five stacked views from its kind. A DirectoryMonitor on the file
 * and its folder bumps m_reloadToken and calls load(true) after a change. Showing the widget
 * restarts watching and rereads the file, while a non-spontaneous hide stops it. Palette, language
 * and font changes re-run present on the content already read, without touching the file.
 */
#include "views/files/fileviewer.h"

#include "base/localization.h"
#include "services/files/directorymonitor.h"
#include "services/files/directorywatchthread.h"
#include "views/common/markdownfonttheme.h"
#include "views/common/markdownview.h"
#include "views/files/codetextview.h"
#include "views/files/emptystatepanel.h"
#include "views/files/imagepreview.h"
#include "views/files/svgpreview.h"
#include "views/settings/fontsettings.h"

#include <QEvent>
#include <QFileInfo>
#include <QHideEvent>
#include <QLocale>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// The debounce handed to the DirectoryMonitor, the header's 0.15 s between a change and the
// reload.
constexpr std::chrono::milliseconds followDebounce{150};

} // namespace

FileViewer::FileViewer(std::shared_ptr<DirectoryWatchThread> watchThread,
                       std::shared_ptr<CodeHighlightService> highlighter, QWidget *parent)
    : QWidget(parent)
    , m_watchThread(std::move(watchThread))
    , m_highlighter(std::move(highlighter)) {
    setObjectName(QStringLiteral("fileViewer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_panel = new EmptyStatePanel(m_stack);
    m_panel->setObjectName(QStringLiteral("fileViewerPanel"));
    // The panels sit on the text background, as the previews do.
    m_panel->setAutoFillBackground(true);
    m_panel->setBackgroundRole(QPalette::Base);
    m_code = new CodeTextView(m_highlighter, m_stack);
    m_image = new ImagePreview(m_stack);
    m_svg = new SVGPreview(m_highlighter, m_stack);
    m_markdown = new MarkdownView(m_stack);
    m_markdown->setObjectName(QStringLiteral("markdownPreview"));
    m_markdown->setFrameShape(QFrame::NoFrame);
    for (QWidget *w :
         {static_cast<QWidget *>(m_panel), static_cast<QWidget *>(m_code), static_cast<QWidget *>(m_image),
          static_cast<QWidget *>(m_svg), static_cast<QWidget *>(m_markdown)})
        m_stack->addWidget(w);
    // Presents the default-constructed m_content, the same value load() presents when nothing is
    // selected, so the viewer starts in that state rather than on a bare stack.
    present(false);
}

FileViewer::~FileViewer() = default;

QString FileViewer::formattedByteCount(qint64 bytes) {
    // One decimal, SI units (powers of 1000), in the user's locale: in an English locale 1500
    // bytes gives 1.5 kB.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

bool FileViewer::isDark() const {
    const QColor base = palette().color(QPalette::Base);
    // Judged from the lightness of the palette's text background: white (1.0) is light, a
    // near-black base around 0.12 is dark, and exactly 0.5 counts as light.
    return base.lightnessF() < 0.5;
}

bool FileViewer::isFollowing() const {
    // False when no monitor exists (hidden, or no file) and also when one exists but did not
    // become active.
    return m_monitor && m_monitor->isActive();
}

void FileViewer::setUrl(const std::optional<QString> &url) {
    // The same location does nothing: no reread and no monitor restart. When hidden, watching is
    // left to showEvent.
    if (url == m_url)
        return;
    m_url = url;
    if (isVisible())
        startMonitoring();
    load(false);
}

void FileViewer::load(bool fileChanged) {
    if (!m_url) {
        // Even the nothing-selected case goes through m_load, so it supersedes a read of the
        // previous file still in flight rather than being overwritten when that read finishes.
        m_load.run(
            this, [] { return FileViewerContent(); },
            [this](const FileViewerContent &content) {
                m_content = content;
                present(false);
            });
        return;
    }
    const QString path = *m_url;
    // The previous content stays on screen until this one is read.
    m_load.run(
        this, [path] { return FileViewerContent::load(path); },
        [this, fileChanged](const FileViewerContent &content) {
            m_content = content;
            present(fileChanged);
        });
}

void FileViewer::present(bool fileChanged) {
    const bool dark = isDark();
    const QFont mono = FontSettings::currentFont(FontSettings::Role::monospace);
    // Recorded so fontsChanged can later tell whether the preferences differ from what is on
    // screen.
    m_shownMono = mono;
    m_shownMarkdownTheme = MarkdownFontTheme::fromPreferences();
    // The views showing a file are named after it, so a screen reader says which file has the focus.
    const QString shownName = m_url ? QFileInfo(*m_url).fileName() : QString();
    m_markdown->setAccessibleName(shownName);
    m_code->setAccessibleName(shownName);
    using K = FileViewerContent::Kind;
    switch (m_content.kind) {
    case K::empty:
        m_panel->set(QStringLiteral("doc.text"), L("ファイルを選択"),
                     L("左のツリーからファイルを選ぶとここに表示します。"));
        m_stack->setCurrentWidget(m_panel);
        break;
    case K::tooLarge:
        m_panel->set(QStringLiteral("doc.badge.ellipsis"), L("ファイルが大きすぎます"),
                     L("%@ のためプレビューを省略しました。", formattedByteCount(m_content.byteCount)));
        m_stack->setCurrentWidget(m_panel);
        break;
    case K::binary:
        m_panel->set(QStringLiteral("doc.questionmark"), L("バイナリファイル"),
                     L("テキストではないためプレビューできません。"));
        m_stack->setCurrentWidget(m_panel);
        break;
    case K::unreadable:
        m_panel->set(QStringLiteral("exclamationmark.triangle"), L("プレビューできません"),
                     L("ファイルを読み込めませんでした。"));
        m_stack->setCurrentWidget(m_panel);
        break;
    case K::markdown:
        m_markdown->setTheme(m_shownMarkdownTheme);
        m_markdown->setMarkdown(m_content.text);
        m_markdown->document()->setDocumentMargin(16);
        m_stack->setCurrentWidget(m_markdown);
        break;
    case K::code:
        m_code->render(m_content.text, m_content.language, dark, mono);
        m_stack->setCurrentWidget(m_code);
        break;
    case K::image:
        // A picture rewritten in place is read again: the preview follows its file.
        if (fileChanged)
            m_image->reload();
        // reload() has to come before setUrl, because setUrl ignores the path it last loaded;
        // without it a picture rewritten in place would keep its old image.
        m_image->setUrl(m_content.url);
        m_stack->setCurrentWidget(m_image);
        break;
    case K::svg:
        if (fileChanged)
            m_svg->imagePreview()->reload();
        m_svg->display(m_content.text, m_content.url, dark, mono);
        m_stack->setCurrentWidget(m_svg);
        break;
    }
    // Emitted on every present, including re-presents for palette, language or font changes, not
    // only after a load.
    Q_EMIT contentShown();
}

void FileViewer::startMonitoring() {
    // The old monitor is dropped first, so at most one watches at a time, and none remains when
    // there is no file or no watch thread.
    stopMonitoring();
    if (!m_url || !m_watchThread)
        return;
    const QString folder = QFileInfo(*m_url).absolutePath();
    // The folder sees files created, removed and replaced (an editor's atomic save); the file
    // itself sees writes in place (a growing log).
    m_monitor = std::make_unique<DirectoryMonitor>(m_watchThread, QStringList{folder, *m_url}, followDebounce,
                                                   this, [this] {
                                                       ++m_reloadToken;
                                                       load(true);
                                                   });
    // Not following (the watch limit, a vanished folder) only means no live refresh.
    (void)m_monitor->start();
}

void FileViewer::stopMonitoring() {
    m_monitor.reset();
}

void FileViewer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A monitor still present means the hide was spontaneous and nothing was missed. Otherwise
    // watching restarts, and the file is reread with fileChanged so the pictures reread too.
    if (!m_monitor && m_url) {
        startMonitoring();
        // What changed while hidden.
        load(true);
    }
}

void FileViewer::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, such as minimising, and keep watching. Hides
    // made by the application, such as a stack showing another page, stop it.
    if (!event->spontaneous())
        stopMonitoring();
}

void FileViewer::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // A change of appearance re-highlights with the other theme; a language change re-says the panels.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        present(false);
    // Fonts are chosen in the preferences window: coming back here shows the text in them.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && fontsChanged())
        present(false);
}

bool FileViewer::fontsChanged() const {
    return FontSettings::currentFont(FontSettings::Role::monospace) != m_shownMono ||
           MarkdownFontTheme::fromPreferences() != m_shownMarkdownTheme;
}

} // namespace Brindlewick
