/*
 * Builds a window for turning a typed request into a prompt through PromptGeneratorModel, which
 * wraps the backend and owns the input, result, phase and error. Edits in either editor go into
 * the model; the model's resultTextChanged and phaseChanged signals come back as the result
 * editor's text and a refresh(). refresh() sets every control's visibility and state from the
 * model's phase and result. Starting a run stores the chosen model and format on a one-thread
 * pool. The picker row changes direction on resize and retranslation, whenever the pickers and
 * button no longer fit the width.
 */
#include "views/prompts/promptgeneratorwindow.h"

#include "base/localization.h"
#include "services/prompts/promptgeneratorsettings.h"
#include "views/common/closeshortcut.h"
#include "views/common/copycontrols.h"
#include "views/common/plaintexteditor.h"
#include "views/common/questionbox.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/settings/fontsettings.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QtConcurrent>

namespace Brindlewick {

namespace {

// Margin on every side of the content; updatePickerLayout counts it twice, once for the left
// margin and once for the right.
constexpr int padding = 16;

// Bold and 8% larger than the base font; for example, a 10 pt base gives 10.8 pt.
QFont headlineFont(const QFont &base) {
    QFont f = base;
    f.setBold(true);
    f.setPointSizeF(base.pointSizeF() * 1.08);
    return f;
}

// 85% of the base size; for example, a 10 pt base gives 8.5 pt.
QFont captionFont(const QFont &base) {
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * 0.85);
    return f;
}

// A panel drawn over the result area, opaque enough to read on any text below it.
QFrame *overlayPanel(const QString &name, int radius, QWidget *parent) {
    // The style sheet's selector matches only this object's name, so the background and border are
    // not passed on to the labels and progress bar inside it.
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: palette(window); border: 1px solid palette(mid);"
                       " border-radius: %2px; }")
            .arg(name)
            .arg(radius));
    return panel;
}

} // namespace

