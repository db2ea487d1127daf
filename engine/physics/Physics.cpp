#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

std::array<std::uint32_t, 32>& LayerMasks() {
    static std::array<std::uint32_t, 32> masks = [] {
        std::array<std::uint32_t, 32> all{};
        all.fill(~0u);
        return all;
    }();
    return masks;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentError("layer must be 0-31, not " + std::to_string(layer));
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    float nearest = maxDistance;
    PhysicsWorld::instance().ForEachCollider([&](const Collider& c) {
        if (!(std::uint32_t(layerMask) & (1u << c.gameObject().layer()))) return;
        RaycastHit candidate;
        if (c.Raycast(ray, candidate, nearest) && (!found || candidate.distance < nearest)) {
            hit = candidate;
            nearest = candidate.distance;
            found = true;
        }
    });
    return found;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    auto& masks = LayerMasks();
    if (ignore) {
        masks[std::size_t(layerA)] &= ~(1u << layerB);
        masks[std::size_t(layerB)] &= ~(1u << layerA);
    } else {
        masks[std::size_t(layerA)] |= 1u << layerB;
        masks[std::size_t(layerB)] |= 1u << layerA;
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return !(LayerMasks()[std::size_t(layerA)] & (1u << layerB));
}

std::uint32_t Physics::GetLayerCollisionMask(int layer) {
    CheckLayer(layer);
    return LayerMasks()[std::size_t(layer)];
}

void Physics::ResetLayerCollisions() {
    LayerMasks().fill(~0u);
}

}  // namespace Engine
