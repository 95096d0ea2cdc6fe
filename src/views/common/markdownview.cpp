#include "views/common/markdownview.h"

#include "services/text/markdownrendering.h"

#include <QDesktopServices>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Brindlewick {

namespace {

// Private-use characters that stand for a task list item's check box until the document is laid
// out; QTextDocument drops <input> elements, so the box becomes the list item's marker instead.
constexpr QChar uncheckedSentinel(0xE000);
constexpr QChar checkedSentinel(0xE001);

QString blend(const QColor &base, const QColor &over, double amount) {
    const QColor c = QColor::fromRgbF(base.redF() * (1 - amount) + over.redF() * amount,
                                      base.greenF() * (1 - amount) + over.greenF() * amount,
                                      base.blueF() * (1 - amount) + over.blueF() * amount);
    return c.name();
}

QString cssFamily(const QString &family) {
    QString quoted = family;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

MarkdownView::MarkdownView(QWidget *parent)
    : QTextBrowser(parent)
    , m_theme(MarkdownFontTheme::fromPreferences()) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        // Only places outside the application; a relative link has no base to resolve against.
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto"))
            QDesktopServices::openUrl(url);
    });
    render();
}

QString MarkdownView::documentHTML(const QString &markdown) {
    QString html = markdownToHTML(markdown, RawHTML::omit);
    html.replace(QStringLiteral("<del>"), QStringLiteral("<s>"))
        .replace(QStringLiteral("</del>"), QStringLiteral("</s>"));
    // The check box moves into the item's first paragraph, so that its marker and text share a block.
    static const QRegularExpression checkbox(
        QStringLiteral("<input type=\"checkbox\"( checked=\"\")? disabled=\"\" />\\s*(<p>)?"));
    QString out;
    out.reserve(html.size());
    qsizetype last = 0;
    for (auto it = checkbox.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(last, m.capturedStart() - last);
        out += m.captured(2);
        out += m.captured(1).isEmpty() ? uncheckedSentinel : checkedSentinel;
        last = m.capturedEnd();
    }
    out += QStringView(html).mid(last);
    out.replace(QStringLiteral("<table>"),
                QStringLiteral("<table class=\"grid\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"));
    // A one-cell table gives a code block the background that <pre> alone does not get.
    static const QRegularExpression preOpen(
        QStringLiteral("<pre( lang=\"[^\"]*\")?><code( class=\"[^\"]*\")?>"));
    out.replace(preOpen,
                QStringLiteral("<table class=\"code\" width=\"100%\" cellspacing=\"0\" cellpadding=\"8\">"
                               "<tr><td class=\"code\"><pre>"));
    out.replace(QStringLiteral("</code></pre>"), QStringLiteral("</pre></td></tr></table>"));
    return out;
}

void MarkdownView::setMarkdown(const QString &markdown) {
    if (markdown == m_markdown && !document()->isEmpty())
        return;
    m_markdown = markdown;
    render();
}

void MarkdownView::setTheme(const MarkdownFontTheme &theme) {
    if (theme == m_theme)
        return;
    m_theme = theme;
    render();
}

QVariant MarkdownView::loadResource(int, const QUrl &) {
    // Nothing is fetched: no base location, no local files read by a memo's image reference.
    return {};
}

void MarkdownView::changeEvent(QEvent *event) {
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        render();
}

QString MarkdownView::styleSheet() const {
    const QPalette p = palette();
    const QColor text = p.color(QPalette::Text);
    const QColor base = p.color(QPalette::Base);
    const QString codeBackground = blend(base, text, 0.07);
    const QString rule = blend(base, text, 0.25);
    const QString mono = cssFamily(m_theme.monospace.family());
    const QString monoSize = QString::number(m_theme.monospace.pointSizeF()) + QStringLiteral("pt");
    return QStringLiteral("code, pre, tt { font-family: %1; font-size: %2; }"
                          "code { background-color: %3; }"
                          "td.code { background-color: %3; }"
                          "table.code { border-style: none; margin-top: 4px; margin-bottom: 8px; }"
                          "table.grid { border-color: %4; border-style: solid; margin-bottom: 8px; }"
                          "th { font-weight: 600; }"
                          "a { color: %5; }"
                          "blockquote { color: %6; }")
        .arg(mono, monoSize, codeBackground, rule, p.color(QPalette::Link).name(), blend(base, text, 0.65));
}

void MarkdownView::render() {
    // A fresh document, filled before the view sees it: edits to a document on show would lay it
    // out again after each one.
    auto *doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(m_theme.body);
    doc->setDefaultStyleSheet(styleSheet());
    doc->setDocumentMargin(8);
    doc->setHtml(documentHTML(m_markdown));
    applyTaskMarkers(doc);
    doc->setModified(false);
    // The browser deletes a document it made itself; one of ours is deleted here.
    const QPointer<QTextDocument> old = document();
    setDocument(doc);
    if (old && old->parent() == this)
        delete old;
}

void MarkdownView::applyTaskMarkers(QTextDocument *doc) {
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty() || (text.front() != uncheckedSentinel && text.front() != checkedSentinel))
            continue;
        cursor.setPosition(block.position());
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QTextBlockFormat format = block.blockFormat();
        format.setMarker(text.front() == checkedSentinel ? QTextBlockFormat::MarkerType::Checked
                                                         : QTextBlockFormat::MarkerType::Unchecked);
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace Brindlewick
