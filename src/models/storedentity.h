#pragma once

#include "models/entity.h"

namespace Brindlewick {

// What the four stored entities share: their attributes live in one `Values` struct, and a copy of
// the last saved one is kept so that a rollback can put it back.
template <class V, EntityKind Kind> class StoredEntity : public Entity {
public:
    using Values = V;
    static constexpr EntityKind staticKind = Kind;

    // Restores a stored object: what it holds is what was saved.
    StoredEntity(const QUuid &id, const Values &values)
        : Entity(Kind, id)
        , m_v(values)
        , m_saved(values) {}

    const Values &values() const { return m_v; }

protected:
    // A new object under a fresh id; the entity's own constructor fills in the values.
    StoredEntity()
        : Entity(Kind, QUuid::createUuid()) {}

    Values m_v;

private:
    void markSaved() override { m_saved = m_v; }
    void restoreSaved() override { m_v = m_saved; }
    Values m_saved;
};

} // namespace Brindlewick
