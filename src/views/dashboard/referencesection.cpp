/*
 * Shows a collapsible panel of a project's slash commands and skills and its MCP servers, with a
 * filter field. Expanding the panel the first time, or pressing refresh, calls scheduleScan, which
 * bumps a generation counter. scan runs the slash scan as a background task, then starts a
 * detached thread for the MCP query, whose answer comes back through a shared mailbox; results
 * from a stale generation are dropped. render redraws both lists from the stored results and the
 * filter text. It reuses row widgets keyed by name, and places slash rows in time-limited slices
 * driven by a zero-interval timer.
 */
#include "views/dashboard/referencesection.h"

#include "base/backgroundtask.h"
#include "base/localization.h"
#include "base/textsanitizing.h"
#include "services/workspace/referencesearch.h"
#include "views/common/copycontrols.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <mutex>
#include <thread>

namespace Brindlewick {

namespace {

// A row's or badge's soft rounded background in the text colour at a low opacity, so that it
// reads on light and dark palettes alike.
class RoundedBackground final : public QWidget {
public:
    // Fills its whole rect with a rounded shape in WindowText at the given opacity and with no
    // outline; slash rows use opacity 0.06 and radius 6.
    RoundedBackground(qreal opacity, qreal radius, QWidget *parent)
        : QWidget(parent)
        , m_opacity(opacity)
        , m_radius(radius) {}

protected:
    // The colour is read from the palette on every paint, so the fill follows palette changes
    // without a rebuild.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = palette().color(QPalette::WindowText);
        c.setAlphaF(m_opacity);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    qreal m_opacity;
    qreal m_radius;
};

// A small plain-text label at 0.75 of the font size, drawn on a pill-shaped tint; slash rows show
// one badge per source.
class Badge final : public QLabel {
public:
    Badge(const QString &text, QWidget *parent)
        : QLabel(text, parent) {
        setTextFormat(Qt::PlainText);
        setContentsMargins(5, 1, 5, 1);
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.75);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QColor c = palette().color(QPalette::WindowText);
            c.setAlphaF(0.15);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            const qreal r = height() / 2.0;
            p.drawRoundedRect(QRectF(rect()), r, r);
        }
        QLabel::paintEvent(event);
    }
};

// A caption at 0.85 of the font size, greyed by default; pass secondary = false to keep the normal
// colour.
QLabel *captionLabel(QWidget *parent, bool secondary = true) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    label->setFont(f);
    if (secondary)
        makeSecondary(label);
    return label;
}

QLabel *subheading(QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}

QProgressBar *smallSpinner(QWidget *parent) {
    auto *bar = new QProgressBar(parent);
    // A range of 0 to 0 turns QProgressBar into an indeterminate busy bar.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(28, 8);
    bar->setAccessibleName(QString()); // decoration only
    return bar;
}

// How long one slice of row building may hold the GUI thread; layout and painting follow it.
constexpr qint64 rowSliceNs = 3'000'000;

// What a row shows besides its name: a row is made again only when this changes.
QString rowStamp(const SlashReference &ref) {
    // The stamp is the description (empty when absent) and a newline, then each source's kind and
    // scope as numbers. For example, a description "Run" with sources (1, 0) and (2, 1) gives
    // "Run\n1021".
    QString stamp = ref.description.value_or(QString()) + QLatin1Char('\n');
    for (const SlashSource &s : ref.sources)
        stamp += QString::number(int(s.kind)) + QString::number(int(s.scope));
    return stamp;
}

// Deletes only the layout items, not their widgets: the row widgets stay alive, still parented,
// and are kept in the row maps for reuse.
void clearLayout(QVBoxLayout *layout) {
    while (layout->count() > 0)
        delete layout->takeAt(0);
}

} // namespace

ReferenceSection::ReferenceSection(const QString &projectRoot, QWidget *parent)
    : ReferenceSection(projectRoot, Options{}, parent) {}

