#pragma once

// Read-only, selectable source text with syntax colours: long lines scroll sideways. The
// coloured document is built off the GUI thread; a newer render (another file, the other
// appearance, another font) makes an older result irrelevant, so a late result never replaces a
// newer text. Unchanged renders are skipped. GUI thread.

#include <QFont>
#include <QPlainTextEdit>
#include <QString>

#include <memory>
#include <optional>

namespace Brindlewick {

class CodeHighlightService;

class CodeTextView final : public QPlainTextEdit {
    Q_OBJECT
public:
    CodeTextView(std::shared_ptr<CodeHighlightService> highlighter, QWidget *parent = nullptr);

    void render(const QString &text, const std::optional<QString> &language, bool isDark, const QFont &font);
    quint64 generation() const { return m_generation; }
    // The generation whose document is shown.
    quint64 shownGeneration() const { return m_shownGeneration; }

Q_SIGNALS:
    void shown(quint64 generation);

private:
    void showDocument(quint64 generation, std::unique_ptr<QTextDocument> document, const QColor &background,
                      const QColor &foreground);

    std::shared_ptr<CodeHighlightService> m_highlighter;
    std::optional<QString> m_lastText;
    std::optional<QString> m_lastLanguage;
    std::optional<bool> m_lastIsDark;
    std::optional<QString> m_lastFontKey;
    bool m_hasLanguage = false;
    quint64 m_generation = 0;
    quint64 m_shownGeneration = 0;
};

} // namespace Brindlewick
