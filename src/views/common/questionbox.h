#pragma once

#include <QMessageBox>
#include <QString>
#include <QVector>

#include <optional>

namespace Brindlewick {

// One button of a question box; its role decides where the platform's layout puts it.
struct QuestionButton {
    QString text{};
    QMessageBox::ButtonRole role;
};

// Everything a question box shows. The default and escape buttons are indexes into `buttons`
// (-1: none, so the box picks its own); without a modality the box keeps QMessageBox's own.
// Every member has an initializer, so a designated initializer may leave any of them out.
struct QuestionBoxContent {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title{};
    QString text{};
    QString informativeText{};
    QVector<QuestionButton> buttons{};
    int defaultButton = -1;
    int escapeButton = -1;
    QString objectName{};
    std::optional<Qt::WindowModality> modality{};
};

// Builds the message boxes the views ask their questions with, so each one states only its
// content. Answers are indexes into the content's buttons.
class QuestionBox final {
public:
    // A box owned by `parent`, to be shown with open() and answered through `finished`.
    static QMessageBox *build(const QuestionBoxContent &content, QWidget *parent);
    // Shows the box until it is answered: the chosen button's index, or -1 when none was.
    static int ask(const QuestionBoxContent &content, QWidget *parent);
    // The index of the button that closed a built box, or -1 when none did.
    static int chosen(const QMessageBox &box);
};

} // namespace Brindlewick
