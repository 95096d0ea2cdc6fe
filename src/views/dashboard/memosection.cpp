/*
 * Keeps the section's widgets matching the project's notes, which come in ProjectMemos order.
 * Every user action, model change and language change ends in sync. sync reuses rows by note id,
 * shows the selected note as a MemoEditor in place of its row, makes new rows in time-limited
 * slices that continue on later event-loop turns, and deletes leftover widgets later. Editor edits
 * are written back through ProjectMemos. A change set that only updates the open memo just
 * refreshes the editor. A rollback first writes the editor's text back into the model so that sync
 * does not overwrite it.
 */
#include "views/dashboard/memosection.h"

#include "base/localization.h"
#include "models/note.h"
#include "persistence/modelcontext.h"
#include "views/board/relativeactivityclock.h"
#include "views/common/copycontrols.h"
#include "views/common/countbadge.h"
#include "views/common/markdownfonttheme.h"
#include "views/common/plaintexteditor.h"
#include "views/common/rowplacement.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"
#include "views/dashboard/memoeditor.h"
#include "views/dashboard/memorow.h"
#include "views/settings/fontsettings.h"

#include <QElapsedTimer>
#include <QEvent>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace Brindlewick {

namespace {

// Returns true only when a memo is open, the set is not empty, and every change is an update of
// that memo. For example, an update of the open memo together with the insertion of another note
// gives false, so the caller does a full sync.
bool changesOnly(const ChangeSet &cs, const std::optional<QUuid> &noteID) {
    if (!noteID || cs.changes.isEmpty())
        return false;
    return std::all_of(cs.changes.begin(), cs.changes.end(), [&noteID](const EntityChange &c) {
        return c.kind == EntityKind::Note && c.type == EntityChange::Type::Updated && c.id == *noteID;
    });
}

} // namespace

MemoSection::MemoSection(ModelContext &context, const QUuid &projectID, RelativeActivityClock &clock,
                         QWidget *parent)
    : DisclosureSection(parent)
    , m_context(context)
    , m_projectID(projectID)
    , m_memos(context, projectID)
    , m_copied(new CopyConfirmation(this))
    , m_bodyFont(FontSettings::currentFont(FontSettings::Role::body)) {
    setObjectName(QStringLiteral("memoSection"));
    m_badge = new CountBadge(this);
    m_badge->setObjectName(QStringLiteral("memoBadge"));
    addHeadingWidget(m_badge);

    auto *addRow = new QHBoxLayout;
    addRow->addStretch(1);
    m_add = new QPushButton(body());
    m_add->setObjectName(QStringLiteral("memoAdd"));
    m_add->setIcon(symbolIcon(QStringLiteral("plus")));
    addRow->addWidget(m_add);
    bodyLayout()->addLayout(addRow);
    m_empty = secondaryLabel(body(), 0.92);
    m_empty->setObjectName(QStringLiteral("memoEmpty"));
    m_empty->setContentsMargins(0, 4, 0, 4);
    bodyLayout()->addWidget(m_empty);
    m_rowsBox = new QWidget(body());
    m_rowsLayout = new QVBoxLayout(m_rowsBox);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(8);
    bodyLayout()->addWidget(m_rowsBox);

    connect(m_add, &QPushButton::clicked, this, &MemoSection::addMemo);
    connect(&m_context, &ModelContext::changed, this, [this](const ChangeSet &cs) {
        // A keystroke in the open memo changes only that memo: the editor alone catches up, so that
        // typing costs the same with a hundred memos as with one.
        if (cs.cause != ChangeSet::Cause::Rollback && changesOnly(cs, m_selected)) {
            if (cs.cause == ChangeSet::Cause::Edit)
                refreshEditor();
            return;
        }
        // This must run before sync. sync calls setMemo on the editor with the model's text, which
        // after a rollback would replace what the user typed.
        if (cs.cause == ChangeSet::Cause::Rollback)
            keepTypedText();
        // Changes that affect neither notes nor this project leave the widgets untouched.
        if (cs.touches(EntityKind::Note) || cs.touches(m_projectID))
            sync();
    });
    connect(&clock, &RelativeActivityClock::tick, this, [this] {
        // Only rows that are already built are in m_rows; rows still waiting to be built get their
        // time when they are made.
        for (MemoRow *row : std::as_const(m_rows))
            row->refreshTime();
        if (m_editor)
            m_editor->refreshTime();
    });
    // retranslate ends in sync, so this call also builds the first slice of rows.
    retranslate();
}

