#pragma once

#include <glm/glm.hpp>

namespace Engine {

// Vectors are glm's: arithmetic, dot and cross come from there. +y is up, +z is forward
// (the way minions walk), +x is right: a left-handed frame.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector3Int = glm::ivec3;
using Vector2Int = glm::ivec2;

namespace Vectors {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
}  // namespace Vectors

}  // namespace Engine
