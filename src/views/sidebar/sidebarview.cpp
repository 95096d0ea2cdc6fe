/*
 * Shows the sidebar list and keeps it in step with the store and the app's selection. The list
 * holds fixed board and hook-log rows, a heading and one row per project. rebuild() recreates
 * every row from sortedProjects whenever a store change touches projects, and scheduleRebuild
 * merges bursts of changes into one rebuild. It then calls syncSelectionFromModel to mark the row
 * matching AppModel's selection; m_syncing keeps these programmatic changes from being written
 * back by onCurrentItemChanged. Add, rename, recolour, delete and reorder all write to the store,
 * and the rows follow through its change signal. Questions go through m_prompts.
 */
#include "views/sidebar/sidebarview.h"

#include "base/backgroundtask.h"
#include "base/localization.h"
#include "base/logging.h"
#include "models/project.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/projects/projectcolorpalette.h"
#include "services/projects/projectcontroller.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/text/colorhex.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/sidebar/livesidebarprompts.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// Custom item data: KindRole holds a RowKind as an int, and ProjectIDRole holds the project id on
// project rows. DotColorRole is present only when the project's colour parsed.
enum Role { KindRole = Qt::UserRole + 1, ProjectIDRole, DotColorRole };
// board and hookLog are selectable fixed rows, header and empty are display-only text, and project
// rows are selectable and draggable.
enum class RowKind { board, hookLog, header, project, empty };

// Draws a row: symbol, name truncated in the middle, and the project's colour dot.
class SidebarDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const auto kind = RowKind(index.data(KindRole).toInt());
        // Rows are at least 28 pixels high and headings at least 30, and never smaller than the
        // style's own hint.
        s.setHeight(std::max(s.height(), kind == RowKind::header ? 30 : 28));
        return s;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const auto kind = RowKind(index.data(KindRole).toInt());
        // Headings and the empty-list note are drawn as plain secondary-coloured text, with no
        // icon or selection look. Headings are smaller, bold and pushed 6 pixels down; the note is
        // indented 14.
        if (kind == RowKind::header || kind == RowKind::empty) {
            painter->save();
            QFont f = option.font;
            if (kind == RowKind::header) {
                f.setPointSizeF(f.pointSizeF() * 0.85);
                f.setBold(true);
            }
            painter->setFont(f);
            painter->setPen(secondaryTextColor(option.palette, QPalette::Base, QPalette::Text));
            const QRect r = option.rect.adjusted(kind == RowKind::header ? 10 : 14,
                                                 kind == RowKind::header ? 6 : 0, -8, 0);
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
            painter->restore();
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Middle elision keeps both the start and the end of long names visible.
        opt.textElideMode = Qt::ElideMiddle;
        const QVariant dot = index.data(DotColorRole);
        // With a dot, the text area loses 18 pixels on the right. The name then stops short of the
        // 9-pixel dot, which is drawn from 16 to 7 pixels inside the right edge.
        if (dot.isValid())
            opt.rect.adjust(0, 0, -18, 0);
        QStyledItemDelegate::paint(painter, opt, index);
        if (dot.isValid()) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(dot.value<QColor>());
            const QRect full = option.rect;
            // The dot uses the full row rectangle and is vertically centred: it starts 4.5 pixels
            // above the centre and is 9 high.
            painter->drawEllipse(QRectF(full.right() - 16, full.center().y() - 4.5, 9, 9));
            painter->restore();
        }
    }
};

// The list, with drops of project rows turned into a new order instead of moved items: the order
// lives in the store, and the rows are rebuilt from it.
class ProjectList final : public QListWidget {
public:
    // Receives the drop position in viewport coordinates in place of Qt's default move of items.
    std::function<void(const QPoint &)> onDrop;

    using QListWidget::QListWidget;

