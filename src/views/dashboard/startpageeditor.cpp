/*
 * Builds a window-modal dialog that edits a project's start page text and hands the result to the
 * save and clear actions its caller supplies. A line edit holds the draft, and a file dialog can
 * fill it with a path that projectRelativePath makes relative to the project root. Saving trims
 * the text and passes it to the save action. A returned message appears in the error row under the
 * field and keeps the dialog open, while no message accepts the dialog. Typing in the field or
 * picking a file hides the error again, and retranslate resets texts and icons on language and
 * palette changes.
 */
#include "views/dashboard/startpageeditor.h"

#include "base/localization.h"
#include "base/textsanitizing.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// The chosen file relative to the project folder when it lies inside it (both with links
// resolved), else its resolved absolute path.
QString projectRelativePath(const QString &root, const QString &file) {
    // canonicalFilePath is empty for a path that does not exist, so the cleaned path is used then.
    // Example: root "/p/proj" and file "/p/proj/docs/a.md" split into [p, proj] and [p, proj,
    // docs, a.md]; the first two parts match, so the result is "docs/a.md".
    const QString rootPath = QFileInfo(root).canonicalFilePath().isEmpty()
                                 ? QDir::cleanPath(root)
                                 : QFileInfo(root).canonicalFilePath();
    const QString filePath = QFileInfo(file).canonicalFilePath().isEmpty()
                                 ? QDir::cleanPath(file)
                                 : QFileInfo(file).canonicalFilePath();
    const QStringList rootParts = rootPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList fileParts = filePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Whole path components are compared, not string prefixes, so "/p/proj2/x" is not taken as
    // lying inside "/p/proj": its first two parts [p, proj2] differ from [p, proj].
    if (fileParts.size() >= rootParts.size() && fileParts.mid(0, rootParts.size()) == rootParts) {
        const QStringList rest = fileParts.mid(rootParts.size());
        // Choosing the project folder itself leaves no parts, which gives ".".
        return rest.isEmpty() ? QStringLiteral(".") : rest.join(QLatin1Char('/'));
    }
    // A file outside the root keeps its resolved absolute path.
    return filePath;
}

} // namespace

// The actions are moved in and only called from save and clearStartPage; the widgets are built top
// to bottom: title, hint, field row, error row, divider, buttons.
StartPageEditor::StartPageEditor(const QString &draft, const QString &projectRoot, bool canClear, Action save,
                                 Action clear, QWidget *parent)
    : QDialog(parent)
    , m_projectRoot(projectRoot)
    , m_save(std::move(save))
    , m_clear(std::move(clear)) {
    setObjectName(QStringLiteral("startPageEditor"));
    setWindowModality(Qt::WindowModal);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(10);
    m_title = new QLabel(this);
    QFont tf = m_title->font();
    tf.setBold(true);
    m_title->setFont(tf);
    column->addWidget(m_title);
    m_hint = secondaryLabel(this, 0.85);
    column->addWidget(m_hint);

    auto *row = new QHBoxLayout;
    m_field = new QLineEdit(draft, this);
    m_field->setObjectName(QStringLiteral("startPageDraft"));
    m_field->setFixedWidth(360);
    // Any edit hides the message of an earlier failed save, since it may no longer apply.
    connect(m_field, &QLineEdit::textChanged, this, [this] { showError(std::nullopt); });
    // Return in the field saves, the same as pressing the default button.
    connect(m_field, &QLineEdit::returnPressed, this, &StartPageEditor::save);
    row->addWidget(m_field);
    m_choose = new QPushButton(this);
    m_choose->setObjectName(QStringLiteral("startPageChooseFile"));
    // Not auto-default, so focusing this button never makes it the default in place of the save
    // button.
    m_choose->setAutoDefault(false);
    connect(m_choose, &QPushButton::clicked, this, &StartPageEditor::chooseFile);
    row->addWidget(m_choose);
    column->addLayout(row);

    m_errorBox = new QWidget(this);
    auto *errorRow = new QHBoxLayout(m_errorBox);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(6);
    m_errorIcon = new QLabel(m_errorBox);
    m_errorText = wrappingLabel(m_errorBox, 0.85);
    m_errorText->setObjectName(QStringLiteral("startPageValidationError"));
    m_errorText->setFixedWidth(360);
    m_errorText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    makeAccented(m_errorText, QColor(0xFF, 0x3B, 0x30));
    errorRow->addWidget(m_errorIcon, 0, Qt::AlignTop);
    errorRow->addWidget(m_errorText);
    errorRow->addStretch(1);
    // Hidden until showError gets a message.
    m_errorBox->setVisible(false);
    column->addWidget(m_errorBox);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    auto *buttons = new QHBoxLayout;
    m_clearButton = new QPushButton(this);
    m_clearButton->setObjectName(QStringLiteral("startPageClear"));
    m_clearButton->setAutoDefault(false);
    // Shown only when the caller says a start page is stored.
    m_clearButton->setVisible(canClear);
    makeAccented(m_clearButton, QColor(0xFF, 0x3B, 0x30), QPalette::ButtonText);
    connect(m_clearButton, &QPushButton::clicked, this, &StartPageEditor::clearStartPage);
    buttons->addWidget(m_clearButton);
    buttons->addStretch();
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("startPageCancel"));
    m_cancelButton->setAutoDefault(false);
    // Cancel closes without calling either action, so nothing is stored.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancelButton);
    m_saveButton = new QPushButton(this);
    m_saveButton->setObjectName(QStringLiteral("startPageSave"));
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &StartPageEditor::save);
    buttons->addWidget(m_saveButton);
    column->addLayout(buttons);
    // A fixed-size constraint makes the dialog follow the layout's size hint, so it grows and
    // shrinks as the error row shows or hides.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // retranslate uses every widget built above, so it must run after all of them exist.
    retranslate();
    m_field->setFocus();
}

