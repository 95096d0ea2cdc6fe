/*
 * A dialog showing the application icon, name, summary, version and licence, then the store folder
 * and the settings file as selectable paths, with a button that reveals the store file. The
 * constructor builds the widgets without texts and calls retranslate. retranslate fills the texts,
 * again on every language change, and widens the summary so the window title fits. The store
 * folder is derived once from the store file's path.
 */
#include "views/main/aboutwindow.h"

#include "base/appidentity.h"
#include "base/localization.h"
#include "platform/filemanagerreveal.h"
#include "views/common/closeshortcut.h"
#include "views/common/textstyles.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace Brindlewick {

namespace {

// A plain-text label whose text can be selected by mouse or keyboard, for the version and the
// paths. The plain-text format stops a path from being read as rich text.
QLabel *selectableLabel(QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setCursor(Qt::IBeamCursor);
    return label;
}

} // namespace

AboutWindow::AboutWindow(const QString &storeFile, const QString &settingsFile, QWidget *parent)
    : QDialog(parent)
    , m_storeFile(storeFile)
    , m_storeFolder(QFileInfo(storeFile).absolutePath())
    , m_settingsFile(settingsFile) {
    setObjectName(QStringLiteral("about"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);

    auto *head = new QHBoxLayout;
    head->setSpacing(16);
    auto *icon = new QLabel(this);
    // The window icon is drawn at 64 by 64 pixels.
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *identity = new QVBoxLayout;
    identity->setSpacing(6);
    auto *name = new QLabel(QStringLiteral("Brindlewick"), this);
    name->setObjectName(QStringLiteral("aboutName"));
    QFont nf = name->font();
    nf.setBold(true);
    nf.setPointSizeF(nf.pointSizeF() * 1.5);
    name->setFont(nf);
    identity->addWidget(name);
    m_summary = wrappingLabel(this);
    m_summary->setObjectName(QStringLiteral("aboutSummary"));
    identity->addWidget(m_summary);
    m_version = selectableLabel(this);
    m_version->setObjectName(QStringLiteral("aboutVersion"));
    identity->addWidget(m_version);
    m_licence = secondaryLabel(this);
    m_licence->setObjectName(QStringLiteral("aboutLicence"));
    identity->addWidget(m_licence);
    head->addLayout(identity, 1);
    layout->addLayout(head);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);

    m_dataHeading = new QLabel(this);
    QFont hf = m_dataHeading->font();
    hf.setBold(true);
    m_dataHeading->setFont(hf);
    layout->addWidget(m_dataHeading);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_storeLabel = new QLabel(this);
    m_storePath = selectableLabel(this);
    m_storePath->setObjectName(QStringLiteral("aboutStoreFolder"));
    // Only the displayed text uses the platform's separators; the members keep Qt's form.
    m_storePath->setText(QDir::toNativeSeparators(m_storeFolder));
    // The buddy links each caption to the path label it names.
    m_storeLabel->setBuddy(m_storePath);
    form->addRow(m_storeLabel, m_storePath);
    m_settingsLabel = new QLabel(this);
    m_settingsPath = selectableLabel(this);
    m_settingsPath->setObjectName(QStringLiteral("aboutSettingsFile"));
    m_settingsPath->setText(QDir::toNativeSeparators(m_settingsFile));
    m_settingsLabel->setBuddy(m_settingsPath);
    form->addRow(m_settingsLabel, m_settingsPath);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    m_openFolder = new QPushButton(this);
    m_openFolder->setObjectName(QStringLiteral("aboutOpenFolder"));
    // Turning auto-default off keeps Enter from going to this button, so Enter reaches the default
    // close button.
    m_openFolder->setAutoDefault(false);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("aboutClose"));
    m_close->setDefault(true);
    buttons->addWidget(m_openFolder);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    // The dialog is exactly as tall as what it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_openFolder, &QPushButton::clicked, this, &AboutWindow::openStoreFolder);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    CloseShortcut::install(*this);
    retranslate();
}

QString AboutWindow::version() {
    // BW_APP_VERSION is fixed when the application is built.
    return QStringLiteral(BW_APP_VERSION);
}

void AboutWindow::openStoreFolder() {
    // The store file selected in its folder; without a file manager on the bus, the folder alone.
    if (!QFileInfo::exists(m_storeFile)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_storeFolder));
        return;
    }
    // If the file manager could not show the file, the callback opens the folder instead. The
    // folder is captured by value, so the callback does not read the dialog's members.
    FileManagerReveal::showItem(m_storeFile, this, [folder = m_storeFolder](bool shown) {
        if (!shown)
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
}

void AboutWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void AboutWindow::retranslate() {
    setWindowTitle(L("Brindlewick について"));
    m_summary->setText(L(
        "複数の Claude Code セッションを並べて動かし、どれがあなたを待っているかを一目で確認できるデスクトップアプリです。"));
    m_version->setText(L("バージョン %@", version()));
    m_licence->setText(L(applicationLicenceKey()));
    m_dataHeading->setText(L("データの保存場所"));
    m_storeLabel->setText(L("保存フォルダ:"));
    m_settingsLabel->setText(L("設定ファイル:"));
    m_openFolder->setText(L("保存フォルダを開く"));
    m_close->setText(L("閉じる"));
    // Wide enough for the whole title in the window manager's bar (its font is usually bold and
    // a little larger), beside the bar's buttons; the summary wraps within that width.
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    // Example: a 300-pixel title gives titleWidth 460, and 460 minus 120 is 340, so the summary's
    // minimum becomes the floor of 360.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 160;
    // With the fixed-size layout constraint, the dialog's width follows this minimum.
    m_summary->setMinimumWidth(std::max(360, titleWidth - 120));
}

} // namespace Brindlewick
