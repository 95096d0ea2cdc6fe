/*
 * Builds the open-with chooser. The constructor lays out a label, a list and the Open and Cancel
 * buttons, then fetches the application choices in the background and hands them to fill. fill
 * adds a bold, unselectable header row for each non-empty group, followed by one row per
 * application carrying its id under idRole. Header rows have no id, so the Open button,
 * double-clicks and chosenApplicationID all treat them as no choice. m_loaded and
 * applicationsLoaded mark when the list is complete.
 */
#include "views/files/openwithdialog.h"

#include "base/backgroundtask.h"
#include "base/localization.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// Item data role holding an application id; an empty value marks a section header.
constexpr int idRole = Qt::UserRole + 1;

QIcon applicationIcon(const QString &iconName) {
    // An icon name may be empty, an absolute file path or a theme name; empty and unknown theme
    // names fall back to the generic executable icon.
    if (iconName.isEmpty())
        return QIcon::fromTheme(QStringLiteral("application-x-executable"));
    if (iconName.startsWith(QLatin1Char('/')))
        return QIcon(iconName);
    return QIcon::fromTheme(iconName, QIcon::fromTheme(QStringLiteral("application-x-executable")));
}

} // namespace

OpenWithDialog::OpenWithDialog(const QString &path, QWidget *parent)
    : QDialog(parent)
    , m_path(path) {
    setObjectName(QStringLiteral("openWithDialog"));
    const QString name = QFileInfo(path).fileName();
    setWindowTitle(L("このアプリケーションで開く…"));
    auto *layout = new QVBoxLayout(this);
    m_message = new QLabel(L("「%@」を開くアプリケーションを選択", name), this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("openWithApplications"));
    m_list->setAccessibleName(m_message->text()); // the question above it is what the list answers
    m_list->setIconSize(QSize(24, 24));
    m_list->setUniformItemSizes(false);
    layout->addWidget(m_list, 1);
    m_buttons = new QDialogButtonBox(this);
    QPushButton *open = m_buttons->addButton(L("開く"), QDialogButtonBox::AcceptRole);
    m_buttons->addButton(L("キャンセル"), QDialogButtonBox::RejectRole);
    // Open stays disabled until the current row carries an id, which the currentItemChanged
    // handler below checks.
    open->setEnabled(false);
    open->setDefault(true);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentItemChanged, this, [open](QListWidgetItem *item) {
        open->setEnabled(item && !item->data(idRole).toString().isEmpty());
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // Double-clicking a header row does nothing; on an application row it accepts as if Open
        // were pressed.
        if (!item->data(idRole).toString().isEmpty())
            accept();
    });
    resize(420, 480);
    // The application database is read from disk (all desktop files the first time).
    runInBackground(
        this, [path] { return DesktopApplications::applicationsForFile(path); },
        [this](const ApplicationChoices &choices) { fill(choices); });
}

QString OpenWithDialog::chosenApplicationID() const {
    const QListWidgetItem *item = m_list->currentItem();
    // Empty with no current row, and also for a header row, since it has no idRole data.
    return item ? item->data(idRole).toString() : QString();
}

void OpenWithDialog::fill(const ApplicationChoices &choices) {
    if (!choices.recommended.isEmpty()) {
        addSection(L("おすすめのアプリケーション"));
        for (const DesktopApplication &a : choices.recommended)
            addApplication(a);
    }
    if (!choices.others.isEmpty()) {
        addSection(L("その他のアプリケーション"));
        for (const DesktopApplication &a : choices.others)
            addApplication(a);
    }
    if (m_list->count() == 0)
        addSection(L("アプリケーションが見つかりません"));
    m_loaded = true;
    Q_EMIT applicationsLoaded();
}

void OpenWithDialog::addSection(const QString &title) {
    auto *item = new QListWidgetItem(title, m_list);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    item->setFlags(Qt::NoItemFlags);
}

void OpenWithDialog::addApplication(const DesktopApplication &application) {
    auto *item = new QListWidgetItem(applicationIcon(application.iconName), application.name, m_list);
    item->setData(idRole, application.id);
    item->setToolTip(application.executable);
}

} // namespace Brindlewick
