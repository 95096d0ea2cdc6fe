/*
 * Builds the prompt-generation preferences page: a checkbox for remembering the last selection,
 * and two pickers for the default target model and output format, each with a smaller secondary
 * caption. Every control writes its Preferences key as soon as the user changes it; there is no
 * apply step. The pickers store each item's raw value string. Initial states are read from the
 * stored preferences, and a value that cannot be read falls back to a fixed default set here.
 */
#include "views/settings/promptgeneratorsettingspage.h"

#include "base/localization.h"
#include "services/prompts/promptgeneratorsettings.h"
#include "services/settings/preferences.h"
#include "views/common/textstyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// Makes the smaller, word-wrapped secondary caption used under both groups; the text is set later
// by retranslate.
QLabel *caption(QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    label->setFont(f);
    makeSecondary(label);
    return label;
}

} // namespace

PromptGeneratorSettingsPage::PromptGeneratorSettingsPage(QWidget *parent)
    : QWidget(parent) {
    using Settings = PromptGeneratorSettings;
    setObjectName(QStringLiteral("promptGeneratorSettings"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);

    auto *rememberGroup = new QGroupBox(this);
    auto *rememberColumn = new QVBoxLayout(rememberGroup);
    m_remember = new QCheckBox(rememberGroup);
    m_remember->setObjectName(QStringLiteral("promptRememberLastSelection"));
    // The box is set before its toggled signal is connected, so loading the stored value does not
    // write it back.
    m_remember->setChecked(Settings::remembersLastSelection());
    rememberColumn->addWidget(m_remember);
    m_rememberCaption = caption(rememberGroup);
    rememberColumn->addWidget(m_rememberCaption);
    outer->addWidget(rememberGroup);

    auto *defaultsGroup = new QGroupBox(this);
    auto *form = new QFormLayout(defaultsGroup);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_modelLabel = new QLabel(defaultsGroup);
    m_model = new QComboBox(defaultsGroup);
    m_model->setObjectName(QStringLiteral("promptDefaultTargetModel"));
    for (TargetModel model : allTargetModels)
        m_model->addItem(pickerLabel(model), rawValue(model));
    m_modelLabel->setBuddy(m_model);
    form->addRow(m_modelLabel, m_model);
    m_formatLabel = new QLabel(defaultsGroup);
    m_format = new QComboBox(defaultsGroup);
    m_format->setObjectName(QStringLiteral("promptDefaultFormat"));
    for (PromptFormat format : allPromptFormats)
        m_format->addItem(QString(), rawValue(format));
    m_formatLabel->setBuddy(m_format);
    form->addRow(m_formatLabel, m_format);
    m_footer = caption(defaultsGroup);
    form->addRow(m_footer);
    outer->addWidget(defaultsGroup);
    outer->addStretch();

    // An invalid stored value shows (and acts as) the fallback.
    const auto storedModel =
        targetModelFromRaw(Preferences::value(Settings::defaultTargetModelKey).toString())
            .value_or(TargetModel::fable5);
    const auto storedFormat = promptFormatFromRaw(Preferences::value(Settings::defaultFormatKey).toString())
                                  .value_or(PromptFormat::autoFormat);
    // The fallback values are looked up by raw value just like stored ones, so an unreadable
    // preference selects the same item as its default.
    m_model->setCurrentIndex(m_model->findData(rawValue(storedModel)));
    m_format->setCurrentIndex(m_format->findData(rawValue(storedFormat)));

    connect(m_remember, &QCheckBox::toggled, this,
            [](bool on) { Preferences::setValue(PromptGeneratorSettings::rememberLastSelectionKey, on); });
    // activated is emitted only for user choices, so the setCurrentIndex calls above do not write
    // any preference.
    connect(m_model, qOverload<int>(&QComboBox::activated), this, [this] {
        Preferences::setValue(PromptGeneratorSettings::defaultTargetModelKey,
                              m_model->currentData().toString());
    });
    connect(m_format, qOverload<int>(&QComboBox::activated), this, [this] {
        Preferences::setValue(PromptGeneratorSettings::defaultFormatKey, m_format->currentData().toString());
    });
    retranslate();
}

void PromptGeneratorSettingsPage::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PromptGeneratorSettingsPage::retranslate() {
    m_remember->setText(L("最後の選択を記憶する"));
    m_rememberCaption->setText(L(
        "オンにすると、最後に生成したときの対象モデルと出力形式を次回の初期値にします。オフにすると、常に下のデフォルト設定を使います。"));
    m_modelLabel->setText(L("デフォルト対象モデル"));
    m_formatLabel->setText(L("デフォルト出力形式"));
    // Texts are set by position, so they rely on the order allPromptFormats had when the items
    // were added; only the first one is translated.
    m_format->setItemText(0, L("自動"));
    m_format->setItemText(1, QStringLiteral("Markdown"));
    m_format->setItemText(2, QStringLiteral("XML"));
    m_footer->setText(L("「プロンプトを生成」ウィンドウを開いたときの初期値です。"));
}

} // namespace Brindlewick
