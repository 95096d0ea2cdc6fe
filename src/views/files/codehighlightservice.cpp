/*
 * Builds the document that the code view shows. The text goes into a fresh plain-text document
 * with no wrapping and no undo. When a language is given, a RangeHighlighter walks the lines in
 * order and stores each line's colours as layout formats. The repository is created once, on the
 * first call that has a language, and is shared by all threads under the lock. An unknown
 * definition or theme leaves the document plain, with invalid colours. The finished document is
 * moved to the caller's thread so it can be parented and shown there.
 */
#include "views/files/codehighlightservice.h"

#include "services/files/fileclassifier.h"

#include <KSyntaxHighlighting/AbstractHighlighter>
#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Format>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/State>
#include <KSyntaxHighlighting/Theme>

#include <QMutexLocker>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>

namespace Brindlewick {

namespace {

// Collects the formats of one line as layout ranges.
class RangeHighlighter final : public KSyntaxHighlighting::AbstractHighlighter {
public:
    // Highlights one line, passing the state from the previous line in and out through `state`, so
    // lines must be fed in document order: a comment opened on one line colours the lines after
    // it. The ranges are rebuilt from empty on each call.
    QVector<QTextLayout::FormatRange> line(const QString &text, KSyntaxHighlighting::State *state) {
        m_ranges.clear();
        *state = highlightLine(QStringView(text), *state);
        return m_ranges;
    }

protected:
    // Called by highlightLine for each run of one format. Runs in the theme's default style add no
    // range, so plain text keeps the document's own format and fewer ranges are laid out. Only the
    // properties the theme sets for this format go into the char format.
    void applyFormat(int offset, int length, const KSyntaxHighlighting::Format &format) override {
        if (length <= 0 || format.isDefaultTextStyle(theme()))
            return;
        QTextCharFormat f;
        if (format.hasTextColor(theme()))
            f.setForeground(format.textColor(theme()));
        if (format.hasBackgroundColor(theme()))
            f.setBackground(format.backgroundColor(theme()));
        if (format.isBold(theme()))
            f.setFontWeight(QFont::Bold);
        if (format.isItalic(theme()))
            f.setFontItalic(true);
        if (format.isUnderline(theme()))
            f.setFontUnderline(true);
        if (format.isStrikeThrough(theme()))
            f.setFontStrikeOut(true);
        m_ranges.append({offset, length, f});
    }

private:
    QVector<QTextLayout::FormatRange> m_ranges;
};

} // namespace

CodeHighlightService::CodeHighlightService() = default;
CodeHighlightService::~CodeHighlightService() = default;

QString CodeHighlightService::themeName(bool isDark) {
    return isDark ? QStringLiteral("Atom One Dark") : QStringLiteral("Atom One Light");
}

CodeHighlightService::Result CodeHighlightService::highlight(const QString &text,
                                                             const std::optional<QString> &language,
                                                             const QString &theme, const QFont &font,
                                                             QThread *deliverTo) {
    Result result;
    auto document = std::make_unique<QTextDocument>();
    // QPlainTextEdit only takes a document with this layout; the layout is parented to the
    // document.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setDefaultFont(font);
    document->setDocumentMargin(8);
    document->setUndoRedoEnabled(false);
    // As the code view sets it: a document that already has it is not laid out once more there.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document->setDefaultTextOption(option);
    document->setPlainText(text);

    // Without a language the document stays plain and both colours stay invalid, which the view
    // reads as the system's colours.
    if (language) {
        // The lock is held for the whole highlight pass, so concurrent calls that have a language
        // run one after another.
        QMutexLocker locker(&m_lock);
        // m_triedInit keeps the repository from being created a second time.
        if (!m_repository && !m_triedInit) {
            m_triedInit = true;
            m_repository = std::make_unique<KSyntaxHighlighting::Repository>();
        }
        const KSyntaxHighlighting::Definition definition =
            m_repository ? m_repository->definitionForName(FileClassifier::definitionName(*language))
                         : KSyntaxHighlighting::Definition();
        const KSyntaxHighlighting::Theme chosen =
            m_repository ? m_repository->theme(theme) : KSyntaxHighlighting::Theme();
        // Both must be valid: an unknown language or theme name leaves the text plain rather than
        // half styled.
        if (definition.isValid() && chosen.isValid()) {
            RangeHighlighter highlighter;
            highlighter.setDefinition(definition);
            highlighter.setTheme(chosen);
            // One state for the whole document, so each line continues from the one before it.
            KSyntaxHighlighting::State state;
            // Layout formats, as Qt's own syntax highlighter sets them: the text stays plain and the
            // colours cost nothing to lay out until a line is shown.
            for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
                block.layout()->setFormats(highlighter.line(block.text(), &state));
            // The theme gives ARGB values; fromRgba keeps their alpha.
            result.background =
                QColor::fromRgba(chosen.editorColor(KSyntaxHighlighting::Theme::BackgroundColor));
            result.foreground = QColor::fromRgba(chosen.textColor(KSyntaxHighlighting::Theme::Normal));
        }
    }
    // The document was made on this worker thread. Moving it lets the receiving thread parent it
    // to a widget, because a QObject can only take a parent that lives in its own thread.
    document->moveToThread(deliverTo);
    result.document = std::move(document);
    return result;
}

} // namespace Brindlewick
