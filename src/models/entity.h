#pragma once

#include <QDateTime>
#include <QUuid>

namespace Brindlewick {

class Entity;

// Where an entity reports its attribute writes: the store's context that owns it.
class ChangeRecorder {
public:
    virtual void recordChange(Entity *object, const char *attribute) = 0;

protected:
    ~ChangeRecorder() = default;
};

enum class EntityKind { Project = 0, Session = 1, Note = 2, TaskItem = 3 };
inline constexpr int entityKindCount = 4;

// Base of the four stored entities. An entity belongs to at most one context, which owns it; every
// setter reports the write to that context's recorder, which makes attribute changes observable.
// Entities are used on the GUI thread only.
class Entity {
public:
    virtual ~Entity() = default;
    Entity(const Entity &) = delete;
    Entity &operator=(const Entity &) = delete;

    const QUuid &id() const { return m_id; }
    EntityKind kind() const { return m_kind; }
    ChangeRecorder *recorder() const { return m_recorder; }

protected:
    Entity(EntityKind kind, const QUuid &id)
        : m_id(id)
        , m_kind(kind) {}

    template <class T> void assign(T &field, const T &value, const char *attribute) {
        if (field == value)
            return;
        field = value;
        didChange(attribute);
    }
    void didChange(const char *attribute);

    // The context keeps the last saved values to put them back on rollback.
    virtual void markSaved() = 0;
    virtual void restoreSaved() = 0;

private:
    friend class ModelContext;
    QUuid m_id;
    EntityKind m_kind;
    ChangeRecorder *m_recorder = nullptr;
};

// Milliseconds are what the store keeps; entities hold their times at that precision.
inline QDateTime storeNow() {
    return QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), Qt::UTC);
}

} // namespace Brindlewick
