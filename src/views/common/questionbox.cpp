#include "views/common/questionbox.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVariant>

#include <algorithm>

namespace Brindlewick {

namespace {

// The button's place in the content; clickedButton() hands back the button, not its index.
const char *const kIndexProperty = "questionBoxIndex";
// The least width of a box that explains itself below its heading.
constexpr int explanationWidth = 420;

void fill(QMessageBox &box, const QuestionBoxContent &content) {
    if (!content.objectName.isEmpty())
        box.setObjectName(content.objectName);
    if (content.modality)
        box.setWindowModality(*content.modality);
    if (!content.informativeText.isEmpty()) {
        box.setInformativeText(content.informativeText);
        // A short heading would otherwise set the width and wrap the explanation into a column
        // a few words wide; the box's grid gets a strut as wide as a comfortable paragraph.
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
            grid->addItem(new QSpacerItem(explanationWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 1, 1, std::max(1, grid->columnCount() - 1));
    }
    QVector<QPushButton *> buttons;
    for (const QuestionButton &b : content.buttons) {
        QPushButton *button = box.addButton(b.text, b.role);
        button->setProperty(kIndexProperty, int(buttons.size()));
        buttons.push_back(button);
    }
    if (content.defaultButton >= 0)
        box.setDefaultButton(buttons.at(content.defaultButton));
    if (content.escapeButton >= 0)
        box.setEscapeButton(buttons.at(content.escapeButton));
}

} // namespace

QMessageBox *QuestionBox::build(const QuestionBoxContent &content, QWidget *parent) {
    auto *box = new QMessageBox(content.icon, content.title, content.text, QMessageBox::NoButton, parent);
    fill(*box, content);
    return box;
}

int QuestionBox::ask(const QuestionBoxContent &content, QWidget *parent) {
    QMessageBox box(content.icon, content.title, content.text, QMessageBox::NoButton, parent);
    fill(box, content);
    box.exec();
    return chosen(box);
}

int QuestionBox::chosen(const QMessageBox &box) {
    const QAbstractButton *clicked = box.clickedButton();
    const QVariant index = clicked ? clicked->property(kIndexProperty) : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

} // namespace Brindlewick
