/*
 * Builds the memo panel's widgets and keeps them in step with values pushed in through setMemo,
 * while the user's edits leave through signals. The body is cached in m_bodyText with
 * m_previewStale, so the Markdown preview is rebuilt only while the stack shows it and only after
 * the text changed. setMemo, setPreview and retranslate each end in refreshPreview. Stack page 0
 * is the editor frame and page 1 the preview, matching the button group ids 0 and 1. The
 * constructor ends in retranslate, which sets every visible and accessible string.
 */
#include "views/dashboard/memoeditor.h"

#include "base/localization.h"
#include "models/uuidtext.h"
#include "views/board/relativeactivitybadge.h"
#include "views/common/copycontrols.h"
#include "views/common/markdownview.h"
#include "views/common/plaintexteditor.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// The stack stays between these pixel heights, so a long body scrolls instead of growing the
// panel.
constexpr int minimumBodyHeight = 120;
constexpr int maximumBodyHeight = 280;

// The body editor's surroundings: the text background in a rounded rectangle edged by a thin line.
class EditorFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The rectangle is inset by half a pixel so the one-pixel antialiased edge covers whole pixels
    // rather than smearing over two. The edge is the text colour at 25% alpha.
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.fillPath(path, palette().color(QPalette::Base));
        QColor edge = palette().color(QPalette::WindowText);
        edge.setAlphaF(0.25);
        painter.setPen(QPen(edge, 1));
        painter.drawPath(path);
    }
};

// Checkable text-only buttons; the QButtonGroup they join makes them exclusive.
QToolButton *segment(QWidget *parent, const QString &name) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

MemoEditor::MemoEditor(const QUuid &noteID, CopyConfirmation &copied, QWidget *parent)
    : RoundedPanel(0.08, 8, parent)
    , m_noteID(noteID) {
    setObjectName(QStringLiteral("memoEditor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("memoTitleField"));
    m_picker = new QWidget(this);
    m_picker->setObjectName(QStringLiteral("memoDisplayMode"));
    auto *pickerLayout = new QHBoxLayout(m_picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(0);
    m_editMode = segment(m_picker, QStringLiteral("memoEditMode"));
    m_previewMode = segment(m_picker, QStringLiteral("memoPreviewMode"));
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    m_modes->addButton(m_editMode, 0);
    m_modes->addButton(m_previewMode, 1);
    // Edit mode checked at start matches the stack's first page, the editor frame.
    m_editMode->setChecked(true);
    pickerLayout->addWidget(m_editMode);
    pickerLayout->addWidget(m_previewMode);
    top->addWidget(m_title, 1);
    top->addWidget(m_picker);
    column->addLayout(top);

    m_stack = new QStackedWidget(this);
    m_editorFrame = new EditorFrame(m_stack);
    auto *frameLayout = new QVBoxLayout(m_editorFrame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    m_body = new PlainTextEditor(BW_KEY("メモ本文"), m_editorFrame);
    m_body->setObjectName(QStringLiteral("memoBody"));
    // Neither the editor nor its viewport fills its own background, so the EditorFrame's rounded
    // Base fill shows through. The one-pixel layout margins keep the editor inside the frame's
    // edge line.
    m_body->viewport()->setAutoFillBackground(false);
    m_body->setAutoFillBackground(false);
    frameLayout->addWidget(m_body);
    m_preview = new MarkdownView(m_stack);
    m_preview->setObjectName(QStringLiteral("memoPreview"));
    m_preview->setFrameShape(QFrame::NoFrame);
    m_stack->addWidget(m_editorFrame);
    m_stack->addWidget(m_preview);
    m_stack->setMinimumHeight(minimumBodyHeight);
    m_stack->setMaximumHeight(maximumBodyHeight);
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(m_stack);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(8);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("memoClose"));
    m_close->setFlat(true);
    // The first argument joins a fixed prefix with the note's id, so it differs for each memo.
    m_copy = new CopyIconButton(QStringLiteral("memo-editor:") + uuidText(noteID), std::nullopt, std::nullopt,
                                QString(), copied, this);
    m_copy->setObjectName(QStringLiteral("memoEditorCopy"));
    m_updated = new QLabel(this);
    m_updated->setObjectName(QStringLiteral("memoLastUpdated"));
    QFont caption = m_updated->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_updated->setFont(caption);
    makeSecondary(m_updated);
    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("memoDelete"));
    m_delete->setFlat(true);
    // The icon is drawn in the given colour at the current pixel ratio. makeAccented adjusts only
    // the button text, keeping it readable on the parent's palette.
    m_delete->setIcon(
        QIcon(symbolPixmap(QStringLiteral("trash"), 16, QColor(0xE5, 0x48, 0x4D), devicePixelRatioF())));
    makeAccented(m_delete, QColor(0xE5, 0x48, 0x4D), QPalette::ButtonText);
    footer->addWidget(m_close);
    footer->addWidget(m_copy);
    footer->addStretch(1);
    footer->addWidget(m_updated);
    footer->addWidget(m_delete);
    column->addLayout(footer);

    // QLineEdit sends textEdited only for the user's edits, not for setText, so setMemo does not
    // echo back as titleEdited.
    connect(m_title, &QLineEdit::textEdited, this, &MemoEditor::titleEdited);
    // An edit only updates the cache and marks the preview stale; rendering waits until the
    // preview is shown.
    connect(m_body, &PlainTextEditor::textEdited, this, [this](const QString &body) {
        m_bodyText = body;
        m_previewStale = true;
        Q_EMIT bodyEdited(body);
    });
    // A click only reports the choice. The stack changes page when the owner calls setPreview.
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT previewToggled(id == 1); });
    connect(m_close, &QPushButton::clicked, this, &MemoEditor::closeRequested);
    connect(m_delete, &QPushButton::clicked, this, &MemoEditor::deleteRequested);
    retranslate();
}

