/*
 * A window-modal dialog that offers to install the hooks. "Not now" stores
 * hookSetupPromptSuppressed and rejects. Install disables both buttons and runs the installer in
 * the background; it then accepts on success, or shows the error and re-enables the buttons on
 * failure. Texts come from retranslate, which runs again on each language change.
 */
#include "views/hooks/hooksetupsheet.h"

#include "base/backgroundtask.h"
#include "base/localization.h"
#include "services/settings/preferences.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brindlewick {

HookSetupSheet::HookSetupSheet(HookSettingsInstaller installer, QWidget *parent)
    : QDialog(parent)
    , m_installer(std::move(installer)) {
    setObjectName(QStringLiteral("hookSetupSheet"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("hookSetupIcon"));
    showSymbol(icon, QStringLiteral("bolt.horizontal.circle"), 40,
               [](const QPalette &p) { return p.color(QPalette::Highlight); });
    icon->setAlignment(Qt::AlignHCenter);
    // Without a drawing for the symbol the heading comes first, not after an empty band.
    if (icon->pixmap(Qt::ReturnByValue).isNull())
        icon->hide();
    layout->addWidget(icon);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("hookSetupTitle"));
    QFont tf = m_title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.2);
    m_title->setFont(tf);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(420);
    layout->addWidget(m_text);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("hookSetupError"));
    m_error->setWordWrap(true);
    makeAccented(m_error, QColor(0xD7, 0x3A, 0x31));
    // The error label stays hidden until an install fails; errorMessage depends on that
    // visibility.
    m_error->hide();
    layout->addWidget(m_error);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_notNow = new QPushButton(this);
    m_notNow->setObjectName(QStringLiteral("notNow"));
    m_install = new QPushButton(this);
    m_install->setObjectName(QStringLiteral("installHooks"));
    m_install->setDefault(true);
    buttons->addWidget(m_notNow);
    buttons->addWidget(m_install);
    layout->addLayout(buttons);

    connect(m_notNow, &QPushButton::clicked, this, [this] {
        // Only this button stores the suppression. Closing the dialog in any other way rejects it
        // without writing the preference.
        Preferences::setValue(QStringLiteral("hookSetupPromptSuppressed"), true);
        reject();
    });
    connect(m_install, &QPushButton::clicked, this, &HookSetupSheet::install);
    retranslate();
}

// Returns the shown error text, or an empty string while no install has failed.
QString HookSetupSheet::errorMessage() const {
    return m_error->isVisible() ? m_error->text() : QString();
}

void HookSetupSheet::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void HookSetupSheet::retranslate() {
    setWindowTitle(L("Claude Code フックの初回セットアップ"));
    m_title->setText(L("Claude Code フックの初回セットアップ"));
    m_text->setText(L(
        "カードの「いま誰のターン？」を自動で切り替えるため、~/.claude/settings.json に Brindlewick のフックを追加します。\n\n・既存の設定や他ツールのフックは変更しません。\n・追加前に自動でバックアップを作成します。\n・「今はしない」を選ぶとこの案内は次回から表示しません。設定ウィンドウの「フック」からいつでも導入・除去できます。"));
    m_notNow->setText(L("今はしない"));
    m_install->setText(L("フックを導入"));
}

void HookSetupSheet::install() {
    // Both buttons are off while the install runs, so neither a second install nor a dismissal can
    // start halfway through.
    m_install->setEnabled(false);
    m_notNow->setEnabled(false);
    m_installer.installLater(this, [this](const HookSettingsInstaller::Outcome &r) {
        m_install->setEnabled(true);
        m_notNow->setEnabled(true);
        // On failure the dialog stays open with the error shown, so the user can try again or
        // choose not now.
        if (r) {
            accept();
            return;
        }
        m_error->setText(r.error().description);
        m_error->show();
    });
}

} // namespace Brindlewick
