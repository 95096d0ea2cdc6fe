#pragma once

// Turns source text into a laid-out, coloured document for the code view, with KSyntaxHighlighting.
// One highlighter (with its definition repository) behind a lock: highlight() runs on background
// threads, and the highlighter's theme and definition are switched per call. A highlighter that
// cannot be made (no repository, no such definition) leaves the text plain.

#include <QColor>
#include <QFont>
#include <QMutex>
#include <QString>

#include <memory>
#include <optional>

class QTextDocument;
class QThread;

namespace KSyntaxHighlighting {
class Repository;
}

namespace Brindlewick {

class CodeHighlightService final {
public:
    CodeHighlightService();
    ~CodeHighlightService();
    CodeHighlightService(const CodeHighlightService &) = delete;
    CodeHighlightService &operator=(const CodeHighlightService &) = delete;

    // The highlighter's theme for light and dark windows. There is no "Xcode" theme: Atom One
    // Light is the light one, the counterpart of the dark theme.
    static QString themeName(bool isDark);

    struct Result {
        std::unique_ptr<QTextDocument> document; // plain-text layout, living on the requested thread
        QColor background;                       // invalid: the system's text background
        QColor foreground;                       // invalid: the system's text colour
    };
    // Builds the document for `text`; highlighted when `language` (a FileClassifier language name) has
    // a definition, plain otherwise. The document is handed to `deliverTo`. Any thread.
    Result highlight(const QString &text, const std::optional<QString> &language, const QString &theme,
                     const QFont &font, QThread *deliverTo);

private:
    QMutex m_lock;
    std::unique_ptr<KSyntaxHighlighting::Repository> m_repository; // guarded by m_lock
    bool m_triedInit = false;                                      // guarded by m_lock
};

} // namespace Brindlewick
