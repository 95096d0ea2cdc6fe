#include "views/common/plaintexteditor.h"

#include "base/localization.h"

#include <QAccessible>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

namespace Brindlewick {

PlainTextEditor::PlainTextEditor(const char *axLabelKey, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_axLabelKey(axLabelKey)
    , m_font(font()) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(false);
    setUndoRedoEnabled(true);
    setTextInteractionFlags(Qt::TextEditorInteraction);
    document()->setDocumentMargin(6);
    setAccessibleName(L(m_axLabelKey.constData()));
    m_lastFontKey = fontKey(m_font);
    // contentsChanged also fires for layout and format changes; only a different text is an edit.
    connect(document(), &QTextDocument::contentsChanged, this, &PlainTextEditor::documentChanged);
}

void PlainTextEditor::keyPressEvent(QKeyEvent *event) {
    // Tab is typed into the text; Ctrl+Tab and Ctrl+Shift+Tab move the focus on, as in other desktop
    // text views, so the editor never traps the keyboard.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QString PlainTextEditor::fontKey(const QFont &font) {
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : double(font.pixelSize());
    QString number = QString::number(size, 'g', 15);
    if (!number.contains(QLatin1Char('.')) && !number.contains(QLatin1Char('e')))
        number += QStringLiteral(".0");
    return font.family() + QLatin1Char(':') + number;
}

bool PlainTextEditor::isComposing() const {
    const QTextLayout *layout = textCursor().block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
}

void PlainTextEditor::setText(const QString &text) {
    if (m_isSendingToBinding || isComposing() || text == toPlainText())
        return;
    const QTextCursor old = textCursor();
    const int oldStart = old.selectionStart();
    const int oldLength = old.selectionEnd() - old.selectionStart();
    m_replacing = true;
    setPlainText(text);
    m_lastText = text;
    m_replacing = false;
    const int length = int(text.size());
    const int start = std::clamp(oldStart, 0, length);
    const int selected = std::clamp(oldLength, 0, length - start);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(start + selected, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void PlainTextEditor::setEditorFont(const QFont &font) {
    m_font = font;
    applyFont();
}

void PlainTextEditor::applyFont() {
    // A font change relayouts the text; during a composition that would disturb the pre-edit.
    if (isComposing())
        return;
    const QString key = fontKey(m_font);
    if (key == m_lastFontKey)
        return;
    m_lastFontKey = key;
    // A plain-text document has one font: the widget's, which is also what new text is typed in.
    setFont(m_font);
}

void PlainTextEditor::setEditable(bool editable) {
    setReadOnly(!editable);
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                     : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void PlainTextEditor::setAccessibilityLabelKey(const char *key) {
    m_axLabelKey = key;
    setAccessibleName(L(m_axLabelKey.constData()));
}

void PlainTextEditor::documentChanged() {
    if (m_replacing)
        return;
    QString current = toPlainText();
    if (current == m_lastText)
        return;
    m_lastText = current;
    m_isSendingToBinding = true;
    Q_EMIT textEdited(current);
    m_isSendingToBinding = false;
}

void PlainTextEditor::inputMethodEvent(QInputMethodEvent *event) {
    QPlainTextEdit::inputMethodEvent(event);
    // A font change that arrived while composing is applied once the composition has ended.
    if (!isComposing())
        applyFont();
}

void PlainTextEditor::showEvent(QShowEvent *event) {
    QPlainTextEdit::showEvent(event);
    if (m_focusOnAppear && !m_shownOnce) {
        QTimer::singleShot(0, this, [self = QPointer<PlainTextEditor>(this)] {
            if (self && self->window() && self->isVisible())
                self->setFocus(Qt::OtherFocusReason);
        });
    }
    m_shownOnce = true;
}

void PlainTextEditor::changeEvent(QEvent *event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(L(m_axLabelKey.constData()));
}

} // namespace Brindlewick
