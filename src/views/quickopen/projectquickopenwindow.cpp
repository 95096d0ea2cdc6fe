/*
 * Runs the project quick-open palette. present clears the query, loads the projects from the
 * ModelContext into ProjectQuickOpenModel and shows the window. Each keystroke goes to that model,
 * and render copies its results into QuickOpenResultsModel and picks one of three stacked panels.
 * The event filter on the search field catches arrows, Escape and Return unless an input-method
 * composition is running, and showHighlight pushes the model's highlight into the list view.
 * m_autoClose is told when the window gains, loses or gives up activation and decides when a loss
 * closes the palette.
 */
#include "views/quickopen/projectquickopenwindow.h"

#include "base/localization.h"
#include "models/project.h"
#include "persistence/modelcontext.h"
#include "services/text/colorhex.h"
#include "views/common/closeshortcut.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/quickopen/quickopenresultsmodel.h"
#include "views/quickopen/quickopenrowdelegate.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace Brindlewick {

namespace {

// Scales the point size by 1.35, e.g. a 13 pt base becomes 17.55 pt; used for the search field and
// the empty-panel titles.
QFont titleThree(const QFont &base) {
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * 1.35);
    return f;
}

// An empty-state panel: a large symbol, a title and a line of explanation, centred.
QWidget *emptyPanel(QWidget *parent, const QString &objectName, QLabel *&icon, QLabel *&title,
                    QLabel *&text) {
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    auto *layout = new QVBoxLayout(panel);
    // The stretches above and below keep the icon, title and text together in the vertical middle
    // of the result area.
    layout->addStretch();
    // The labels are handed back through the reference parameters so retranslate can fill them
    // later.
    icon = new QLabel(panel);
    icon->setAlignment(Qt::AlignCenter);
    title = new QLabel(panel);
    title->setAlignment(Qt::AlignCenter);
    QFont tf = titleThree(title->font());
    tf.setBold(true);
    title->setFont(tf);
    title->setWordWrap(true);
    text = secondaryLabel(panel);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch();
    return panel;
}

} // namespace

ProjectQuickOpenWindow::ProjectQuickOpenWindow(ModelContext &context, const QString &home, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_context(context) {
    setObjectName(QStringLiteral("project-quick-open"));
    // Closing only hides the palette, so present can show the same instance again with its models
    // intact.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedWidth(paletteWidth);
    CloseShortcut::install(*this);

    auto *layout = new QVBoxLayout(this);
    // The one-pixel margin keeps every child off the border that paintEvent draws around the edge.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 14, 16, 14);
    searchRow->setSpacing(8);
    m_searchIcon = new QLabel(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("quickOpenSearch"));
    m_search->setFrame(false);
    m_search->setFont(titleThree(m_search->font()));
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette sp = m_search->palette();
    // A transparent base lets the field sit on the window colour painted by paintEvent, with no
    // box of its own.
    sp.setColor(QPalette::Base, Qt::transparent);
    m_search->setPalette(sp);
    // The filter sees key presses before the line edit does, so arrows, Escape and Return drive
    // the list while the caret stays in the field.
    m_search->installEventFilter(this);
    // The icon label is a square as tall as one line of the enlarged font, so it lines up with the
    // typed text; retranslate draws the symbol at this width.
    const int iconSize = QFontMetrics(m_search->font()).height();
    m_searchIcon->setFixedSize(iconSize, iconSize);
    searchRow->addWidget(m_searchIcon);
    searchRow->addWidget(m_search, 1);
    layout->addLayout(searchRow);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("color: palette(mid);"));
    layout->addWidget(divider);

    // Page 0 is the list, page 1 the no-projects panel and page 2 the no-results panel; render
    // switches between them by these indices.
    m_results = new QStackedWidget(this);
    m_results->setFixedHeight(resultsHeight);
    m_list = new QListView(m_results);
    m_list->setObjectName(QStringLiteral("quickOpenResults"));
    m_list->setFrameShape(QFrame::NoFrame);
    // The list never takes focus, so typing always stays in the search field and the highlight
    // shows only as the list's selection.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    m_list->setContentsMargins(0, 4, 0, 4);
    m_rows = new QuickOpenResultsModel(home, this);
    m_list->setModel(m_rows);
    m_list->setItemDelegate(new QuickOpenRowDelegate(m_list));
    m_results->addWidget(m_list);
    m_results->addWidget(emptyPanel(m_results, QStringLiteral("noProjects"), m_noProjectsIcon,
                                    m_noProjectsTitle, m_noProjectsText));
    m_results->addWidget(emptyPanel(m_results, QStringLiteral("noResults"), m_noResultsIcon, m_noResultsTitle,
                                    m_noResultsText));
    m_noProjectsText->setWordWrap(true);
    m_noResultsText->setWordWrap(true);
    layout->addWidget(m_results);
    // The height is fixed once from the layout's hint, so switching panels or result counts never
    // resizes the palette.
    adjustSize();
    setFixedHeight(sizeHint().height());

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Skips the echo when the text already equals the query, e.g. after present cleared both,
        // so render is not run twice.
        if (text == m_model.query())
            return;
        m_model.setQuery(text);
        render();
    });
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { open(index.data(QuickOpenResultsModel::IDRole).toUuid()); });
    connect(&m_context, &ModelContext::changed, this, [this](const ChangeSet &cs) {
        // A change while the palette is open is applied at once, with the query as typed.
        if (isVisible() && cs.touches(EntityKind::Project))
            reloadCandidates();
    });
    retranslate();
}