    // The project index of the row, counting only project rows; -1 for other rows.
    int projectIndex(int row) const {
        // Counting starts at -1 and rises for each project row up to and including row; a
        // non-project row at row itself gives -1. Example: with rows board, hook log, heading, A,
        // B, row 4 gives 1 and row 2 gives -1.
        int index = -1;
        for (int i = 0; i <= row && i < count(); ++i) {
            if (RowKind(item(i)->data(KindRole).toInt()) == RowKind::project)
                ++index;
            else if (i == row)
                return -1;
        }
        return index;
    }
    // The last row's index plus one. With only the empty note last this is -1 + 1 = 0; with A and
    // B it is 2.
    int projectCount() const { return projectIndex(count() - 1) + 1; }

protected:
    void dropEvent(QDropEvent *event) override {
        // Skipping the base class and reporting IgnoreAction keep the list from moving or deleting
        // the dragged items itself. The new order comes only from the store.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (onDrop)
            onDrop(event->pos());
    }
};

} // namespace

SidebarView::SidebarView(ModelContext &context, AppModel &appModel, const GitService &git,
                         SessionProcessManager &processes, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_appModel(appModel)
    , m_git(git)
    , m_processes(processes)
    , m_prompts(std::make_unique<LiveSidebarPrompts>()) {
    setObjectName(QStringLiteral("sidebar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(12, 0, 8, 2);
    m_title = new QLabel(QStringLiteral("Brindlewick"), this);
    QFont tf = m_title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.15);
    m_title->setFont(tf);
    top->addWidget(m_title, 1);
    m_addButton = new QToolButton(this);
    m_addButton->setObjectName(QStringLiteral("addProjectButton"));
    m_addButton->setIcon(symbolIcon(QStringLiteral("plus")));
    m_addButton->setAutoRaise(true);
    top->addWidget(m_addButton);
    layout->addLayout(top);

    auto *list = new ProjectList(this);
    m_list = list;
    m_list->setObjectName(QStringLiteral("sidebarList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setItemDelegate(new SidebarDelegate(m_list));
    m_list->setIconSize(QSize(16, 16));
    m_list->setUniformItemSizes(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // InternalMove only lets drags start and land inside the list; the actual move is replaced by
    // ProjectList::dropEvent.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->onDrop = [this](const QPoint &pos) { dropAt(pos); };
    layout->addWidget(m_list, 1);

    // The notice banner: a capsule at the bottom that fades in and out.
    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("sidebarInfoBanner"));
    m_banner->setWordWrap(true);
    m_banner->setAlignment(Qt::AlignCenter);
    m_banner->setTextFormat(Qt::PlainText);
    m_banner->setContentsMargins(12, 8, 12, 8);
    m_banner->setStyleSheet(
        QStringLiteral("QLabel#sidebarInfoBanner { background: palette(midlight); border-radius: 14px; }"));
    // This opacity effect is the property that both showInfo and the timer animate.
    m_banner->setGraphicsEffect(new QGraphicsOpacityEffect(m_banner));
    m_banner->hide();
    layout->addWidget(m_banner, 0, Qt::AlignHCenter);
    m_bannerTimer = new QTimer(this);
    m_bannerTimer->setSingleShot(true);
    m_bannerTimer->setInterval(2500);
    // After 2.5 s the message is cleared and the banner fades out over 200 ms. It is hidden at the
    // end only if no newer message arrived during the fade.
    connect(m_bannerTimer, &QTimer::timeout, this, [this] {
        m_infoMessage.clear();
        auto *fade = new QPropertyAnimation(m_banner->graphicsEffect(), "opacity", m_banner);
        fade->setDuration(200);
        fade->setEasingCurve(QEasingCurve::InOutQuad);
        fade->setEndValue(0.0);
        connect(fade, &QPropertyAnimation::finished, m_banner, [this] {
            if (m_infoMessage.isEmpty())
                m_banner->hide();
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });

    connect(m_addButton, &QToolButton::clicked, this, &SidebarView::addProject);
    connect(m_list, &QListWidget::currentItemChanged, this, &SidebarView::onCurrentItemChanged);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QListWidgetItem *item = m_list->itemAt(pos);
        // Only project rows have a context menu.
        if (!item || RowKind(item->data(KindRole).toInt()) != RowKind::project)
            return;
        // The menu, and the actions it owns, are deleted as soon as exec returns.
        std::unique_ptr<QMenu> menu(contextMenuFor(item->data(ProjectIDRole).toUuid(), this));
        menu->exec(m_list->viewport()->mapToGlobal(pos));
    });
    connect(&m_appModel, &AppModel::selectionChanged, this, &SidebarView::syncSelectionFromModel);
    // Changes that do not touch projects leave the list alone.
    connect(&m_context, &ModelContext::changed, this, [this](const ChangeSet &cs) {
        if (cs.touches(EntityKind::Project))
            scheduleRebuild();
    });
    retranslate();
    rebuild();
}

SidebarView::~SidebarView() = default;

void SidebarView::setPrompts(std::unique_ptr<SidebarPrompts> prompts) {
    m_prompts = std::move(prompts);
}

void SidebarView::retranslate() {
    m_addButton->setText(L("プロジェクトを追加"));
    m_addButton->setAccessibleName(L("プロジェクトを追加"));
    m_list->setAccessibleName(L("サイドバー"));
    m_addButton->setToolTip(
        L("フォルダを選択してプロジェクトを追加します（git リポジトリならルートに束ねます）。"));
}

void SidebarView::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Rows are rebuilt too, since texts such as the heading and the empty note are set only
        // when rows are created.
        rebuild();
    }
    QWidget::changeEvent(event);
}

void SidebarView::scheduleRebuild() {
    // Many changes in one event-loop turn produce a single rebuild; the flag stays set until the
    // zero-delay timer runs.
    if (m_rebuildScheduled)
        return;
    m_rebuildScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_rebuildScheduled = false;
        rebuild();
    });
}

