/*
 * Keeps every loaded or inserted entity in memory and tracks unsaved edits until save writes them
 * in one transaction or rollback discards them. Objects are owned in m_owned and indexed by id per
 * kind in m_live, and pending work sits in m_inserted, m_updated and m_deleted. Each edit, save
 * and rollback emits a ChangeSet. Objects that leave the context are freed only on a later
 * event-loop turn through bury, so views can still read them while handling the signal.
 */
#include "persistence/modelcontext.h"

#include "models/note.h"
#include "models/project.h"
#include "models/session.h"
#include "models/taskitem.h"
#include "persistence/bwkschemav1.h"
#include "persistence/sqlitedatabase.h"

#include <QTimer>

namespace Brindlewick {

ModelContext::ModelContext(std::unique_ptr<SqliteDatabase> db)
    : m_db(std::move(db)) {
    qRegisterMetaType<Brindlewick::ChangeSet>();
}

ModelContext::~ModelContext() = default;

Result<std::unique_ptr<ModelContext>> ModelContext::load(std::unique_ptr<SqliteDatabase> db) {
    std::unique_ptr<ModelContext> context(new ModelContext(std::move(db)));
    ModelContext *c = context.get();
    // Loaded objects are adopted as saved, and references are resolved against m_live as it fills.
    auto r = BWKSchemaV1::load(
        *c->m_db, [c](std::unique_ptr<Entity> e) { c->adopt(std::move(e), false); },
        [c](EntityKind kind, const QUuid &id) { return c->m_live[int(kind)].value(id, nullptr); });
    if (!r)
        return r.error();
    return context;
}

void ModelContext::adopt(std::unique_ptr<Entity> object, bool asInsert) {
    assertThread();
    Entity *raw = object.get();
    Q_ASSERT(!raw->m_recorder);
    raw->m_recorder = this;
    m_live[int(raw->kind())].insert(raw->id(), raw);
    m_owned.emplace(raw, std::move(object));
    if (asInsert) {
        m_inserted.insert(raw);
        ChangeSet cs;
        cs.changes.push_back({EntityChange::Type::Inserted, raw->kind(), raw->id(), {}});
        Q_EMIT changed(cs);
    } else {
        // Loaded objects start marked saved, which gives restoreSaved a state to return to.
        raw->markSaved();
    }
}

void ModelContext::remove(Entity *object) {
    assertThread();
    // A null object, another context's object, or one already removed is ignored, so a second
    // remove does nothing.
    if (!object || object->m_recorder != this || !m_live[int(object->kind())].contains(object->id()))
        return;
    std::vector<Entity *> doomed;
    // Removing a project also removes its sessions, notes and tasks, matching the ON DELETE
    // CASCADE in the schema. The children are listed before the project.
    if (object->kind() == EntityKind::Project) {
        auto *project = static_cast<Project *>(object);
        for (Entity *e : sessionsOf(project))
            doomed.push_back(e);
        for (Entity *e : notesOf(project))
            doomed.push_back(e);
        for (Entity *e : tasksOf(project))
            doomed.push_back(e);
    }
    doomed.push_back(object);

    ChangeSet cs;
    for (Entity *e : doomed) {
        m_live[int(e->kind())].remove(e->id());
        m_updated.remove(e);
        // An object that was never saved has no row, so it is freed instead of being queued for a
        // DELETE. Dropping it from m_updated avoids an UPDATE of a deleted row.
        if (m_inserted.remove(e))
            bury(e);
        else
            m_deleted.push_back(e);
        cs.changes.push_back({EntityChange::Type::Removed, e->kind(), e->id(), {}});
    }
    Q_EMIT changed(cs);
}

std::vector<Session *> ModelContext::sessionsOf(const Project *project) const {
    return childrenOf<Session>(project);
}
std::vector<Note *> ModelContext::notesOf(const Project *project) const {
    return childrenOf<Note>(project);
}
std::vector<TaskItem *> ModelContext::tasksOf(const Project *project) const {
    return childrenOf<TaskItem>(project);
}

void ModelContext::recordChange(Entity *object, const char *attribute) {
    assertThread();
    // An inserted object is written whole by its INSERT, so it is not also queued for an UPDATE.
    if (!m_inserted.contains(object))
        m_updated.insert(object);
    ChangeSet cs;
    cs.changes.push_back({EntityChange::Type::Updated, object->kind(), object->id(), QByteArray(attribute)});
    Q_EMIT changed(cs);
}

Result<void> ModelContext::writePending() {
    // Deletes run first, then inserts grouped by the integer value of their kind, then updates.
    // stable_sort keeps the set's order within each kind.
    for (Entity *e : std::as_const(m_deleted)) {
        if (auto r = BWKSchemaV1::write(*m_db, BWKSchemaV1::Write::Delete, *e); !r)
            return r;
    }
    std::vector<Entity *> inserted(m_inserted.begin(), m_inserted.end());
    std::stable_sort(inserted.begin(), inserted.end(),
                     [](const Entity *a, const Entity *b) { return int(a->kind()) < int(b->kind()); });
    for (Entity *e : inserted) {
        if (auto r = BWKSchemaV1::write(*m_db, BWKSchemaV1::Write::Insert, *e); !r)
            return r;
    }
    for (Entity *e : std::as_const(m_updated)) {
        if (auto r = BWKSchemaV1::write(*m_db, BWKSchemaV1::Write::Update, *e); !r)
            return r;
    }
    return {};
}

Result<void> ModelContext::save() {
    assertThread();
    if (!hasChanges())
        return {};
    // If a write or the COMMIT fails, the transaction is rolled back and the pending sets stay as
    // they were, so a later save can retry.
    if (auto r = m_db->exec("BEGIN IMMEDIATE"); !r)
        return r;
    auto written = writePending();
    if (written) {
        if (auto r = m_db->exec("COMMIT"); !r)
            written = r;
    }
    if (!written) {
        (void)m_db->exec("ROLLBACK");
        return written;
    }

    ChangeSet cs;
    cs.cause = ChangeSet::Cause::Save;
    // Only after the commit are objects marked saved and removed objects freed.
    for (Entity *e : std::as_const(m_inserted)) {
        e->markSaved();
        cs.changes.push_back({EntityChange::Type::Inserted, e->kind(), e->id(), {}});
    }
    for (Entity *e : std::as_const(m_updated)) {
        e->markSaved();
        cs.changes.push_back({EntityChange::Type::Updated, e->kind(), e->id(), {}});
    }
    for (Entity *e : std::as_const(m_deleted)) {
        cs.changes.push_back({EntityChange::Type::Removed, e->kind(), e->id(), {}});
        bury(e);
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
    Q_EMIT changed(cs);
    return {};
}

void ModelContext::rollback() {
    assertThread();
    ChangeSet cs;
    cs.cause = ChangeSet::Cause::Rollback;
    // Edited and removed objects get their saved values back, removed ones return to m_live, and
    // unsaved inserts are freed. The signal reports each reversal as the opposite change.
    for (Entity *e : std::as_const(m_updated)) {
        e->restoreSaved();
        cs.changes.push_back({EntityChange::Type::Updated, e->kind(), e->id(), {}});
    }
    for (Entity *e : std::as_const(m_deleted)) {
        e->restoreSaved();
        m_live[int(e->kind())].insert(e->id(), e);
        cs.changes.push_back({EntityChange::Type::Inserted, e->kind(), e->id(), {}});
    }
    for (Entity *e : std::as_const(m_inserted)) {
        m_live[int(e->kind())].remove(e->id());
        cs.changes.push_back({EntityChange::Type::Removed, e->kind(), e->id(), {}});
        bury(e);
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
    Q_EMIT changed(cs);
}

void ModelContext::bury(Entity *object) {
    // Views may still hold the pointer until they have handled the change signal: free it on the
    // next turn of the event loop.
    auto it = m_owned.find(object);
    if (it == m_owned.end())
        return;
    object->m_recorder = nullptr;
    m_graveyard.push_back(std::move(it->second));
    m_owned.erase(it);
    // Only one zero-delay timer runs per batch: the flag stops further burials before the next
    // turn from scheduling more.
    if (!m_burialScheduled) {
        m_burialScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_burialScheduled = false;
            m_graveyard.clear();
        });
    }
}

} // namespace Brindlewick
