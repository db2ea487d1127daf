#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/core/entities/PoolableObject.h"

namespace Halvorn::Core::Enitities {

// Keeps, for every template it was asked for, the copies made of it. Copies are never destroyed
// during play and a pool never shrinks: steady play creates nothing.
class ObjectPoolManager : public Engine::Component {
public:
    // All copies of one template, in creation order, handed out in rotation.
    class Pool {
    public:
        void AddToPool(PoolableObject* poolable);
        // The next free copy after the one handed out last, or null when all are busy.
        PoolableObject* GetNextFromPool();

        std::size_t size() const { return _poolList.size(); }

    private:
        int _lastPoolable = 0;
        // Refs, not pointers: a copy someone destroyed anyway reads as busy instead of dangling.
        std::vector<Engine::Ref<PoolableObject>> _poolList;
    };

    // A free copy of `poolable` at the pose, still inactive; null only for the first request of a
    // template when the base size is 0.
    PoolableObject* GetNext(PoolableObject* poolable, Engine::Vector3 position, Engine::Quaternion rotation);
    void ReturnToPool(PoolableObject* obj);

    // The pool of a template, or null if it was never requested (tests, debug views).
    const Pool* FindPool(const PoolableObject* poolable) const;
    // The copies made so far, of every template: a pool grows only when play meets a new peak.
    std::size_t copyCount() const;

    void Fields(Engine::FieldVisitor& v) override;

private:
    static std::uint64_t KeyOf(const PoolableObject* poolable);
    static PoolableObject* CreateCopy(PoolableObject& poolable, Engine::Vector3 position,
                                      Engine::Quaternion rotation);

    int _baseSize = 10;
    std::unordered_map<std::uint64_t, Pool> _objectPool;
};

}  // namespace Halvorn::Core::Enitities
