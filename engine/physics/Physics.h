#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace Engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// Queries and settings of the physics world. Bodies and colliders join it by being enabled;
// the world steps itself on every fixed step.
class Physics {
public:
    // The nearest collider (triggers included) whose object's layer is in `layerMask` that the
    // ray enters within maxDistance. A collider the ray starts inside is not hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = ~0);
    // The same among the colliders `accepts` answers true for; the others let the ray through.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                        bool (*accepts)(const Collider&));

    // The collision matrix (kept by Layers, which content fills from data/ProjectSettings.json):
    // colliders on two layers whose pair is ignored never touch. Every pair of layers touches
    // until told otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that `layer` touches, bit n for layer n.
    static std::uint32_t GetLayerCollisionMask(int layer);
    // Every layer touches every layer again.
    static void ResetLayerCollisions();
    // Forgets running contacts and undelivered events: part of the engine's reset between tests,
    // once every collider has left.
    static void ResetWorld();
};

}  // namespace Engine
