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
        // Adds a free copy without moving the rotation: hand-outs go on from where they were.
        void AddSpare(PoolableObject* poolable);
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

    // Makes a few of the reserved copies each frame until every reserve is met.
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    // How many copies of a template the content expects play to need at once. They are made ahead
    // of need, `_reservePerFrame` a frame from the start, so that neither the scene's load nor a
    // frame of play pays for a crowd at once (a pool that grows mid-game is a frame that stutters).
    struct Reserve {
        void Fields(Engine::FieldVisitor& v);
        Engine::Ref<PoolableObject> poolable;
        int count = 0;
    };

private:
    static std::uint64_t KeyOf(const PoolableObject* poolable);
    static PoolableObject* CreateCopy(PoolableObject& poolable, Engine::Vector3 position,
                                      Engine::Quaternion rotation);

    Pool& PoolFor(PoolableObject& poolable, Engine::Vector3 position, Engine::Quaternion rotation);

    int _baseSize = 10;
    std::vector<Reserve> _reserve;
    int _reservePerFrame = 4;
    bool _reserveMet = false;
    std::unordered_map<std::uint64_t, Pool> _objectPool;
};

}  // namespace Halvorn::Core::Enitities