// The cancel flag and the mailbox are shared pointers so that the detached MCP thread can keep
// using them after the section is deleted.
ReferenceSection::ReferenceSection(const QString &projectRoot, Options options, QWidget *parent)
    : QWidget(parent)
    , m_projectRoot(projectRoot)
    , m_options(std::move(options))
    , m_cancel(std::make_shared<std::atomic_bool>(false))
    , m_mailbox(std::make_shared<Mailbox>()) {
    m_mailbox->section = this;
    setObjectName(QStringLiteral("referenceSection"));
    // An empty personalClaudeFolder falls back to .claude under the home directory.
    if (m_options.personalClaudeFolder.isEmpty())
        m_options.personalClaudeFolder = QDir::homePath() + QStringLiteral("/.claude");
    // A query still running when the section goes (another project, quit) is stopped, not awaited.
    m_options.mcp.cancel = m_cancel;
    m_copied = new CopyConfirmation(this);
    // A single-shot, zero-interval timer fires on a later turn of the event loop, after pending
    // layout and paint events, and then resumes placeSlashRows.
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &ReferenceSection::placeSlashRows);
    // retranslate and render both use widgets that buildChrome creates, so this order is required.
    buildChrome();
    retranslate();
    render();
}

// section is cleared under the same lock that the MCP thread holds while it checks section and
// posts, so the thread either posts before this point or sees null. A queued call that is already
// posted to this object is discarded when the object is destroyed.
ReferenceSection::~ReferenceSection() {
    {
        const std::lock_guard<std::mutex> hold(m_mailbox->lock);
        m_mailbox->section = nullptr;
    }
    // m_options.mcp carries this flag, which is how the running query learns that the section is
    // gone.
    m_cancel->store(true);
}