void SidebarView::rebuild() {
    // The currentItemChanged signals caused by clearing and refilling the list must not be taken
    // as user choices.
    m_syncing = true;
    m_list->clear();
    auto add = [this](RowKind kind, const QString &text, const QString &symbol) {
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(KindRole, int(kind));
        if (!symbol.isEmpty())
            item->setIcon(symbolIcon(symbol));
        // Headings and the empty note are enabled but not selectable, so the user can neither pick
        // nor drag them.
        if (kind == RowKind::header || kind == RowKind::empty)
            item->setFlags(Qt::ItemIsEnabled);
        else if (kind == RowKind::project)
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        else
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return item;
    };
    add(RowKind::board, L("ボード"), QStringLiteral("rectangle.3.group"));
    add(RowKind::hookLog, L("フックログ"), QStringLiteral("list.bullet.rectangle"));
    add(RowKind::header, L("プロジェクト"), {});

    const auto projects = sortedProjects();
    if (projects.empty())
        add(RowKind::empty, L("プロジェクトがありません"), {});
    for (const Project *p : projects) {
        auto *item = add(RowKind::project, p->displayName(), QStringLiteral("folder"));
        item->setData(ProjectIDRole, p->id());
        item->setToolTip(p->rootPath());
        // A project without a colour, or with a hex that ColorHex::rgb rejects, gets no
        // DotColorRole and so no dot.
        if (p->colorHex()) {
            if (const auto rgb = ColorHex::rgb(*p->colorHex()))
                item->setData(DotColorRole, QColor::fromRgbF(rgb->red, rgb->green, rgb->blue));
        }
    }
    m_syncing = false;
    // The selection is restored from the model after every rebuild, not carried over from the old
    // rows.
    syncSelectionFromModel();
}

