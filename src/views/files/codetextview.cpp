#include "views/files/codetextview.h"

#include "base/backgroundtask.h"
#include "views/files/codehighlightservice.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>

#include <utility>

namespace Brindlewick {

CodeTextView::CodeTextView(std::shared_ptr<CodeHighlightService> highlighter, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_highlighter(std::move(highlighter)) {
    setObjectName(QStringLiteral("codeTextView"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CodeTextView::render(const QString &text, const std::optional<QString> &language, bool isDark,
                          const QFont &font) {
    const QString fontKey = font.family() + QLatin1Char(':') + QString::number(font.pointSizeF());
    if (m_lastText == text && m_lastLanguage == language && m_lastIsDark == isDark &&
        m_lastFontKey == fontKey)
        return;
    m_lastText = text;
    m_lastLanguage = language;
    m_lastIsDark = isDark;
    m_lastFontKey = fontKey;
    const quint64 generation = ++m_generation;
    m_hasLanguage = language.has_value();
    QThread *gui = thread();
    std::shared_ptr<CodeHighlightService> highlighter = m_highlighter;
    const QString theme = CodeHighlightService::themeName(isDark);
    // A shared pointer carries the document across: the future's result type must be copyable.
    runInBackground(
        this,
        [highlighter, text, language, theme, font, gui] {
            return std::make_shared<CodeHighlightService::Result>(
                highlighter->highlight(text, language, theme, font, gui));
        },
        [this, generation](const std::shared_ptr<CodeHighlightService::Result> &result) {
            // Only the newest render reaches the view.
            if (generation != m_generation)
                return;
            showDocument(generation, std::move(result->document), result->background, result->foreground);
        });
}

void CodeTextView::showDocument(quint64 generation, std::unique_ptr<QTextDocument> document,
                                const QColor &background, const QColor &foreground) {
    // The first document belongs to the text control, which deletes it on replacement; the ones
    // made here belong to this view.
    QTextDocument *old = this->document();
    const bool ownsOld = old && old->parent() == this;
    document->setParent(this);
    setDocument(document.release());
    if (ownsOld) {
        // Freeing a document of a megabyte's lines takes some tens of milliseconds: let the pool
        // do it. Without a thread it belongs to no event loop, so no event can reach it meanwhile.
        old->setParent(nullptr);
        old->moveToThread(nullptr);
        QThreadPool::globalInstance()->start([old] { delete old; });
    }
    QPalette p = palette();
    // Without colours of a theme the view keeps the system's text colours.
    const QPalette system = QPalette();
    p.setColor(QPalette::Base, background.isValid() ? background : system.color(QPalette::Base));
    p.setColor(QPalette::Text, foreground.isValid() ? foreground : system.color(QPalette::Text));
    setPalette(p);
    m_shownGeneration = generation;
    Q_EMIT shown(generation);
}

} // namespace Brindlewick