void ReferenceSection::buildChrome() {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_disclosure = new QToolButton(this);
    m_disclosure->setObjectName(QStringLiteral("referenceDisclosure"));
    m_disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_disclosure->setAutoRaise(true);
    // The button's checked state is the expanded state; setExpanded keeps the two in step.
    m_disclosure->setCheckable(true);
    m_disclosure->setArrowType(Qt::RightArrow);
    QFont hf = m_disclosure->font();
    hf.setBold(true);
    m_disclosure->setFont(hf);
    connect(m_disclosure, &QToolButton::toggled, this, &ReferenceSection::setExpanded);
    outer->addWidget(m_disclosure, 0, Qt::AlignLeft);

    m_body = new QWidget(this);
    // The body starts hidden; nothing is scanned until the panel is first expanded or refresh is
    // pressed.
    m_body->setVisible(false);
    outer->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);

    auto *controls = new QHBoxLayout;
    controls->setSpacing(12);
    m_refresh = new QToolButton(m_body);
    m_refresh->setObjectName(QStringLiteral("referenceRefresh"));
    m_refresh->setAutoRaise(true);
    m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_refresh, &QToolButton::clicked, this, &ReferenceSection::scheduleScan);
    controls->addWidget(m_refresh);
    m_refreshSpinner = smallSpinner(m_body);
    controls->addWidget(m_refreshSpinner);
    m_filter = new QLineEdit(m_body);
    m_filter->setObjectName(QStringLiteral("referenceFilter"));
    m_filter->setMinimumWidth(180);
    // Both actions start without icons; retranslate draws them in palette colours.
    m_searchIcon = m_filter->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_clearFilter = m_filter->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_clearFilter->setObjectName(QStringLiteral("referenceClearFilter"));
    m_clearFilter->setVisible(false);
    // Clearing fires textChanged, which hides this action and re-renders; the action needs nothing
    // more.
    connect(m_clearFilter, &QAction::triggered, m_filter, &QLineEdit::clear);
    // Each edit re-renders both lists; rows are reused, so typing rebuilds only rows whose content
    // changed.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clearFilter->setVisible(!text.isEmpty());
        render();
    });
    m_filter->installEventFilter(this);
    controls->addWidget(m_filter, 1);
    column->addLayout(controls);

    auto *slashHead = new QHBoxLayout;
    slashHead->setSpacing(8);
    m_slashHeading = subheading(m_body);
    m_slashCount = captionLabel(m_body);
    m_slashCount->setObjectName(QStringLiteral("referenceSlashCount"));
    slashHead->addWidget(m_slashHeading);
    slashHead->addWidget(m_slashCount);
    slashHead->addStretch();
    column->addLayout(slashHead);
    m_slashPlaceholder = captionLabel(m_body);
    m_slashPlaceholder->setObjectName(QStringLiteral("referenceSlashPlaceholder"));
    column->addWidget(m_slashPlaceholder);
    m_slashRows = new QWidget(m_body);
    m_slashRowsLayout = new QVBoxLayout(m_slashRows);
    m_slashRowsLayout->setContentsMargins(0, 0, 0, 0);
    m_slashRowsLayout->setSpacing(8);
    column->addWidget(m_slashRows);

    auto *divider = new QFrame(m_body);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addSpacing(2);
    column->addWidget(divider);
    column->addSpacing(2);

    auto *mcpHead = new QHBoxLayout;
    mcpHead->setSpacing(8);
    m_mcpHeading = subheading(m_body);
    m_mcpCount = captionLabel(m_body);
    m_mcpCount->setObjectName(QStringLiteral("referenceMCPCount"));
    m_mcpSpinner = smallSpinner(m_body);
    m_mcpLoading = captionLabel(m_body);
    mcpHead->addWidget(m_mcpHeading);
    mcpHead->addWidget(m_mcpCount);
    mcpHead->addWidget(m_mcpSpinner);
    mcpHead->addWidget(m_mcpLoading);
    mcpHead->addStretch();
    column->addLayout(mcpHead);
    m_mcpUnavailable = new QWidget(m_body);
    auto *unavailable = new QHBoxLayout(m_mcpUnavailable);
    unavailable->setContentsMargins(0, 0, 0, 0);
    unavailable->setSpacing(6);
    // Its pixmap is set in retranslate, so it follows the palette.
    m_mcpWarning = new QLabel(m_mcpUnavailable);
    auto *warning = m_mcpWarning;
    m_mcpUnavailableText = captionLabel(m_mcpUnavailable);
    m_mcpUnavailableText->setObjectName(QStringLiteral("referenceMCPUnavailable"));
    m_mcpUnavailableText->setWordWrap(true);
    unavailable->addWidget(warning, 0, Qt::AlignTop);
    unavailable->addWidget(m_mcpUnavailableText, 1);
    column->addWidget(m_mcpUnavailable);
    m_mcpPlaceholder = captionLabel(m_body);
    m_mcpPlaceholder->setObjectName(QStringLiteral("referenceMCPPlaceholder"));
    column->addWidget(m_mcpPlaceholder);
    m_mcpRows = new QWidget(m_body);
    m_mcpRowsLayout = new QVBoxLayout(m_mcpRows);
    m_mcpRowsLayout->setContentsMargins(0, 0, 0, 0);
    m_mcpRowsLayout->setSpacing(0);
    column->addWidget(m_mcpRows);
}

