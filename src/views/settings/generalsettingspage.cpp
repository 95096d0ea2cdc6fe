/*
 * Builds the language preferences page: a picker filled with every entry of allAppLanguages in
 * that order, a smaller secondary caption under it, and a handler that passes the chosen language
 * to the LocalizationManager. A picker index and an allAppLanguages index mean the same language,
 * and both the initial selection and the handler rely on that. On a language change, the label,
 * the caption and item 0 are re-texted.
 */
#include "views/settings/generalsettingspage.h"

#include "base/localization.h"
#include "services/text/localizationmanager.h"
#include "views/common/textstyles.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Brindlewick {

GeneralSettingsPage::GeneralSettingsPage(LocalizationManager &localization, QWidget *parent)
    : QWidget(parent)
    , m_localization(localization) {
    setObjectName(QStringLiteral("generalSettings"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    auto *group = new QGroupBox(this);
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_label = new QLabel(group);
    m_picker = new QComboBox(group);
    m_picker->setObjectName(QStringLiteral("languagePicker"));
    for (AppLanguage language : allAppLanguages)
        m_picker->addItem(displayName(language), rawValue(language));
    // The buddy makes the label's mnemonic move focus to the picker.
    m_label->setBuddy(m_picker);
    form->addRow(m_label, m_picker);
    m_caption = new QLabel(group);
    m_caption->setWordWrap(true);
    QFont cf = m_caption->font();
    // The caption is 90% of the default size, so 13 pt becomes 11.7 pt.
    cf.setPointSizeF(cf.pointSizeF() * 0.9);
    m_caption->setFont(cf);
    makeSecondary(m_caption);
    form->addRow(m_caption);
    outer->addWidget(group);
    outer->addStretch();

    // The index is the current language's position in allAppLanguages, which matches the order the
    // items were added in.
    m_picker->setCurrentIndex(
        int(std::find(allAppLanguages.begin(), allAppLanguages.end(), localization.language()) -
            allAppLanguages.begin()));
    connect(m_picker, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // The range check drops -1 and any index outside the list before it is used to index
        // allAppLanguages.
        if (index >= 0 && index < int(allAppLanguages.size()))
            m_localization.setLanguage(allAppLanguages[size_t(index)]);
    });
    retranslate();
}

void GeneralSettingsPage::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void GeneralSettingsPage::retranslate() {
    m_label->setText(L("表示言語"));
    // Item 0 is re-texted with the system entry's display name; the other items keep the names
    // they were built with.
    m_picker->setItemText(0, displayName(AppLanguage::system));
    m_caption->setText(L("アプリ内の表示言語を切り替えます。「システムに従う」は OS の言語設定に従います。"));
}

} // namespace Brindlewick