void MemoEditor::setMemo(const QString &title, const QString &displayTitle, const QString &body,
                         const QDateTime &updatedAt) {
    // A field that already shows the value is left alone (its cursor and any composition stay).
    if (m_title->text() != title && !m_title->hasFocus())
        m_title->setText(title);
    m_body->setText(body);
    // The stale flag rises only on a real change, so repeating setMemo with the same body does not
    // render again.
    if (body != m_bodyText) {
        m_bodyText = body;
        m_previewStale = true;
    }
    m_copy->setValue(body.isEmpty() ? std::nullopt : std::optional<QString>(body));
    m_updatedAt = updatedAt;
    // retranslate runs only when the display title changes, since it appears in the copy and
    // delete accessible names.
    if (displayTitle != m_displayTitle) {
        m_displayTitle = displayTitle;
        retranslate();
    }
    refreshTime();
    refreshPreview();
}

void MemoEditor::setPreview(bool preview) {
    (preview ? m_previewMode : m_editMode)->setChecked(true);
    m_stack->setCurrentIndex(preview ? 1 : 0);
    refreshPreview();
}

bool MemoEditor::isPreview() const {
    return m_stack->currentIndex() == 1;
}

void MemoEditor::setFonts(const QFont &bodyFont, const MarkdownFontTheme &theme) {
    m_body->setEditorFont(bodyFont);
    m_preview->setTheme(theme);
}

void MemoEditor::refreshPreview() {
    // Rendered only while shown: typing in the editor does not pay for a preview nobody sees.
    if (!isPreview() || !m_previewStale)
        return;
    m_previewStale = false;
    // An empty body shows a localized line in italics (the underscores are Markdown emphasis).
    m_preview->setMarkdown(m_bodyText.isEmpty() ? L("_（本文なし）_") : m_bodyText);
}

void MemoEditor::refreshTime() {
    const QString relative = RelativeActivityBadge(m_updatedAt).text();
    m_updated->setText(L("最終更新") + QLatin1Char(' ') + relative);
    // The accessible name mirrors the text so a screen reader announces the same.
    m_updated->setAccessibleName(m_updated->text());
}

void MemoEditor::retranslate() {
    m_title->setPlaceholderText(L("タイトル"));
    m_title->setAccessibleName(L("メモのタイトル"));
    m_editMode->setText(L("編集"));
    m_previewMode->setText(L("プレビュー"));
    // The same tooltip on the picker and both segments, so hovering anywhere on it shows the hint.
    for (QWidget *w : {static_cast<QWidget *>(m_picker), static_cast<QWidget *>(m_editMode),
                       static_cast<QWidget *>(m_previewMode)})
        w->setToolTip(L("編集とプレビューを切り替える"));
    m_picker->setAccessibleName(L("メモの表示モード"));
    m_editorFrame->setAccessibleName(L("メモ本文"));
    m_preview->setAccessibleName(L("メモ本文プレビュー"));
    m_close->setText(L("閉じる"));
    m_close->setToolTip(L("編集を閉じて一覧に戻る"));
    m_copy->setHelp(L("本文をコピー"));
    m_copy->setAccessibleName(L("メモ「%@」の本文をコピー", m_displayTitle));
    m_delete->setText(L("削除"));
    m_delete->setToolTip(L("このメモを削除"));
    m_delete->setAccessibleName(L("メモ「%@」を削除", m_displayTitle));
    if (m_bodyText.isEmpty())
        m_previewStale = true; // the stand-in text is in the interface language
    refreshPreview();
    // Before setMemo supplies a valid time, the label stays empty.
    if (m_updatedAt.isValid())
        refreshTime();
}

} // namespace Brindlewick
