#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

namespace Brindlewick {

// A plain-text editor bound to a text value that lives elsewhere (a memo's body, a request). What
// the user types goes out through `textEdited`; a new value from outside comes in through
// `setText`, which never replaces or restyles the text while an input method is composing, nor
// echoes the user's own edit back. The font is applied again only when its family or size
// changes. GUI thread.
class PlainTextEditor final : public QPlainTextEdit {
    Q_OBJECT
public:
    // `axLabelKey` is a key of the text lookup; the accessible name is its text in the interface
    // language.
    explicit PlainTextEditor(const char *axLabelKey, QWidget *parent = nullptr);

    // The bound value changed outside the editor. Ignored while composing, while the editor is
    // sending its own change, and when the text is already the same; otherwise the text is
    // replaced and the selection is kept, clamped to the new length.
    void setText(const QString &text);
    QString text() const { return toPlainText(); }
    void setEditorFont(const QFont &font);
    void setEditable(bool editable);
    void setAccessibilityLabelKey(const char *key);
    // Takes the keyboard focus one event-loop turn after it is first shown.
    void setFocusOnAppear(bool focus) { m_focusOnAppear = focus; }
    // Whether an input method holds uncommitted (pre-edit) text in the editor.
    bool isComposing() const;

    // "<family>:<size>" with at least one decimal of the point size ("Noto Sans:13.0"), which
    // tells whether a font differs from the one applied last.
    static QString fontKey(const QFont &font);

Q_SIGNALS:
    // The user changed the text (typing, pasting, undo, a committed composition).
    void textEdited(const QString &text);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void documentChanged();
    void applyFont();

    QByteArray m_axLabelKey;
    QFont m_font;
    QString m_lastFontKey;
    QString m_lastText;
    bool m_isSendingToBinding = false;
    bool m_replacing = false;
    bool m_focusOnAppear = false;
    bool m_shownOnce = false;
};

} // namespace Brindlewick