void SidebarView::syncSelectionFromModel() {
    // No selection in the model counts as the board.
    const SidebarItem want = m_appModel.selection().value_or(SidebarItem::board());
    m_syncing = true;
    QListWidgetItem *match = nullptr;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const auto kind = RowKind(item->data(KindRole).toInt());
        if ((want.kind == SidebarItem::Kind::board && kind == RowKind::board) ||
            (want.kind == SidebarItem::Kind::hookLog && kind == RowKind::hookLog) ||
            (want.kind == SidebarItem::Kind::project && kind == RowKind::project &&
             item->data(ProjectIDRole).toUuid() == want.projectID)) {
            match = item;
            break;
        }
    }
    // If the wanted row is missing, no row is current and the list selection is cleared. The
    // model's selection is left unchanged, because m_syncing blocks the write-back.
    m_list->setCurrentItem(match);
    if (!match)
        m_list->clearSelection();
    m_syncing = false;
}

void SidebarView::onCurrentItemChanged(QListWidgetItem *current) {
    // Changes made by rebuild or sync are ignored, and so is a null current item.
    if (m_syncing || !current)
        return;
    switch (RowKind(current->data(KindRole).toInt())) {
    case RowKind::board:
        m_appModel.setSelection(SidebarItem::board());
        break;
    case RowKind::hookLog:
        m_appModel.setSelection(SidebarItem::hookLog());
        break;
    case RowKind::project:
        m_appModel.setSelection(SidebarItem::project(current->data(ProjectIDRole).toUuid()));
        break;
    default:
        break;
    }
}

std::vector<Project *> SidebarView::sortedProjects() const {
    FetchDescriptor<Project> d;
    // Projects are ordered by sortOrder, with creation time breaking ties so that equal sort
    // orders still have a fixed order.
    d.sortBefore = [](const Project *a, const Project *b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->createdAt() < b->createdAt();
    };
    return m_context.fetch(d);
}

void SidebarView::addProject() {
    // Only one add runs at a time; the button is also disabled while an add is in progress.
    if (m_adding)
        return;
    const std::optional<QString> folder = m_prompts->chooseFolder(window());
    if (!folder)
        return;
    addFolder(*folder);
}

void SidebarView::addFolder(const QString &folder) {
    if (m_adding)
        return;
    m_adding = true;
    m_addButton->setEnabled(false);
    // git answers on a worker thread; the store is written back here.
    runInBackground(
        this, [git = m_git, folder] { return ProjectController::candidateRoot(folder, git); },
        [this](const QString &candidate) {
            // The flag and button are released before the store write. A modal failure alert
            // therefore does not leave adding blocked.
            m_adding = false;
            m_addButton->setEnabled(true);
            // A reused existing project is selected like a new one and only gets an informational
            // notice, not an error.
            const auto outcome = ProjectController::addOrReuseProject(candidate, m_context);
            if (!outcome) {
                m_prompts->showAlert(window(), L("プロジェクトを追加できません"),
                                     outcome.error().description());
                // addFinished is emitted on both the failure path and the success path.
                Q_EMIT addFinished();
                return;
            }
            Project *project = outcome.value().project;
            // If the new row is not in the list yet, the scheduled rebuild selects it later,
            // because every rebuild ends by syncing from the model.
            m_appModel.setSelection(SidebarItem::project(project->id()));
            if (outcome.value().kind == ProjectController::AddOutcome::Kind::reused)
                showInfo(L("「%@」は既に追加済みです", project->displayName()));
            Q_EMIT addFinished();
        });
}