// Pickers are filled and their indices set before their currentIndexChanged handlers are
// connected, so the initial selection does not go back into the model. With WA_DeleteOnClose,
// closing the window also destroys it.
PromptGeneratorWindow::PromptGeneratorWindow(PromptGenerationBackend &backend, QWidget *parent)
    : QMainWindow(parent)
    , m_model(backend) {
    setObjectName(QStringLiteral("prompt-generator"));
    setAttribute(Qt::WA_DeleteOnClose);
    // One thread makes stored selections run one after another, so an earlier write cannot land
    // after a later one.
    m_preferenceWriter.setMaxThreadCount(1);
    // The model takes the stored choices first, because the pickers below select the model's
    // values.
    m_model.setTargetModel(PromptGeneratorSettings::initialTargetModel());
    m_model.setFormat(PromptGeneratorSettings::initialFormat());
    m_copied = new CopyConfirmation(this);

    auto *content = new QWidget(this);
    content->setMinimumSize(480, 520);
    setCentralWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(8);

    m_requestTitle = new QLabel(content);
    m_requestTitle->setFont(headlineFont(font()));
    column->addWidget(m_requestTitle);
    m_request = new PlainTextEditor(BW_KEY("依頼内容"), content);
    m_request->setObjectName(QStringLiteral("promptRequest"));
    m_request->setFocusOnAppear(true);
    m_request->setMinimumHeight(120);
    // The editor goes inside a frame; the request gets stretch 1 against the result area's 2.
    column->addWidget(editorFrame(m_request), 1);

    // The pickers side by side while they fit beside the button, else one above the other.
    auto *choiceRow = new QHBoxLayout;
    choiceRow->setSpacing(16);
    // A plain QBoxLayout, so updatePickerLayout can switch its direction between a row and a
    // column.
    m_pickers = new QBoxLayout(QBoxLayout::LeftToRight);
    m_pickers->setSpacing(16);
    // The label and box are taken as references to pointers, so the lambda fills the member
    // pointers it is given.
    auto picker = [content, this](QLabel *&label, QComboBox *&box, const QString &name) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        label = new QLabel(content);
        box = new QComboBox(content);
        box->setObjectName(name);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        m_pickers->addLayout(row);
    };
    picker(m_modelLabel, m_modelPicker, QStringLiteral("promptTargetModel"));
    picker(m_formatLabel, m_formatPicker, QStringLiteral("promptFormat"));
    // Each item carries its raw value as data. Format items start without text, because
    // retranslate names them by position, so allPromptFormats must be ordered as auto, Markdown,
    // XML.
    for (TargetModel model : allTargetModels)
        m_modelPicker->addItem(pickerLabel(model), rawValue(model));
    for (PromptFormat format : allPromptFormats)
        m_formatPicker->addItem(QString(), rawValue(format));
    // If the value is not among the items, findData gives -1 and the box shows no selection.
    m_modelPicker->setCurrentIndex(m_modelPicker->findData(rawValue(m_model.targetModel())));
    m_formatPicker->setCurrentIndex(m_formatPicker->findData(rawValue(m_model.format())));
    choiceRow->addLayout(m_pickers);
    choiceRow->addStretch(1);
    m_cancel = new QPushButton(content);
    m_cancel->setObjectName(QStringLiteral("promptCancel"));
    m_generate = new QPushButton(content);
    m_generate->setObjectName(QStringLiteral("promptGenerate"));
    m_generate->setDefault(true); // the prominent style
    choiceRow->addWidget(m_cancel, 0, Qt::AlignBottom);
    choiceRow->addWidget(m_generate, 0, Qt::AlignBottom);
    column->addLayout(choiceRow);

    auto *resultHeader = new QHBoxLayout;
    resultHeader->setSpacing(6);
    m_resultTitle = new QLabel(content);
    m_resultTitle->setFont(headlineFont(font()));
    resultHeader->addWidget(m_resultTitle);
    // Starts with no value; refresh() gives it the result once there is one.
    m_copy = new CopyIconButton(QStringLiteral("promptgen:result"), std::nullopt, L("生成結果をコピー"),
                                L("生成結果をコピー"), *m_copied, content);
    m_copy->setObjectName(QStringLiteral("promptCopyResult"));
    resultHeader->addWidget(m_copy);
    resultHeader->addStretch(1);
    column->addLayout(resultHeader);

    // The result editor with its placeholder, progress and error drawn over it.
    auto *resultArea = new QGridLayout;
    m_result = new PlainTextEditor(BW_KEY("生成結果"), content);
    m_result->setObjectName(QStringLiteral("promptResult"));
    resultArea->addWidget(editorFrame(m_result), 0, 0);
    m_placeholder = new QLabel(content);
    m_placeholder->setObjectName(QStringLiteral("promptResultPlaceholder"));
    // Clicks pass through the placeholder to the editor below.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    makeSecondary(m_placeholder);
    resultArea->addWidget(m_placeholder, 0, 0, Qt::AlignCenter);

    m_progress = overlayPanel(QStringLiteral("promptProgress"), 8, content);
    auto *progressColumn = new QVBoxLayout(m_progress);
    progressColumn->setContentsMargins(20, 20, 20, 20);
    auto *bar = new QProgressBar(m_progress);
    // A range of 0 to 0 makes Qt draw a busy indicator with no progress value.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedWidth(140);
    progressColumn->addWidget(bar, 0, Qt::AlignHCenter);
    m_progressLabel = new QLabel(m_progress);
    progressColumn->addWidget(m_progressLabel, 0, Qt::AlignHCenter);
    resultArea->addWidget(m_progress, 0, 0, Qt::AlignCenter);

    m_errorPanel = overlayPanel(QStringLiteral("promptError"), 8, content);
    m_errorPanel->setMinimumWidth(300);
    m_errorPanel->setMaximumWidth(420);
    auto *errorColumn = new QVBoxLayout(m_errorPanel);
    errorColumn->setContentsMargins(20, 16, 20, 16);
    errorColumn->setSpacing(8);
    m_errorIcon = new QLabel(m_errorPanel);
    errorColumn->addWidget(m_errorIcon, 0, Qt::AlignHCenter);
    m_errorMessage = new QLabel(m_errorPanel);
    m_errorMessage->setObjectName(QStringLiteral("promptErrorMessage"));
    m_errorMessage->setWordWrap(true);
    m_errorMessage->setAlignment(Qt::AlignCenter);
    m_errorMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorColumn->addWidget(m_errorMessage);
    m_errorHint = new QLabel(m_errorPanel);
    m_errorHint->setFont(captionFont(font()));
    m_errorHint->setWordWrap(true);
    m_errorHint->setAlignment(Qt::AlignCenter);
    // Disabled, the hint is drawn in the palette's disabled colours.
    m_errorHint->setEnabled(false);
    errorColumn->addWidget(m_errorHint);
    resultArea->addWidget(m_errorPanel, 0, 0, Qt::AlignCenter);
    column->addLayout(resultArea, 2);

    const QFont body = FontSettings::currentFont(FontSettings::Role::body);
    m_request->setEditorFont(body);
    m_result->setEditorFont(body);

    // Every edit updates the model and refreshes, so the generate button follows whether the input
    // is blank.
    connect(m_request, &PlainTextEditor::textEdited, this, [this](const QString &text) {
        m_model.setInputText(text);
        refresh();
    });
    connect(m_result, &PlainTextEditor::textEdited, this, [this](const QString &text) {
        m_model.setResultText(text);
        refresh();
    });
    // Only data that parses as a known value reaches the model; anything else leaves the model as
    // it was.
    connect(m_modelPicker, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (const auto model = targetModelFromRaw(m_modelPicker->currentData().toString()))
            m_model.setTargetModel(*model);
    });
    connect(m_formatPicker, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (const auto format = promptFormatFromRaw(m_formatPicker->currentData().toString()))
            m_model.setFormat(*format);
    });
    // The button and both shortcuts (Return and the keypad's Enter) go through the same guards in
    // requestGeneration.
    connect(m_generate, &QPushButton::clicked, this, &PromptGeneratorWindow::requestGeneration);
    connect(m_cancel, &QPushButton::clicked, &m_model, &PromptGeneratorModel::cancel);
    for (const QKeySequence &keys :
         {QKeySequence(QStringLiteral("Ctrl+Return")), QKeySequence(QStringLiteral("Ctrl+Enter"))})
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                &PromptGeneratorWindow::requestGeneration);
    // Escape stops a running generation; with none running it closes the window.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (m_model.isGenerating())
            m_model.cancel();
        else
            close();
    });
    CloseShortcut::install(*this);
    connect(&m_model, &PromptGeneratorModel::resultTextChanged, this,
            [this] { m_result->setText(m_model.resultText()); });
    connect(&m_model, &PromptGeneratorModel::phaseChanged, this, &PromptGeneratorWindow::refresh);

    resize(520, 640);
    // retranslate sets text on every widget, so it runs only after all of them exist.
    retranslate();
    refresh();
}

