/*
 * Implements the sidebar's prompts with blocking modal dialogs. Each method builds its dialog,
 * runs it and turns the user's choice into the return value the prompt interface describes. The
 * folder picker and the rename dialog are built here. The delete confirmation and plain alerts go
 * through QuestionBox.
 */
#include "views/sidebar/livesidebarprompts.h"

#include "base/localization.h"
#include "views/common/questionbox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brindlewick {

std::optional<QString> LiveSidebarPrompts::chooseFolder(QWidget *parent) {
    QFileDialog dialog(parent, L("プロジェクトのフォルダを選択してください"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, L("追加"));
    // Cancelling, or accepting with nothing selected, gives no folder. Otherwise the first
    // selected path is returned; the picker is limited to directories.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> LiveSidebarPrompts::askRename(QWidget *parent, const QString &currentName) {
    QDialog dialog(parent);
    dialog.setWindowTitle(L("プロジェクト名を変更"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *message = new QLabel(L("新しいプロジェクト名を入力してください。"), &dialog);
    auto *field = new QLineEdit(currentName, &dialog);
    field->setObjectName(QStringLiteral("renameField"));
    field->setPlaceholderText(L("プロジェクト名"));
    // Selecting the current name lets the user type over it at once.
    field->selectAll();
    auto *buttons = new QDialogButtonBox(&dialog);
    // The change button is the default, so pressing Enter in the field accepts.
    buttons->addButton(L("変更"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(L("キャンセル"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(message);
    layout->addWidget(field);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

bool LiveSidebarPrompts::confirmDelete(QWidget *parent, const QString &message) {
    // Button indexes follow the order given: delete is 0 and cancel is 1. Cancel is both the
    // default and the escape button, so Enter or Escape answers cancel. Only an answer of 0 counts
    // as confirmation.
    return QuestionBox::ask({.icon = QMessageBox::Warning,
                             .title = L("プロジェクトを削除"),
                             .text = message,
                             .buttons = {{L("削除"), QMessageBox::DestructiveRole},
                                         {L("キャンセル"), QMessageBox::RejectRole}},
                             .defaultButton = 1,
                             .escapeButton = 1},
                            parent) == 0;
}

void LiveSidebarPrompts::showAlert(QWidget *parent, const QString &title, const QString &message) {
    // The answer is ignored; the call only blocks until the single button is pressed.
    QuestionBox::ask({.icon = QMessageBox::Warning,
                      .title = title,
                      .text = message,
                      .buttons = {{L("OK"), QMessageBox::AcceptRole}}},
                     parent);
}

} // namespace Brindlewick
