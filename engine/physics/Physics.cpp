/*
 * Answers ray queries by a linear pass over the world's colliders, and forwards layer settings to
 * Layers and resets to PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray, hit, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      bool (*accepts)(const Collider&)) {
    bool found = false;
    float nearest = maxDistance;
    PhysicsWorld::instance().ForEachCollider([&](const Collider& c) {
        if (!(std::uint32_t(layerMask) & (1u << c.gameObject().layer()))) return;
        if (accepts && !accepts(c)) return;
        RaycastHit candidate;
        // Each accepted hit shortens the reach of later tests: with hits at 7, 9 and 4, the 9 is
        // dropped and 4 wins. `!found` admits a first hit at exactly maxDistance; after that, a
        // tie keeps the earlier collider.
        if (c.Raycast(ray, candidate, nearest) && (!found || candidate.distance < nearest)) {
            hit = candidate;
            nearest = candidate.distance;
            found = true;
        }
    });
    return found;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Layers::IgnoreCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Layers::IgnoresCollision(layerA, layerB);
}

std::uint32_t Physics::GetLayerCollisionMask(int layer) {
    return Layers::CollisionMask(layer);
}

void Physics::ResetLayerCollisions() {
    // Starting b at a visits each unordered pair once, a layer with itself included: three layers
    // would take 6 calls, not 9.
    for (int a = 0; a < Layers::count; ++a)
        for (int b = a; b < Layers::count; ++b) Layers::IgnoreCollision(a, b, false);
}

// Clears contacts and queued events but leaves registered colliders in their slots.
void Physics::ResetWorld() {
    PhysicsWorld::instance().Reset();
}

}  // namespace Engine
