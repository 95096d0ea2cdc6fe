#pragma once

#include "views/common/markdownfonttheme.h"
#include "views/common/roundedpanel.h"

#include <QDateTime>
#include <QUuid>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Brindlewick {

class CopyConfirmation;
class CopyIconButton;
class MarkdownView;
class PlainTextEditor;

// The open memo: its title field, the body as plain text or as a Markdown preview, and a footer
// with close, copy, the time of the last change and delete. It shows what it is given and reports
// what the user changes; the memo section writes it to the store.
class MemoEditor final : public RoundedPanel {
    Q_OBJECT
public:
    MemoEditor(const QUuid &noteID, CopyConfirmation &copied, QWidget *parent = nullptr);

    const QUuid &noteID() const { return m_noteID; }
    // The memo's stored values; the field and the editor keep what the user is typing.
    void setMemo(const QString &title, const QString &displayTitle, const QString &body,
                 const QDateTime &updatedAt);
    void setPreview(bool preview);
    bool isPreview() const;
    void setFonts(const QFont &bodyFont, const MarkdownFontTheme &theme);
    void refreshTime();
    void retranslate();

    QLineEdit *titleField() const { return m_title; }
    PlainTextEditor *bodyEditor() const { return m_body; }
    MarkdownView *preview() const { return m_preview; }
    QToolButton *editModeButton() const { return m_editMode; }
    QToolButton *previewModeButton() const { return m_previewMode; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *deleteButton() const { return m_delete; }
    CopyIconButton *copyButton() const { return m_copy; }
    QLabel *updatedLabel() const { return m_updated; }

Q_SIGNALS:
    void titleEdited(const QString &title);
    void bodyEdited(const QString &body);
    void previewToggled(bool preview);
    void closeRequested();
    void deleteRequested();

private:
    void refreshPreview();

    QUuid m_noteID;
    QString m_displayTitle;
    QString m_bodyText;
    QDateTime m_updatedAt;
    QLineEdit *m_title = nullptr;
    QWidget *m_picker = nullptr;
    QToolButton *m_editMode = nullptr;
    QToolButton *m_previewMode = nullptr;
    QButtonGroup *m_modes = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_editorFrame = nullptr;
    PlainTextEditor *m_body = nullptr;
    MarkdownView *m_preview = nullptr;
    QPushButton *m_close = nullptr;
    CopyIconButton *m_copy = nullptr;
    QLabel *m_updated = nullptr;
    QPushButton *m_delete = nullptr;
    bool m_previewStale = true;
};

} // namespace Brindlewick