// Icons are rendered as pixmaps from the current palette and the device pixel ratio, which is why
// changeEvent calls this on PaletteChange as well as LanguageChange.
void ReferenceSection::retranslate() {
    m_disclosure->setText(L("参照（コマンド・スキル・MCP）"));
    m_refresh->setText(L("更新"));
    m_refresh->setToolTip(L("command/skill/MCP を再スキャンします。"));
    m_filter->setPlaceholderText(L("キーワードで絞り込み"));
    m_filter->setAccessibleName(L("コマンド・スキル・MCP を絞り込み"));
    m_filter->setToolTip(L("入力すると一覧を絞り込みます。Esc でクリアします。"));
    m_clearFilter->setText(L("絞り込みをクリア"));
    m_clearFilter->setToolTip(L("絞り込みをクリアします。"));
    m_slashHeading->setText(L("コマンド・スキル"));
    m_mcpHeading->setText(QStringLiteral("MCP"));
    m_mcpLoading->setText(L("読み込み中…"));
    // Symbols drawn in the text colours, so that they read on light and dark palettes alike.
    const qreal dpr = devicePixelRatioF();
    const QColor text = palette().color(QPalette::ButtonText);
    const QColor secondary = secondaryTextColor(palette());
    m_refresh->setIcon(QIcon(symbolPixmap(QStringLiteral("arrow.clockwise"), 16, text, dpr)));
    m_searchIcon->setIcon(QIcon(symbolPixmap(QStringLiteral("magnifyingglass"), 16, secondary, dpr)));
    m_clearFilter->setIcon(QIcon(symbolPixmap(QStringLiteral("xmark.circle.fill"), 16, secondary, dpr)));
    m_mcpWarning->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle"), 14, secondary, dpr));
    // Rows carry translated badges and labels: make them again.
    qDeleteAll(m_slashRowOf);
    m_slashRowOf.clear();
    qDeleteAll(m_mcpRowOf);
    m_mcpRowOf.clear();
}

void ReferenceSection::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        retranslate();
        render();
    }
    QWidget::changeEvent(event);
}

// Works both when called directly and from toggled. For example, setExpanded(true) on an unchecked
// button calls setChecked(true) and returns; toggled(true) then comes back here with the states
// matching and does the work. m_expanded stops repeated calls from redoing it.
void ReferenceSection::setExpanded(bool expanded) {
    if (m_disclosure->isChecked() != expanded) {
        m_disclosure->setChecked(expanded); // comes back here through toggled
        return;
    }
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    m_disclosure->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(expanded);
    // Only the first expansion scans; expanding again later shows the stored results until refresh
    // is pressed.
    if (expanded && !m_hasScanned)
        scheduleScan();
}

QString ReferenceSection::query() const {
    return m_filter->text();
}

void ReferenceSection::setQuery(const QString &query) {
    m_filter->setText(query);
}