PromptGeneratorWindow::~PromptGeneratorWindow() = default;

// The frame is created in the editor's current parent and the editor moves into it; the caller
// places the frame. With tab-changes-focus off, Tab types into the editor.
QFrame *PromptGeneratorWindow::editorFrame(PlainTextEditor *editor) {
    auto *frame = new QFrame(editor->parentWidget());
    frame->setObjectName(QStringLiteral("promptEditorFrame"));
    frame->setStyleSheet(QStringLiteral("QFrame#promptEditorFrame { background: palette(base);"
                                        " border: 1px solid palette(mid); border-radius: 6px; }"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);
    editor->setParent(frame);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setTabChangesFocus(false);
    layout->addWidget(editor);
    return frame;
}

// True after updatePickerLayout has put the pickers one above the other.
bool PromptGeneratorWindow::pickersStacked() const {
    return m_pickers->direction() == QBoxLayout::TopToBottom;
}

// Ignored while a run is going, while the input is blank, or while the overwrite question is
// already open. When manual edits would be replaced, a window-modal question asks first. Its
// default and escape button is index 1 (cancel), so Enter or Escape does not overwrite, and only
// choice 0 starts the run.
void PromptGeneratorWindow::requestGeneration() {
    if (m_model.isGenerating() || m_model.isInputBlank() || m_overwriteQuestion)
        return;
    if (!m_model.needsOverwriteConfirmation()) {
        startGeneration();
        return;
    }
    m_overwriteQuestion = QuestionBox::build(
        {.icon = QMessageBox::Warning,
         .title = L("編集内容を上書きしますか。"),
         .text = L("編集内容を上書きしますか。"),
         .informativeText = L("生成結果への手動編集は、新しい生成結果で置き換えられます。"),
         .buttons = {{L("上書きして生成"), QMessageBox::AcceptRole},
                     {L("キャンセル"), QMessageBox::RejectRole}},
         .defaultButton = 1,
         .escapeButton = 1,
         .objectName = QStringLiteral("promptOverwriteQuestion"),
         .modality = Qt::WindowModal},
        this);
    QMessageBox *box = m_overwriteQuestion;
    connect(box, &QMessageBox::finished, this, [this, box] {
        if (QuestionBox::chosen(*box) == 0)
            startGeneration();
        box->deleteLater();
    });
    box->open();
}

// The selection is captured by value and written off the GUI thread; the pool's future is
// discarded.
void PromptGeneratorWindow::startGeneration() {
    (void)QtConcurrent::run(&m_preferenceWriter, [model = m_model.targetModel(), format = m_model.format()] {
        PromptGeneratorSettings::storeLastSelection(model, format);
    });
    m_model.generate();
}

// Derives everything from the phase and the result text. For example, when a run is done with an
// empty result, neither the placeholder (idle only) nor any panel shows, and copy has no value.
// Generate stays enabled by input alone, even while hidden.
void PromptGeneratorWindow::refresh() {
    using Phase = PromptGeneratorModel::Phase;
    const Phase phase = m_model.phase();
    const bool generating = phase == Phase::generating;
    m_generate->setVisible(!generating);
    m_generate->setEnabled(!m_model.isInputBlank());
    m_cancel->setVisible(generating);
    m_result->setEditable(!generating);
    const QString result = m_model.resultText();
    m_copy->setValue(result.isEmpty() ? std::nullopt : std::optional<QString>(result));
    m_placeholder->setVisible(phase == Phase::idle && result.isEmpty());
    m_progress->setVisible(generating);
    m_errorPanel->setVisible(phase == Phase::error);
    if (phase == Phase::error && m_model.error())
        m_errorMessage->setText(m_model.error()->userMessage());
    // Indexed by the phase's integer value, so the order of these names must match the order of
    // Phase's enumerators.
    static const char *const phaseNames[] = {"idle", "generating", "done", "error"};
    setProperty("bwPhase", QString::fromLatin1(phaseNames[int(phase)]));
    // The result under a panel is not what a screen reader should read.
    m_result->setAccessibleName(generating || phase == Phase::error ? QString() : L("生成結果"));
}

// The icon is drawn again at the current device pixel ratio. The picker layout is computed last,
// because translated labels and button text change the widths it sums.
void PromptGeneratorWindow::retranslate() {
    setWindowTitle(L("プロンプト生成"));
    m_requestTitle->setText(L("依頼内容"));
    m_modelLabel->setText(L("対象モデル"));
    m_formatLabel->setText(L("出力形式"));
    m_formatPicker->setItemText(0, L("自動"));
    m_formatPicker->setItemText(1, QStringLiteral("Markdown"));
    m_formatPicker->setItemText(2, QStringLiteral("XML"));
    m_generate->setText(L("プロンプトを生成"));
    m_generate->setToolTip(QKeySequence(QStringLiteral("Ctrl+Return")).toString(QKeySequence::NativeText));
    m_cancel->setText(L("キャンセル"));
    m_resultTitle->setText(L("生成結果"));
    m_copy->setAccessibleName(L("生成結果をコピー"));
    m_placeholder->setText(L("生成結果がここに表示されます"));
    m_progressLabel->setText(L("生成中"));
    m_errorHint->setText(L("内容を確認して、もう一度お試しください。"));
    const qreal dpr = devicePixelRatioF();
    m_errorIcon->setPixmap(
        symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), 28, QColor(0xF2, 0xB8, 0x00), dpr));
    refresh();
    updatePickerLayout();
}