void SidebarView::showInfo(const QString &message) {
    m_infoMessage = message;
    m_banner->setText(message);
    m_banner->show();
    auto *effect = static_cast<QGraphicsOpacityEffect *>(m_banner->graphicsEffect());
    auto *fade = new QPropertyAnimation(effect, "opacity", m_banner);
    fade->setDuration(200);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    // At full opacity, as on the first show, the fade starts from 0. During a fade it continues
    // from the current partial opacity.
    fade->setStartValue(effect->opacity() < 1.0 ? effect->opacity() : 0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    m_bannerTimer->start(); // a newer notice restarts the 2.5 seconds
}

void SidebarView::beginRename(const QUuid &projectID) {
    Project *project = m_context.find<Project>(projectID);
    if (!project)
        return;
    const std::optional<QString> name = m_prompts->askRename(window(), project->displayName());
    // The dialog may have outlived the project.
    project = m_context.find<Project>(projectID);
    // A cancelled dialog and a project that vanished both end here without any store change.
    if (!name || !project)
        return;
    // On success nothing more is needed here, because the store change triggers the rebuild.
    // Failures are shown as an alert.
    if (const auto renamed = ProjectController::renameProject(project, *name, m_context); !renamed)
        m_prompts->showAlert(window(), L("操作に失敗しました"), renamed.error().description());
}

void SidebarView::setProjectColor(const QUuid &projectID, const std::optional<QString> &hex) {
    Project *project = m_context.find<Project>(projectID);
    if (!project)
        return;
    // A null hex clears the colour; this is what the menu's none entry passes.
    if (const auto set = ProjectController::setColorHex(hex, project, m_context); !set)
        m_prompts->showAlert(window(), L("操作に失敗しました"), set.error().description());
}

void SidebarView::attemptDelete(const QUuid &projectID) {
    Project *project = m_context.find<Project>(projectID);
    if (!project)
        return;
    const auto readiness = ProjectController::deletionReadiness(
        project, m_context, [this](const QUuid &id) { return m_processes.hasTerminal(id); });
    // Any blocking session stops the deletion before confirmation is even asked.
    if (readiness.blockingSessions > 0) {
        m_prompts->showAlert(
            window(), L("削除できません"),
            L("「%@」には稼働中または worktree のセッションが %lld 件あります。先にそれらのセッションを閉じてください（閉じると worktree も後始末されます）。",
              project->displayName(), qlonglong(readiness.blockingSessions)));
        return;
    }
    const QString message = L(
        "「%@」を削除します。セッション %lld 件・タスク %lld 件・メモ %lld 件も一緒に削除されます。元に戻せません。",
        project->displayName(), qlonglong(readiness.sessionCount), qlonglong(readiness.taskCount),
        qlonglong(readiness.noteCount));
    if (!m_prompts->confirmDelete(window(), message))
        return;
    // The project is looked up again after the modal, since it may have been removed while the
    // dialog was open.
    project = m_context.find<Project>(projectID);
    if (!project)
        return;
    // The selection is checked before deleting. If the deleted project was selected, the selection
    // moves to the board rather than pointing at a missing project.
    const bool wasSelected = m_appModel.selection() == SidebarItem::project(projectID);
    if (const auto removed = ProjectController::deleteProject(project, m_context); !removed) {
        m_prompts->showAlert(window(), L("操作に失敗しました"), removed.error().description());
        return;
    }
    if (wasSelected)
        m_appModel.setSelection(SidebarItem::board());
}

void SidebarView::dropAt(const QPoint &viewportPos) {
    auto *list = static_cast<ProjectList *>(m_list);
    std::set<int> rows;
    // Only the selected project rows move, as indexes among projects; a selection without project
    // rows ends here.
    for (QListWidgetItem *selected : list->selectedItems()) {
        const int index = list->projectIndex(list->row(selected));
        if (index >= 0)
            rows.insert(index);
    }
    if (rows.empty())
        return;
    // The gap under the pointer: above a row's middle is before it, below is after it; the fixed
    // rows and the heading are above every project, empty space below is after the last.
    const int n = list->projectCount();
    int destination = n;
    if (QListWidgetItem *target = list->itemAt(viewportPos)) {
        const int index = list->projectIndex(list->row(target));
        if (index >= 0)
            destination = viewportPos.y() < list->visualItemRect(target).center().y() ? index : index + 1;
        else
            destination = 0;
    }
    // Clamping keeps the destination within 0 to n.
    moveProjects(rows, std::clamp(destination, 0, n));
}

void SidebarView::moveProjects(const std::set<int> &rows, int destination) {
    const auto projects = sortedProjects();
    // The indexes in rows came from the same sorted order, so sortedProjects must be re-read here
    // to match them.
    applyOrder(ProjectReorder::reordered(int(projects.size()), rows, destination), projects);
}

void SidebarView::moveProject(int index, ProjectReorder::Direction direction) {
    const auto projects = sortedProjects();
    const auto [rows, destination] = ProjectReorder::oneStep(int(projects.size()), index, direction);
    // Empty rows from oneStep mean there is nothing to move, so the order is left untouched.
    if (rows.empty())
        return;
    applyOrder(ProjectReorder::reordered(int(projects.size()), rows, destination), projects);
}

void SidebarView::applyOrder(const std::vector<int> &order, const std::vector<Project *> &projects) {
    bool identity = true;
    // An order equal to 0, 1, 2, … changes nothing and is neither written nor saved.
    for (int i = 0; i < int(order.size()); ++i)
        identity = identity && order[size_t(i)] == i;
    if (identity)
        return;
    // Every project gets its position, so gaps and ties disappear.
    for (int i = 0; i < int(order.size()); ++i)
        projects[size_t(order[size_t(i)])]->setSortOrder(i);
    // A failed save is only logged; the new sort orders stay set on the projects in memory.
    if (const auto saved = m_context.save(); !saved)
        qCCritical(lcProjectReorder, "プロジェクト並べ替えの保存に失敗: %s",
                   qUtf8Printable(saved.error().description));
}

QMenu *SidebarView::contextMenuFor(const QUuid &projectID, QWidget *parent) {
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("projectContextMenu"));
    menu->addAction(L("名前を変更…"), this, [this, projectID] { beginRename(projectID); })
        ->setObjectName(QStringLiteral("renameProject"));
    QMenu *colors = menu->addMenu(L("色"));
    colors->setObjectName(QStringLiteral("projectColorMenu"));
    // Each palette colour gets an action with a 12-pixel dot icon, and its hex is also stored as
    // the action's data.
    for (const ProjectColor &c : ProjectColorPalette::options()) {
        QPixmap dot(12, 12);
        dot.fill(Qt::transparent);
        {
            QPainter painter(&dot);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(QLatin1Char('#') + c.hex));
            painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        }
        QAction *a = colors->addAction(QIcon(dot), L(c.name), this,
                                       [this, projectID, hex = c.hex] { setProjectColor(projectID, hex); });
        a->setData(c.hex);
    }
    colors->addSeparator();
    colors->addAction(L("なし"), this, [this, projectID] { setProjectColor(projectID, std::nullopt); })
        ->setObjectName(QStringLiteral("noColor"));
    menu->addSeparator();
    // The move actions appear only when the project is found in the sorted list. Their captured
    // index is the position at the moment the menu was built.
    const auto projects = sortedProjects();
    const auto it = std::find_if(projects.begin(), projects.end(),
                                 [&](const Project *p) { return p->id() == projectID; });
    if (it != projects.end()) {
        const int index = int(it - projects.begin());
        const int n = int(projects.size());
        QAction *up = menu->addAction(L("上へ移動"), this,
                                      [this, index] { moveProject(index, ProjectReorder::Direction::up); });
        up->setObjectName(QStringLiteral("moveUp"));
        // Up is disabled on the first project and down on the last; with a single project both are
        // disabled.
        up->setEnabled(index > 0 && index < n);
        QAction *down = menu->addAction(
            L("下へ移動"), this, [this, index] { moveProject(index, ProjectReorder::Direction::down); });
        down->setObjectName(QStringLiteral("moveDown"));
        down->setEnabled(index < n - 1);
        menu->addSeparator();
    }
    menu->addAction(L("削除…"), this, [this, projectID] { attemptDelete(projectID); })
        ->setObjectName(QStringLiteral("deleteProject"));
    return menu;
}

} // namespace Brindlewick