bool ReferenceSection::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_filter) {
        if (event->type() == QEvent::InputMethod) {
            // Composition is in progress while the input method shows marked (pre-edit) text.
            const auto *im = static_cast<QInputMethodEvent *>(event);
            // The composition state is tracked so that Esc during pre-edit goes to the input
            // method instead of clearing the filter.
            m_composing = !im->preeditString().isEmpty();
        } else if (event->type() == QEvent::FocusOut) {
            m_composing = false;
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // ShortcutOverride is handled too, so an Esc shortcut elsewhere in the window does not
            // take the key while the filter has text. Clearing happens only on the KeyPress, so it
            // runs once.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                if (m_composing)
                    return false; // the input method cancels its composition
                // With an empty filter, Esc is left to its normal handling.
                if (!m_filter->text().isEmpty()) {
                    if (event->type() == QEvent::KeyPress)
                        m_filter->clear();
                    event->accept();
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The loading state is shown at once. For example, two quick presses queue scan(1) and scan(2); by
// the time they run, the generation is 2, so scan(1) returns and only scan(2) does any work.
void ReferenceSection::scheduleScan() {
    m_hasScanned = true;
    m_scanning = true;
    m_slashScanned = false;
    ++m_scanGeneration;
    const int generation = m_scanGeneration;
    render();
    // A fresh turn of the event loop, as a new task would be: a second press before it runs
    // makes this generation stale at once.
    QMetaObject::invokeMethod(
        this, [this, generation] { scan(generation); }, Qt::QueuedConnection);
}

// The inputs are copied to locals so that the background work captures values rather than this.
void ReferenceSection::scan(int generation) {
    if (generation != m_scanGeneration)
        return;
    m_scanning = true;
    const QString projectRoot = m_projectRoot;
    const QString personal = m_options.personalClaudeFolder;
    runInBackground(
        this, [projectRoot, personal] { return ReferenceScanner::scanSlash(projectRoot, personal); },
        [this, generation, projectRoot](const QList<SlashReference> &items) {
            if (generation != m_scanGeneration)
                return; // a newer scan owns the section now
            m_slashItems = items;
            m_slashScanned = true;
            render();
            // The query may block its thread for two minutes, so it gets a thread of its own
            // rather than one of the shared pool's few (git and file loading run there). Its
            // answer comes back through the mailbox, which forgets the section when it goes.
            std::thread([mailbox = m_mailbox, projectRoot, mcp = m_options.mcp, generation] {
                // The thread captures the mailbox pointer and copies of the options and the
                // generation, never the section itself.
                const MCPListResult result = ReferenceScanner::queryMCP(projectRoot, mcp);
                // The lock is held across both the check and the post, so the destructor cannot
                // clear section between them.
                const std::lock_guard<std::mutex> hold(mailbox->lock);
                if (ReferenceSection *section = mailbox->section)
                    QMetaObject::invokeMethod(
                        section, [section, generation, result] { section->mcpFinished(generation, result); },
                        Qt::QueuedConnection);
            }).detach();
        });
}

// Scanning ends only when the MCP answer arrives, so refresh stays disabled and the spinners stay
// visible through both phases.
void ReferenceSection::mcpFinished(int generation, const MCPListResult &result) {
    if (generation != m_scanGeneration)
        return;
    m_mcpResult = result;
    m_scanning = false;
    render();
}

// The row's name and badge labels are stored as properties on the row; renderSlash reuses rows by
// name and compares the stored bwStamp.
QWidget *ReferenceSection::slashRow(const SlashReference &ref) {
    auto *row = new RoundedBackground(0.06, 6, m_slashRows);
    row->setObjectName(QStringLiteral("slashRow"));
    row->setProperty("bwName", ref.name);
    auto *v = new QVBoxLayout(row);
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(1);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    auto *name = new QLabel(QStringLiteral("/") + ref.name, row);
    name->setTextFormat(Qt::PlainText);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(font().pointSizeF() * 0.95);
    name->setFont(mono);
    name->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    line->addWidget(name);
    QStringList labels;
    for (const SlashSource &source : ref.sources) {
        auto *badge = new Badge(source.label(), row);
        labels << source.label();
        line->addWidget(badge);
    }
    row->setProperty("bwBadges", labels);
    // The copy text comes from SlashInsertion::slashCopyText of the bare name, while the
    // accessible label shows the name with its leading slash.
    auto *copy = new CopyIconButton(
        QStringLiteral("slash:") + ref.name, SlashInsertion::slashCopyText(ref.name), std::nullopt,
        L("%@ の名前をコピー", QString(QLatin1Char('/') + ref.name)), *m_copied, row);
    line->addWidget(copy);
    line->addStretch();
    v->addLayout(line);
    if (ref.description) {
        auto *description = captionLabel(row);
        description->setObjectName(QStringLiteral("slashDescription"));
        description->setText(*ref.description);
        description->setToolTip(*ref.description);
        // One line: the full text is in the tooltip.
        description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        v->addWidget(description);
    }
    return row;
}

QWidget *ReferenceSection::mcpRow(const MCPReference &server) {
    auto *row = new QWidget(m_mcpRows);
    row->setObjectName(QStringLiteral("mcpRow"));
    row->setProperty("bwName", server.name);
    auto *v = new QVBoxLayout(row);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(8, 3, 8, 3);
    line->setSpacing(8);
    auto *icon = new QLabel(row);
    showSymbol(icon, QStringLiteral("server.rack"), 14,
               [](const QPalette &p) { return secondaryTextColor(p); });
    line->addWidget(icon);
    auto *name = new QLabel(server.name, row);
    name->setTextFormat(Qt::PlainText);
    line->addWidget(name);
    if (server.status) {
        auto *status = captionLabel(row);
        status->setObjectName(QStringLiteral("mcpStatus"));
        status->setText(*server.status);
        status->setToolTip(*server.status);
        status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(status, 1);
    } else {
        line->addStretch(1);
    }
    // The name is copied as a sanitized single line; when sanitizing leaves nothing, the button
    // gets no copy text at all.
    const QString clean = SlashInsertion::sanitizedSingleLine(server.name);
    auto *copy = new CopyIconButton(QStringLiteral("mcp:") + server.name,
                                    clean.isEmpty() ? std::nullopt : std::optional<QString>(clean),
                                    std::nullopt, L("%@ の名前をコピー", server.name), *m_copied, row);
    line->addWidget(copy);
    v->addLayout(line);
    auto *divider = new QFrame(row);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    v->addWidget(divider);
    return row;
}

void ReferenceSection::render() {
    // Refresh stays disabled while a scan runs, so no new generation can start from the button
    // during a scan; the refreshed signal is emitted after both lists are redrawn.
    m_refresh->setEnabled(!m_scanning);
    m_refresh->setAccessibleName(m_scanning ? L("更新中") : L("更新"));
    m_refreshSpinner->setVisible(m_scanning);
    renderSlash();
    renderMCP();
    Q_EMIT refreshed();
}

void ReferenceSection::renderSlash() {
    const auto needle = ReferenceSearch::needle(m_filter->text());
    const QList<SlashReference> shown = ReferenceSearch::filterSlash(m_slashItems, needle);
    const qsizetype total = m_slashItems.size();
    // The match count shows only while a filter is active and there are items to filter.
    m_slashCount->setVisible(needle && total > 0);
    m_slashCount->setText(L("一致 %lld 件", qlonglong(shown.size())));
    m_slashHeading->setAccessibleName(needle && total > 0
                                          ? m_slashHeading->text() + QLatin1Char(' ') + m_slashCount->text()
                                          : m_slashHeading->text());

    // Rows of items that are gone are deleted; the rest are reused.
    QHash<QString, const SlashReference *> current;
    for (const SlashReference &ref : m_slashItems)
        current.insert(ref.name, &ref);
    // A row is deleted when its name is gone from the results or its stamp differs; the rest are
    // kept. For example, a changed description changes the stamp, so that row is rebuilt in
    // placeSlashRows.
    for (auto it = m_slashRowOf.begin(); it != m_slashRowOf.end();) {
        const auto found = current.constFind(it.key());
        if (found == current.cend() ||
            it.value()->property("bwStamp").toString() != rowStamp(*found.value())) {
            delete it.value();
            it = m_slashRowOf.erase(it);
        } else {
            ++it;
        }
    }
    // The layout is emptied and every kept row hidden; placeSlashRows then adds back only the
    // shown rows, in filter order.
    clearLayout(m_slashRowsLayout);
    for (QWidget *row : std::as_const(m_slashRowOf))
        row->hide();
    m_pendingSlash = shown;
    m_pendingIndex = 0;
    // Stops any slice left over from an earlier render, whose pending list has just been replaced.
    m_sliceTimer.stop();
    // The first slice runs now, so the first rows appear within this call.
    placeSlashRows();

    QString placeholder;
    // With the filter matching nothing among existing items, the placeholder reports no match.
    // With no items, it reads as loading until the slash scan lands, then reports none; when idle,
    // it reports none once a scan has run, or else prompts for refresh.
    if (shown.isEmpty()) {
        if (total > 0)
            placeholder = L("一致する項目がありません。");
        else if (m_scanning)
            placeholder = m_slashScanned ? L("コマンド・スキルがありません。") : L("読み込み中…");
        else
            placeholder = m_hasScanned ? L("コマンド・スキルがありません。") : L("「更新」で読み込みます。");
    }
    m_slashPlaceholder->setText(placeholder);
    m_slashPlaceholder->setVisible(!placeholder.isEmpty());
    m_slashRows->setVisible(!shown.isEmpty());
}

void ReferenceSection::placeSlashRows() {
    // Rows are made and placed in slices of a few milliseconds, so that hundreds of commands
    // never hold the GUI thread: the first rows show at once and the rest follow.
    QElapsedTimer slice;
    slice.start();
    while (m_pendingIndex < m_pendingSlash.size()) {
        const SlashReference &ref = m_pendingSlash.at(m_pendingIndex++);
        // operator[] inserts a null entry for a new name, and the reference filled in below then
        // lands in the map.
        QWidget *&row = m_slashRowOf[ref.name];
        if (!row) {
            row = slashRow(ref);
            row->setProperty("bwStamp", rowStamp(ref));
        }
        m_slashRowsLayout->addWidget(row);
        row->show();
        // The time check comes after each row is placed, so every slice places at least one row.
        // For example, if a row took 0.1 ms, about 30 rows would fit into each 3 ms slice.
        if (slice.nsecsElapsed() > rowSliceNs && m_pendingIndex < m_pendingSlash.size()) {
            m_sliceTimer.start();
            return;
        }
    }
    // A finished list is cleared, so a later timer shot finds nothing left to place.
    m_pendingSlash.clear();
}

void ReferenceSection::renderMCP() {
    m_mcpSpinner->setVisible(m_scanning);
    m_mcpLoading->setVisible(m_scanning);
    const auto needle = ReferenceSearch::needle(m_filter->text());
    QList<MCPReference> all;
    // Servers are listed only from a successful result; a failed result shows its reason in the
    // unavailable box instead.
    if (m_mcpResult && m_mcpResult->isOK())
        all = *m_mcpResult->servers;
    const QList<MCPReference> shown = ReferenceSearch::filterMCP(all, needle);
    m_mcpCount->setVisible(needle && !all.isEmpty());
    m_mcpCount->setText(L("一致 %lld 件", qlonglong(shown.size())));

    const bool unavailable = m_mcpResult && !m_mcpResult->isOK();
    m_mcpUnavailable->setVisible(unavailable);
    if (unavailable)
        m_mcpUnavailableText->setText(MCPListResult::reasonText(m_mcpResult->reason));

    QHash<QString, const MCPReference *> current;
    for (const MCPReference &server : all)
        current.insert(server.name, &server);
    for (auto it = m_mcpRowOf.begin(); it != m_mcpRowOf.end();) {
        const auto found = current.constFind(it.key());
        // An MCP row is rebuilt only when its server disappears or its status text changes.
        if (found == current.cend() ||
            it.value()->property("bwStatus").toString() != found.value()->status.value_or(QString())) {
            delete it.value();
            it = m_mcpRowOf.erase(it);
        } else {
            ++it;
        }
    }
    clearLayout(m_mcpRowsLayout);
    for (QWidget *row : std::as_const(m_mcpRowOf))
        row->hide();
    // MCP rows are all placed in one pass, without slicing.
    for (const MCPReference &server : shown) {
        QWidget *&row = m_mcpRowOf[server.name];
        if (!row) {
            row = mcpRow(server);
            row->setProperty("bwStatus", server.status.value_or(QString()));
        }
        m_mcpRowsLayout->addWidget(row);
        row->show();
    }

    QString placeholder;
    // With no result yet, the refresh prompt shows only when idle, because the spinner covers the
    // loading case. A failed result gets no placeholder, since the unavailable box explains it.
    if (!m_mcpResult) {
        if (!m_scanning)
            placeholder = L("「更新」で読み込みます。");
    } else if (m_mcpResult->isOK() && shown.isEmpty()) {
        if (!all.isEmpty())
            placeholder = L("一致する項目がありません。");
        else if (!m_scanning)
            placeholder = L("MCP サーバがありません。");
    }
    m_mcpPlaceholder->setText(placeholder);
    m_mcpPlaceholder->setVisible(!placeholder.isEmpty());
    m_mcpRows->setVisible(!shown.isEmpty());
}

} // namespace Brindlewick
