/*
 * Hands out recycled copies of templates, one pool per template, and makes new copies only when
 * none is free. GetNext finds or creates the pool, searches it in rotation, and grows it by one
 * when the search fails. A pool does not record who holds a copy: it asks CanBePooled, so a copy
 * becomes busy when its user activates it and free when it is deactivated. Update fills the
 * reserves ahead of demand through the same pools.
 */
#include "game/core/entities/ObjectPoolManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(ObjectPoolManager);

void ObjectPoolManager::Pool::AddToPool(PoolableObject* poolable) {
    _poolList.emplace_back(poolable);
    // A copy of an active template starts out active and would count as busy, so it is put into
    // its free state first.
    if (!poolable->CanBePooled()) poolable->SetAsPoolable();
    // Pointing at the newest copy makes the next search start at index 0: after 10 additions this
    // is 9, and (9 + 1) % 10 is 0.
    _lastPoolable = static_cast<int>(_poolList.size()) - 1;
}

void ObjectPoolManager::Pool::AddSpare(PoolableObject* poolable) {
    const int last = _lastPoolable;
    AddToPool(poolable);
    _lastPoolable = last;
}

// Does not mark the copy it returns. Until the caller activates it, a pool of one gives the same
// copy again, while a larger pool moves on to the next.
PoolableObject* ObjectPoolManager::Pool::GetNextFromPool() {
    const int count = static_cast<int>(_poolList.size());
    if (count == 0) return nullptr;
    if (count == 1) {
        PoolableObject* only = _poolList[0].get();
        return only && only->CanBePooled() ? only : nullptr;
    }
    // Starts just after the last hand-out and visits each copy at most once, wrapping at the end.
    for (int tried = 0, i = (_lastPoolable + 1) % count; tried < count; ++tried, i = (i + 1) % count) {
        PoolableObject* candidate = _poolList[static_cast<std::size_t>(i)].get();
        if (candidate && candidate->CanBePooled()) {
            _lastPoolable = i;
            return candidate;
        }
    }
    return nullptr;
}

std::uint64_t ObjectPoolManager::KeyOf(const PoolableObject* poolable) {
    const Engine::ObjectHandle h = poolable->handle();
    // Generation in the high half, index in the low: generation 2, index 5 gives 8589934597. A new
    // object reusing an old index therefore gets its own pool.
    return (static_cast<std::uint64_t>(h.generation) << 32) | h.index;
}

PoolableObject* ObjectPoolManager::CreateCopy(PoolableObject& poolable, Engine::Vector3 position,
                                              Engine::Quaternion rotation) {
    return &Engine::Instantiate(poolable, position, rotation);
}

// A template's pool, made with the base size on its first request.
ObjectPoolManager::Pool& ObjectPoolManager::PoolFor(PoolableObject& poolable, Engine::Vector3 position,
                                                    Engine::Quaternion rotation) {
    // Inserts only if the key is absent, so the base copies are made once. References into an
    // unordered_map survive rehashing, so callers may hold the returned pool while others are
    // added.
    const auto [it, made] = _objectPool.try_emplace(KeyOf(&poolable));
    if (made)
        for (int i = 0; i < _baseSize; ++i) it->second.AddToPool(CreateCopy(poolable, position, rotation));
    return it->second;
}

PoolableObject* ObjectPoolManager::GetNext(PoolableObject* poolable, Engine::Vector3 position,
                                           Engine::Quaternion rotation) {
    if (!poolable) return nullptr;
    Pool& pool = PoolFor(*poolable, position, rotation);
    if (PoolableObject* free = pool.GetNextFromPool()) {
        // A recycled copy still stands where its last use ended.
        free->transform().position(position);
        free->transform().rotation(rotation);
        return free;
    }
    // Also reached on a first request when the base size is 0; the copy just added is then the one
    // returned.
    pool.AddToPool(CreateCopy(*poolable, position, rotation));
    return pool.GetNextFromPool();
}

void ObjectPoolManager::Update() {
    if (_reserveMet) return;
    const Engine::Quaternion upright{1, 0, 0, 0};
    int budget = _reservePerFrame;
    for (const Reserve& reserve : _reserve) {
        PoolableObject* poolable = reserve.poolable.get();
        if (!poolable) continue;
        // The base copies made here are outside the budget. With base size 10, a reserve of 15 and
        // 4 per frame, the first frame reaches 14 copies and the second adds the last one.
        Pool& pool = PoolFor(*poolable, {}, upright);
        for (; budget > 0 && pool.size() < static_cast<std::size_t>(reserve.count); --budget)
            pool.AddSpare(CreateCopy(*poolable, {}, upright));
        if (budget == 0) return;
    }
    _reserveMet = true;
}

void ObjectPoolManager::Reserve::Fields(Engine::FieldVisitor& v) {
    v("poolable", poolable);
    // A negative count would turn into a huge one in Update's unsigned comparison.
    v("count", count, Engine::AtLeast(0));
}

void ObjectPoolManager::ReturnToPool(PoolableObject* obj) {
    if (obj) obj->SetAsPoolable();
}

const ObjectPoolManager::Pool* ObjectPoolManager::FindPool(const PoolableObject* poolable) const {
    if (!poolable) return nullptr;
    auto found = _objectPool.find(KeyOf(poolable));
    return found == _objectPool.end() ? nullptr : &found->second;
}

std::size_t ObjectPoolManager::copyCount() const {
    std::size_t count = 0;
    for (const auto& [key, pool] : _objectPool) count += pool.size();
    return count;
}

void ObjectPoolManager::Fields(Engine::FieldVisitor& v) {
    v("_baseSize", _baseSize);
    v("_reserve", _reserve);
    // With a budget of 0, Update would return at its first reserve every frame and never finish.
    v("_reservePerFrame", _reservePerFrame, Engine::AtLeast(1));
}

}  // namespace Halvorn::Core::Enitities
