/*
 * Shows the state of one update check in a dialog. The constructor builds the title, text, notes
 * box and two buttons once. render() then sets their texts and visibility from m_result whenever
 * that result or the language changes. showChecking clears the result, so only the checking title
 * shows. showResult stores a result, renders it and resizes the window. The open button asks
 * releaseAddress for the page, opens it only when the address is valid, and closes the dialog
 * either way.
 */
#include "views/settings/updatecheckdialog.h"

#include "base/localization.h"
#include "views/common/closeshortcut.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {
// Notes are shown, not stored; a long feed does not make a huge window.
constexpr int maxNotesCharacters = 20000;
} // namespace

UpdateCheckDialog::UpdateCheckDialog(QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("updateCheck"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("updateTitle"));
    QFont tf = m_title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.2);
    m_title->setFont(tf);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("updateText"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setMinimumWidth(400);
    layout->addWidget(m_text);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("updateNotes"));
    m_notes->setReadOnly(true);
    m_notes->setMinimumHeight(160);
    layout->addWidget(m_notes);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("updateClose"));
    m_open = new QPushButton(this);
    m_open->setObjectName(QStringLiteral("updateOpen"));
    buttons->addWidget(m_close);
    buttons->addWidget(m_open);
    layout->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    CloseShortcut::install(*this);
    // accept() runs even without a valid address, so clicking always closes the dialog with an
    // accepted result.
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (const QUrl url = releaseAddress(); url.isValid())
            QDesktopServices::openUrl(url);
        accept();
    });
    render();
}

void UpdateCheckDialog::showChecking() {
    m_result.reset();
    render();
}

void UpdateCheckDialog::showResult(const UpdateChecker::CheckResult &result) {
    m_result = result;
    render();
    // adjustSize after render lets the window fit newly shown or hidden notes and text;
    // showChecking does not resize.
    adjustSize();
}

QUrl UpdateCheckDialog::releaseAddress() const {
    // Each condition is needed: there is no result while checking, and only the newer outcome is
    // expected to carry a release to point at.
    if (m_result && m_result->outcome == UpdateChecker::CheckResult::Outcome::newer && m_result->release)
        return m_result->release->url;
    return {};
}

void UpdateCheckDialog::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        render();
    QDialog::changeEvent(event);
}

void UpdateCheckDialog::render() {
    using Outcome = UpdateChecker::CheckResult::Outcome;
    setWindowTitle(L("アップデートを確認"));
    m_close->setText(L("閉じる"));
    m_open->setText(L("ダウンロードページを開く"));
    // Every render starts with the notes and open hidden and close as default. Each branch then
    // shows only what it needs, so nothing from an earlier result lingers.
    m_notes->hide();
    m_open->hide();
    m_close->setDefault(true);
    if (!m_result) {
        m_title->setText(L("アップデートを確認しています…"));
        m_text->clear();
        m_text->hide();
        return;
    }
    m_text->show();
    switch (m_result->outcome) {
    case Outcome::upToDate:
        m_title->setText(L("最新の状態です"));
        m_text->setText(L("Brindlewick %@ は最新のバージョンです。", m_result->currentVersion));
        break;
    case Outcome::newer: {
        m_title->setText(L("新しいバージョンがあります"));
        m_text->setText(L("Brindlewick %@ が公開されています（現在のバージョンは %@）。",
                          m_result->release->version, m_result->currentVersion));
        // Long notes are cut to maxNotesCharacters; a 30000-character note shows its first 20000.
        const QString notes = m_result->release->notes.left(maxNotesCharacters);
        // Resetting identical text would move the view back to the top, so a language change that
        // re-renders the same notes keeps the reader's position.
        if (m_notes->toPlainText() != notes)
            m_notes->setPlainText(notes);
        // Notes made only of whitespace hide the box entirely.
        m_notes->setVisible(!notes.trimmed().isEmpty());
        m_open->show();
        m_open->setDefault(true);
        break;
    }
    case Outcome::failed:
        m_title->setText(L("アップデートを確認できませんでした"));
        // The failure text is shown as given, without a translated prefix.
        m_text->setText(m_result->failure);
        break;
    }
}

} // namespace Brindlewick
