/*
 * Shows a project's start page on the dashboard. When one is stored there is a row with open,
 * stored-text and edit controls; when none is stored there is a single set button. An error row
 * below shows the last failed opening. render reads the project from the ModelContext and rebuilds
 * every visible state from it together with m_isOpening and m_openError. Each change therefore
 * ends in render, and it also runs when the context reports a change touching the project. open
 * hands the page to StartPageOpener and waits for its callback. presentEditor shows a
 * StartPageEditor whose actions call saveDraft and clearStartPage, which write the project and
 * roll the context back when saving fails.
 */
#include "views/dashboard/startpagesection.h"

#include "base/localization.h"
#include "base/logging.h"
#include "models/project.h"
#include "persistence/appsupportpaths.h"
#include "persistence/modelcontext.h"
#include "services/workspace/startpage.h"
#include "services/workspace/startpageopener.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/dashboard/livedesktopopening.h"
#include "views/dashboard/startpageeditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// One line of text cut in the middle when it does not fit; the whole text is the tooltip.
class MiddleElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // The whole text is kept for painting, the tooltip and the accessible name; updateGeometry is
    // needed because the size hint depends on the text's width.
    void setFullText(const QString &text) {
        m_full = text;
        setToolTip(text);
        setAccessibleName(text);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        // Asks for the full text's width plus 2 pixels, so the layout shows the whole text when
        // there is room.
        return QSize(fontMetrics().horizontalAdvance(m_full) + 2, QLabel::sizeHint().height());
    }
    // A small minimum lets the row shrink the label, and paintEvent then cuts the text to fit.
    QSize minimumSizeHint() const override { return QSize(40, QLabel::minimumSizeHint().height()); }

protected:
    // Only m_full is painted, since QLabel's own text is never set; elidedText keeps both ends of
    // a long path and drops its middle to fit width().
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(m_full, Qt::ElideMiddle, width()));
    }

private:
    QString m_full;
};

} // namespace

StartPageSection::StartPageSection(const QUuid &projectID, ModelContext &context, DesktopOpening *desktop,
                                   QWidget *parent)
    : QWidget(parent)
    , m_projectID(projectID)
    , m_context(context)
    , m_desktop(desktop) {
    setObjectName(QStringLiteral("startPageSection"));
    // Without a given DesktopOpening the section makes its own LiveDesktopOpening as a child, so
    // Qt deletes it with the section.
    if (!m_desktop) {
        m_liveDesktop = new LiveDesktopOpening(this);
        m_desktop = m_liveDesktop;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_openButton = new QToolButton(this);
    m_openButton->setObjectName(QStringLiteral("startPageOpen"));
    m_openButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_openButton, &QToolButton::clicked, this, &StartPageSection::open);
    row->addWidget(m_openButton);
    auto *stored = new MiddleElidedLabel(this);
    stored->setObjectName(QStringLiteral("startPageText"));
    QFont sf = stored->font();
    sf.setPointSizeF(sf.pointSizeF() * 0.85);
    stored->setFont(sf);
    makeSecondary(stored);
    // Preferred lets the label shrink toward its minimum width when the row is narrow.
    stored->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_stored = stored;
    row->addWidget(m_stored);
    m_editButton = new QToolButton(this);
    m_editButton->setObjectName(QStringLiteral("startPageEdit"));
    m_editButton->setAutoRaise(true);
    connect(m_editButton, &QToolButton::clicked, this, [this] { presentEditor(); });
    row->addWidget(m_editButton);
    m_setButton = new QToolButton(this);
    m_setButton->setObjectName(QStringLiteral("startPageSet"));
    m_setButton->setAutoRaise(true);
    m_setButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_setButton, &QToolButton::clicked, this, [this] { presentEditor(); });
    row->addWidget(m_setButton);
    row->addStretch(1);
    column->addLayout(row);

    m_errorBox = new QWidget(this);
    auto *errorRow = new QHBoxLayout(m_errorBox);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(6);
    m_errorIcon = new QLabel(m_errorBox);
    m_errorText = wrappingLabel(m_errorBox, 0.85);
    m_errorText->setObjectName(QStringLiteral("startPageOpenError"));
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    makeAccented(m_errorText, QColor(0xFF, 0x3B, 0x30));
    errorRow->addWidget(m_errorIcon, 0, Qt::AlignTop);
    errorRow->addWidget(m_errorText, 1);
    column->addWidget(m_errorBox);

    // Only changes touching this project redraw the section.
    connect(&m_context, &ModelContext::changed, this, [this](const ChangeSet &cs) {
        if (cs.touches(m_projectID))
            render();
    });
    render();
}

StartPageSection::~StartPageSection() = default;

StartPageEditor *StartPageSection::editor() const {
    return m_editor;
}

void StartPageSection::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        render();
    QWidget::changeEvent(event);
}