bool MemoSection::rowsBuilt() const {
    // A continuation is pending exactly while m_buildScheduled is set; it is cleared when the
    // continuation runs.
    return !m_buildScheduled;
}

QList<MemoRow *> MemoSection::rows() const {
    return rowsIn<MemoRow>(m_rowsLayout);
}

void MemoSection::addMemo() {
    // If add returns null, nothing is selected and no sync happens.
    Note *note = m_memos.add();
    if (!note)
        return;
    m_selected = note->id();
    m_isPreview = false;
    sync();
}

void MemoSection::open(const QUuid &noteID) {
    m_selected = noteID;
    // Opening always starts in edit mode, even if the last opened memo was left in preview.
    m_isPreview = false;
    sync();
}

void MemoSection::close() {
    m_selected.reset();
    sync();
}

void MemoSection::deleteMemo(const QUuid &noteID) {
    Note *note = m_context.find<Note>(noteID);
    if (!note)
        return;
    // The selection is cleared before removal so that sync does not look for the removed note.
    if (m_selected == noteID)
        m_selected.reset();
    m_memos.remove(note);
    sync();
}

void MemoSection::refreshFonts() {
    m_bodyFont = FontSettings::currentFont(FontSettings::Role::body);
    if (m_editor)
        m_editor->setFonts(m_bodyFont, MarkdownFontTheme::fromPreferences());
}

void MemoSection::keepTypedText() {
    // A rollback (of another change that failed) also takes back the open memo's edits that are
    // not saved yet; what the editor shows is what the user typed, so it goes back in.
    Note *note = m_selected ? m_context.find<Note>(*m_selected) : nullptr;
    if (!m_editor || !note)
        return;
    const QString body = m_editor->bodyEditor()->text();
    const QString title = m_editor->titleField()->text();
    // Only fields that differ are written back, so an untouched field causes no extra write or
    // change notification.
    if (body != note->body())
        m_memos.setBody(note, body);
    if (title != note->title())
        m_memos.setTitle(note, title);
}

void MemoSection::refreshEditor() {
    const Note *note = m_selected ? m_context.find<Note>(*m_selected) : nullptr;
    if (!m_editor || !note)
        return;
    // The editor is given both the raw title for its field and the display title that ProjectMemos
    // derives from the note.
    m_editor->setMemo(note->title(), ProjectMemos::displayTitle(note), note->body(), note->updatedAt());
}