ProjectQuickOpenWindow::~ProjectQuickOpenWindow() = default;

// Also runs on a palette change, which is why the symbols are drawn again here in the secondary
// text colour; it ends with render so the no-results title is retranslated too.
void ProjectQuickOpenWindow::retranslate() {
    setWindowTitle(L("プロジェクトを開く"));
    m_search->setPlaceholderText(L("プロジェクト名で検索…"));
    m_search->setAccessibleName(L("プロジェクトを検索"));
    m_noProjectsTitle->setText(L("プロジェクトがありません"));
    m_noProjectsText->setText(L("サイドバーの「プロジェクトを追加」から登録できます。"));
    m_noResultsText->setText(L("スペルを確認するか、別の語で検索してください。"));
    const auto secondary = [](const QPalette &p) { return secondaryTextColor(p); };
    showSymbol(m_searchIcon, QStringLiteral("magnifyingglass"), m_searchIcon->width(), secondary);
    showSymbol(m_noProjectsIcon, QStringLiteral("folder.badge.plus"), 40, secondary);
    showSymbol(m_noResultsIcon, QStringLiteral("magnifyingglass"), 40, secondary);
    render();
}

void ProjectQuickOpenWindow::present() {
    // The screen of the window the user was working in, before the palette takes the focus.
    QScreen *screen = nullptr;
    if (QWidget *active = QApplication::activeWindow(); active && active != this)
        screen = active->screen();
    // Fallbacks when no other window is active: the screen under the pointer, then the primary
    // screen.
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();

    // Every showing starts fresh: a stale search is never shown.
    m_model.setQuery(QString());
    m_search->clear();
    m_composing = false;
    reloadCandidates();
    // Goes up by one on each showing, so displayGeneration tells one showing from the next.
    ++m_displayGeneration;
    render();
    m_list->scrollToTop();

    if (screen) {
        const QRect area = screen->availableGeometry();
        // Centres by subtracting half the size, e.g. an area centred at (960, 540) and a 560 × 420
        // palette put the top-left at (680, 330).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    m_search->setFocus(Qt::OtherFocusReason);
    // m_autoClose is told here only when activation has already happened; otherwise changeEvent
    // tells it once the ActivationChange arrives.
    if (isActiveWindow())
        m_autoClose.becameActive();
}

QString ProjectQuickOpenWindow::visiblePanel() const {
    // The empty panels report the object names given in the constructor; the list reports
    // "results".
    return m_results->currentWidget() == m_list ? QStringLiteral("results")
                                                : m_results->currentWidget()->objectName();
}

void ProjectQuickOpenWindow::reloadCandidates() {
    // The sidebar's order: sortOrder, then creation time.
    std::vector<Project *> projects = m_context.fetch<Project>();
    // stable_sort keeps the fetch order for projects equal in both sortOrder and creation time.
    std::stable_sort(projects.begin(), projects.end(), [](const Project *a, const Project *b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->createdAt() < b->createdAt();
    });
    QVector<ProjectQuickOpenModel::Candidate> candidates;
    candidates.reserve(int(projects.size()));
    // Colours are rebuilt from scratch; a project with no hex, or one ColorHex::rgb cannot read,
    // gets no entry and its row shows the folder symbol.
    m_colors.clear();
    for (const Project *p : projects) {
        candidates.push_back({p->id(), p->displayName(), p->rootPath()});
        if (p->colorHex()) {
            if (const auto rgb = ColorHex::rgb(*p->colorHex()))
                m_colors.insert(p->id(), QColor::fromRgbF(rgb->red, rgb->green, rgb->blue));
        }
    }
    // When setCandidates returns true, render refreshes the rows and the panel choice; otherwise
    // only the rows are pushed again.
    if (m_model.setCandidates(candidates))
        render();
    else
        m_rows->setResults(m_model.results(), m_colors); // colours may have changed alone
    showHighlight();
}

void ProjectQuickOpenWindow::render() {
    // setResults resets the row model, which clears the list's selection, so showHighlight runs
    // last to put the highlight back.
    m_rows->setResults(m_model.results(), m_colors);
    // No projects at all wins over an empty result, so an empty project list never looks like a
    // failed search.
    if (m_model.candidates().isEmpty()) {
        m_results->setCurrentIndex(1);
    } else if (m_model.results().isEmpty()) {
        // The trimmed query fills the title, e.g. typing "  foo " shows "foo".
        m_noResultsTitle->setText(L("「%@」の結果はありません", m_model.query().trimmed()));
        m_results->setCurrentIndex(2);
    } else {
        m_results->setCurrentIndex(0);
    }
    showHighlight();
}

void ProjectQuickOpenWindow::showHighlight() {
    const QModelIndex index = m_rows->index(m_model.highlightedIndex(), 0);
    // A highlight the row model has no row for gives an invalid index and leaves the selection as
    // it is.
    if (!index.isValid())
        return;
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // PositionAtCenter keeps the highlighted row in the middle of the list while arrowing through
    // long results.
    m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void ProjectQuickOpenWindow::openHighlighted() {
    // highlighted() may be null, and Return then does nothing.
    if (const ProjectQuickOpenModel::Candidate *c = m_model.highlighted())
        open(c->id);
}

void ProjectQuickOpenWindow::open(const QUuid &projectID) {
    // A null id, as toUuid gives for a row with no IDRole data, opens nothing.
    if (projectID.isNull())
        return;
    // Closing first means the palette is already hidden when any receiver of the signal runs.
    close();
    Q_EMIT openProjectRequested(projectID);
}

bool ProjectQuickOpenWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_search)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::InputMethod) {
        // A composition in progress shows pre-edit text; a commit (or a cancel) ends it.
        m_composing = !static_cast<QInputMethodEvent *>(event)->preeditString().isEmpty();
        return false;
    }
    // Losing focus ends a composition that never committed, so later keys are not left to the
    // input method.
    if (event->type() == QEvent::FocusOut)
        m_composing = false;
    // While composing, these keys belong to the input method, e.g. Return commits a conversion
    // instead of opening a project.
    if (event->type() != QEvent::KeyPress || m_composing)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
        // The model keeps the highlight within its bounds; the view only follows it.
        m_model.moveHighlight(-1);
        showHighlight();
        return true;
    case Qt::Key_Down:
        m_model.moveHighlight(1);
        showHighlight();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openHighlighted();
        return true;
    default:
        return false;
    }
}