// Example: button 120, rows 150 and 170 wide: needed = 16 + 120 + 32 + 150 + 170 + 16 = 504. A
// content width of 480 stacks them with spacing 8. Each row's own width is summed, so the result
// is the same in either direction.
void PromptGeneratorWindow::updatePickerLayout() {
    // Both pickers in a row, the spacing and the action button must fit the content's width.
    int needed = 16 + m_generate->sizeHint().width() + 2 * padding;
    for (int i = 0; i < m_pickers->count(); ++i)
        needed += m_pickers->itemAt(i)->sizeHint().width() + (i ? 16 : 0);
    // The content widget's current width decides, not the window's.
    const bool stack = centralWidget()->width() < needed;
    m_pickers->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_pickers->setSpacing(stack ? 8 : 16);
    // Keeps stacked rows flush left instead of stretched across the column.
    for (int i = 0; i < m_pickers->count(); ++i)
        m_pickers->setAlignment(m_pickers->itemAt(i)->layout(), Qt::AlignLeft);
}

// A language change sets every visible text again.
void PromptGeneratorWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void PromptGeneratorWindow::closeEvent(QCloseEvent *event) {
    // Closing stops the run: its claude must not outlive the window.
    m_model.cancel();
    QMainWindow::closeEvent(event);
}

// The base handles the resize first, so the content has its new width when the layout is
// recomputed.
void PromptGeneratorWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    updatePickerLayout();
}

} // namespace Brindlewick