void MemoSection::sync() {
    // The order of this list is the order shown in the section.
    const std::vector<Note *> notes = m_memos.memos();
    if (m_selected && !m_context.find<Note>(*m_selected))
        m_selected.reset();
    QHash<QUuid, MemoRow *> previous;
    // previous starts with every row from the last pass. Each reused row is taken out of it, and
    // whatever remains afterwards belongs to notes that are gone.
    previous.swap(m_rows);
    MemoEditor *oldEditor = m_editor;
    // The editor is dropped when nothing is selected or another note is selected. oldEditor still
    // points to it so it can be deleted after placement.
    if (m_editor && (!m_selected || m_editor->noteID() != *m_selected))
        m_editor = nullptr;
    // New closed rows are made a slice at a time (the open memo's editor always at once), so that a
    // long list never holds the GUI thread; the rest follow on the next turns of the event loop.
    QVector<QWidget *> wanted;
    QElapsedTimer slice;
    slice.start();
    bool complete = true;
    int made = 0;
    for (Note *note : notes) {
        const QUuid id = note->id();
        const QString shown = ProjectMemos::displayTitle(note);
        if (m_selected == id) {
            if (!m_editor) {
                // Each handler captures the note id and looks the note up again on every signal,
                // so an edit arriving after the note is deleted writes nothing.
                m_editor = new MemoEditor(id, *m_copied, m_rowsBox);
                m_editor->setFonts(m_bodyFont, MarkdownFontTheme::fromPreferences());
                connect(m_editor, &MemoEditor::titleEdited, this, [this, id](const QString &title) {
                    if (Note *n = m_context.find<Note>(id))
                        m_memos.setTitle(n, title);
                });
                connect(m_editor, &MemoEditor::bodyEdited, this, [this, id](const QString &text) {
                    if (Note *n = m_context.find<Note>(id))
                        m_memos.setBody(n, text);
                });
                // The mode is stored so that later syncs, which call setPreview(m_isPreview), keep
                // what the user chose.
                connect(m_editor, &MemoEditor::previewToggled, this, [this](bool preview) {
                    m_isPreview = preview;
                    if (m_editor)
                        m_editor->setPreview(preview);
                });
                connect(m_editor, &MemoEditor::closeRequested, this, &MemoSection::close);
                connect(m_editor, &MemoEditor::deleteRequested, this, [this, id] { deleteMemo(id); });
            }
            m_editor->setPreview(m_isPreview);
            m_editor->setMemo(note->title(), shown, note->body(), note->updatedAt());
            wanted.append(m_editor);
            continue;
        }
        // A row that already exists is always kept, even after the slice has run out.
        MemoRow *row = previous.take(id);
        // A new row is skipped when an earlier new row was already skipped in this pass, or when
        // at least rowsPerSliceAtLeast rows were made and more than rowSliceNs nanoseconds have
        // passed. Once a row is skipped, every later new row in this pass is skipped too.
        if (!row && (!complete || (made >= rowsPerSliceAtLeast && slice.nsecsElapsed() > rowSliceNs))) {
            complete = false;
            continue; // the editor of a memo further down still gets its place
        }
        if (!row) {
            beginAddingRows(m_rowsBox);
            row = new MemoRow(id, *m_copied, m_rowsBox);
            ++made;
            // The row asks to open by id, so a reused row stays tied to its note.
            connect(row, &MemoRow::openRequested, this, [this, id] { open(id); });
        }
        row->setMemo(shown, note->body(), note->updatedAt());
        wanted.append(row);
        // Only closed rows go into m_rows; the editor is tracked separately in m_editor.
        m_rows.insert(id, row);
    }
    // Later: a button of the widget that goes may still be inside its click.
    for (MemoRow *gone : std::as_const(previous)) {
        // Hiding at once removes the row from view now, even though the object is destroyed only
        // later.
        gone->hide();
        gone->deleteLater();
    }
    // The old editor is deleted only when it was replaced or dropped in this pass. An editor that
    // is kept passes this check unchanged.
    if (oldEditor && oldEditor != m_editor) {
        oldEditor->hide();
        oldEditor->deleteLater();
    }
    // wanted lists the built rows and the editor in note order; notes skipped this slice are
    // simply absent until a later pass.
    placeRowsInOrder(m_rowsLayout, wanted);
    // At most one continuation is queued at a time. It clears the flag and calls sync again, which
    // may queue the next one.
    if (!complete && !m_buildScheduled) {
        m_buildScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_buildScheduled = false;
            sync();
        });
    }
    // The count covers every note, not just the built rows, so the badge and the empty label are
    // already correct while rows are still being built.
    const qint64 count = qint64(notes.size());
    m_rowsBox->setVisible(count > 0);
    m_empty->setVisible(count == 0);
    m_badge->setCount(count > 0 ? std::optional<qint64>(count) : std::nullopt, L("メモ %lld 件", count));
}

bool MemoSection::event(QEvent *event) {
    // The font preferences may have changed in the preferences window meanwhile.
    if (event->type() == QEvent::WindowActivate)
        refreshFonts();
    return DisclosureSection::event(event);
}

void MemoSection::changeEvent(QEvent *event) {
    DisclosureSection::changeEvent(event);
    // The base class handles the event first; then the texts are set again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void MemoSection::retranslate() {
    setTitle(L("メモ"));
    m_add->setText(L("メモを追加"));
    m_add->setToolTip(L("空のメモを作成して編集を開始します。"));
    m_empty->setText(L("メモがありません。「メモを追加」で作成できます。"));
    for (MemoRow *row : std::as_const(m_rows))
        row->retranslate();
    if (m_editor)
        m_editor->retranslate();
    // sync sets the badge's translated count text again.
    sync();
}

} // namespace Brindlewick
