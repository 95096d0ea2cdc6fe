#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

namespace Brindlewick {

// The "prompt generation" preferences page: whether a new prompt generator window starts with the
// last selection, and the default target model and format. Writes the preferences at once. GUI
// thread.
class PromptGeneratorSettingsPage final : public QWidget {
    Q_OBJECT
public:
    explicit PromptGeneratorSettingsPage(QWidget *parent = nullptr);

    QCheckBox *rememberLastSelection() const { return m_remember; }
    QComboBox *defaultModelPicker() const { return m_model; }
    QComboBox *defaultFormatPicker() const { return m_format; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QCheckBox *m_remember = nullptr;
    QLabel *m_rememberCaption = nullptr;
    QLabel *m_modelLabel = nullptr;
    QComboBox *m_model = nullptr;
    QLabel *m_formatLabel = nullptr;
    QComboBox *m_format = nullptr;
    QLabel *m_footer = nullptr;
};

} // namespace Brindlewick
