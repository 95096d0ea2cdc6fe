#pragma once

#include "views/common/markdownfonttheme.h"

#include <QTextBrowser>

namespace Brindlewick {

// Read-only Markdown: cmark-gfm's HTML shown in a text browser, with what the browser lacks made up
// for (struck-through text, task-list check marks, a background behind code blocks, table rules).
// Raw HTML in the text is not rendered, nothing is loaded (no base location for links or images),
// and a clicked web or mail link opens in the desktop's default handler. GUI thread.
class MarkdownView final : public QTextBrowser {
    Q_OBJECT
public:
    explicit MarkdownView(QWidget *parent = nullptr);

    // Shows `markdown`; renders synchronously (a 100 KB text takes a few tens of milliseconds).
    void setMarkdown(const QString &markdown);
    const QString &markdown() const { return m_markdown; }
    void setTheme(const MarkdownFontTheme &theme);
    const MarkdownFontTheme &theme() const { return m_theme; }

    // The HTML the view lays out for `markdown`: cmark-gfm's fragment rewritten for QTextDocument.
    // Pure; any thread.
    static QString documentHTML(const QString &markdown);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();
    static void applyTaskMarkers(QTextDocument *doc);
    QString styleSheet() const;

    QString m_markdown;
    MarkdownFontTheme m_theme;
};

} // namespace Brindlewick