void StartPageSection::render() {
    const Project *project = m_context.find<Project>(m_projectID);
    // A missing project, no start page and an empty start page all count as none, which shows only
    // the set button.
    const QString stored = project ? project->startPage().value_or(QString()) : QString();
    const bool has = !stored.isEmpty();
    m_openButton->setVisible(has);
    m_stored->setVisible(has);
    m_editButton->setVisible(has);
    m_setButton->setVisible(!has);
    // The button is disabled while an opening runs, so a second click cannot start another; open
    // checks m_isOpening as well.
    m_openButton->setEnabled(!m_isOpening);
    m_openButton->setText(m_isOpening ? L("開いています…") : L("スタートページを開く"));
    // Symbols drawn in the text colour read on light and dark palettes alike.
    const qreal dpr = devicePixelRatioF();
    const QColor text = palette().color(QPalette::ButtonText);
    m_openButton->setIcon(QIcon(
        symbolPixmap(m_isOpening ? QStringLiteral("arrow.triangle.2.circlepath") : QStringLiteral("book"), 16,
                     text, dpr)));
    m_editButton->setIcon(QIcon(symbolPixmap(QStringLiteral("pencil"), 16, text, dpr)));
    m_setButton->setIcon(QIcon(symbolPixmap(QStringLiteral("book.badge.plus"), 16, text, dpr)));
    m_errorIcon->setPixmap(
        symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), 14, QColor(0xFF, 0x3B, 0x30), dpr));
    // The cast holds because m_stored is always the MiddleElidedLabel built in the constructor.
    static_cast<MiddleElidedLabel *>(m_stored)->setFullText(stored);
    m_editButton->setToolTip(L("スタートページを編集"));
    m_editButton->setAccessibleName(L("スタートページを編集"));
    m_setButton->setText(L("スタートページを設定"));
    m_errorText->setText(m_openError.value_or(QString()));
    // The error row stays visible until the next opening, save or clear resets m_openError.
    m_errorBox->setVisible(m_openError.has_value());
}

void StartPageSection::open() {
    const Project *project = m_context.find<Project>(m_projectID);
    // Nothing happens without a project or a non-empty start page, or while another opening is
    // still running.
    if (!project || !project->startPage() || project->startPage()->isEmpty() || m_isOpening)
        return;
    // The busy state is set and the old error cleared before render, so the button shows progress
    // at once.
    m_isOpening = true;
    m_openError.reset();
    render();
    const QUuid id = m_projectID;
    StartPageOpener::open(*project->startPage(), project->rootPath(), id, AppSupportPaths::startPagesRoot(),
                          *m_desktop, this, [this, id](std::optional<StartPageOpenError> error) {
                              // The result is applied only while the section still shows the
                              // project that the opening was started for.
                              if (id != m_projectID)
                                  return;
                              m_isOpening = false;
                              // The opener's message is kept and rendered under the row.
                              if (error)
                                  m_openError = error->message();
                              render();
                              // Emitted after render, so listeners find the row already showing
                              // the outcome.
                              Q_EMIT openingFinished();
                          });
}

StartPageEditor *StartPageSection::presentEditor() {
    const Project *project = m_context.find<Project>(m_projectID);
    if (!project)
        return nullptr;
    // m_editor is a QPointer that becomes null when WA_DeleteOnClose deletes the editor; an open
    // editor is raised again rather than duplicated.
    if (m_editor) {
        m_editor->raise();
        m_editor->activateWindow();
        return m_editor;
    }
    // Decides whether the editor offers its clear button.
    const bool stored = project->startPage() && !project->startPage()->isEmpty();
    m_editor = new StartPageEditor(
        project->startPage().value_or(QString()), project->rootPath(), stored,
        [this](const QString &draft) { return saveDraft(draft); },
        [this](const QString &) { return clearStartPage(); }, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    // Opens window-modal and returns at once; the actions run later from the editor's buttons.
    m_editor->open();
    return m_editor;
}

std::optional<QString> StartPageSection::saveDraft(const QString &draft) {
    Project *project = m_context.find<Project>(m_projectID);
    if (!project)
        return L("スタートページの保存に失敗しました。");
    // The draft is checked against the project root first; a failed check returns its message and
    // leaves the project untouched, so nothing needs rolling back.
    const auto classified = StartPage::classify(draft, project->rootPath());
    if (!classified)
        return StartPage::message(classified.error());
    // Stored exactly as received; the editor already trimmed it.
    project->setStartPage(draft);
    // On failure saveContext has rolled the context back, so the project does not keep an unsaved
    // value.
    if (!saveContext("スタートページの保存"))
        return L("スタートページの保存に失敗しました。");
    // A new start page makes the error of an earlier opening stale.
    m_openError.reset();
    render();
    return std::nullopt;
}

std::optional<QString> StartPageSection::clearStartPage() {
    Project *project = m_context.find<Project>(m_projectID);
    if (!project)
        return L("スタートページの保存に失敗しました。");
    // std::nullopt marks no start page, so render then shows the set button.
    project->setStartPage(std::nullopt);
    if (!saveContext("スタートページのクリア"))
        return L("スタートページの保存に失敗しました。");
    m_openError.reset();
    render();
    return std::nullopt;
}

// `action` only names the step in the log message.
bool StartPageSection::saveContext(const char *action) {
    const auto saved = m_context.save();
    if (saved)
        return true;
    // Rolling back discards the unsaved change made just before the save, such as setStartPage.
    m_context.rollback();
    qCCritical(lcStartPage, "%sに失敗: %s", action, qUtf8Printable(saved.error().description));
    return false;
}

} // namespace Brindlewick