void ProjectQuickOpenWindow::keyPressEvent(QKeyEvent *event) {
    // Catches Escape when the key reaches the window itself rather than the search field, where
    // the filter handles it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProjectQuickOpenWindow::changeEvent(QEvent *event) {
    // A palette change also goes through retranslate because the symbols are drawn in palette
    // colours.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        retranslate();
    // Only while visible, so activation changes of a hidden palette never reach the auto-close
    // state.
    if (event->type() == QEvent::ActivationChange && isVisible()) {
        if (isActiveWindow())
            m_autoClose.becameActive();
        else if (m_autoClose.lostActive())
            close();
    }
    QWidget::changeEvent(event);
}

void ProjectQuickOpenWindow::closeEvent(QCloseEvent *event) {
    // Clearing the focus first sends the field a FocusOut, which resets m_composing before the
    // window goes.
    m_search->clearFocus();
    m_autoClose.closed();
    QWidget::closeEvent(event);
}

void ProjectQuickOpenWindow::hideEvent(QHideEvent *event) {
    // Told on hide as well as on close, so a hide that does not pass through close also resets the
    // auto-close state.
    m_autoClose.closed();
    // A hide in the middle of a drag ends it, so the next showing does not jump with the pointer.
    m_dragging = false;
    QWidget::hideEvent(event);
}

void ProjectQuickOpenWindow::mousePressEvent(QMouseEvent *event) {
    // The palette has no title bar: its background moves it.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window system moves the window when startSystemMove succeeds; only when it fails does
    // mouseMoveEvent move it by hand.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // The offset from the frame's top-left, e.g. a press at (700, 350) on a palette at (680, 330)
    // stores (20, 20), keeping that point under the pointer.
    m_dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void ProjectQuickOpenWindow::mouseMoveEvent(QMouseEvent *event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    else
        m_dragging = false;
}

void ProjectQuickOpenWindow::paintEvent(QPaintEvent *) {
    // Without a frame of its own the palette draws its edge, so it stands out over any window.
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Mid));
    // Shrunk by one pixel so the border falls inside the widget, on the margin the layout leaves
    // free.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace Brindlewick