void StartPageEditor::retranslate() {
    setWindowTitle(L("スタートページ"));
    m_title->setText(L("スタートページ"));
    m_hint->setText(L("URL（http/https）または Markdown・HTML ファイルのパスを指定します。"));
    m_field->setPlaceholderText(L("URL またはファイルパス"));
    // The field has no label of its own: the placeholder names it and the hint explains it.
    m_field->setAccessibleName(L("URL またはファイルパス"));
    // The description copies the hint's text, so it has to be set after the hint.
    m_field->setAccessibleDescription(m_hint->text());
    m_choose->setText(L("ファイルを選択…"));
    m_clearButton->setText(L("クリア"));
    m_cancelButton->setText(L("キャンセル"));
    m_saveButton->setText(L("保存"));
    // Icons are drawn at the device pixel ratio and in the palette's button text colour; this is
    // why a palette change also calls retranslate.
    const qreal dpr = devicePixelRatioF();
    m_choose->setIcon(
        QIcon(symbolPixmap(QStringLiteral("folder"), 16, palette().color(QPalette::ButtonText), dpr)));
    m_errorIcon->setPixmap(
        symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), 14, QColor(0xFF, 0x3B, 0x30), dpr));
}

void StartPageEditor::changeEvent(QEvent *event) {
    // Texts follow a language change; icons follow a palette change.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        retranslate();
    QDialog::changeEvent(event);
}

QString StartPageEditor::draft() const {
    return m_field->text();
}

void StartPageEditor::setDraft(const QString &draft) {
    m_field->setText(draft);
}

std::optional<QString> StartPageEditor::validationError() const {
    return m_error;
}

// The one place that keeps m_error, the label text and the row's visibility in step; std::nullopt
// clears all three.
void StartPageEditor::showError(const std::optional<QString> &message) {
    m_error = message;
    m_errorText->setText(message.value_or(QString()));
    m_errorBox->setVisible(message.has_value());
}

void StartPageEditor::save() {
    // The trimmed text goes to the save action while the field keeps what was typed; on failure
    // the dialog stays open with the message.
    const auto failure = m_save(Text::trimSpaceAndLineBreaks(m_field->text()));
    if (failure) {
        showError(failure);
        return;
    }
    accept();
}

void StartPageEditor::clearStartPage() {
    // The clear action is called with an empty string; a failure keeps the dialog open like a
    // failed save.
    const auto failure = m_clear(QString());
    if (failure) {
        showError(failure);
        return;
    }
    accept();
}

void StartPageEditor::fileChosen(const QString &path) {
    // Replaces the whole draft. Example: root "/p/proj" and chosen "/p/proj/README.md" give
    // "README.md".
    m_field->setText(projectRelativePath(m_projectRoot, path));
    showError(std::nullopt);
}

void StartPageEditor::chooseFile() {
    // Created on the heap and deleted on close through WA_DeleteOnClose; open() returns at once,
    // so fileChosen runs later through fileSelected.
    auto *dialog = new QFileDialog(this, L("スタートページにするファイルを選択してください"), m_projectRoot);
    dialog->setObjectName(QStringLiteral("startPageFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only one existing file can be picked.
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(
        QStringLiteral("Markdown / HTML (*.md *.markdown *.html *.htm *.MD *.MARKDOWN *.HTML *.HTM)"));
    dialog->setLabelText(QFileDialog::Accept, L("選択"));
    connect(dialog, &QFileDialog::fileSelected, this, &StartPageEditor::fileChosen);
    dialog->open();
}

} // namespace Brindlewick
