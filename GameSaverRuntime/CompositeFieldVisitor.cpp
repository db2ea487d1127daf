/*
 * Reduces each vector, colour and quaternion field to one FloatComponents or IntComponents call
 * with a key table and a pointer to its numbers. The closing nullptr sets the component count, so
 * table and numbers must match in length and order.
 */
#include "GameSaverRuntime/CompositeFieldVisitor.h"

namespace Quillfen::GameSaver {

namespace {
constexpr const char* kXY[] = {"x", "y", nullptr};
constexpr const char* kXYZ[] = {"x", "y", "z", nullptr};
constexpr const char* kXYZW[] = {"x", "y", "z", "w", nullptr};
constexpr const char* kRGBA[] = {"r", "g", "b", "a", nullptr};
}  // namespace

void CompositeFieldVisitor::Vec2(const char* name, Engine::Vector2& value) {
    // The callee indexes on from x, so y must follow it directly in memory.
    FloatComponents(name, kXY, &value.x);
}
void CompositeFieldVisitor::Vec3(const char* name, Engine::Vector3& value) {
    FloatComponents(name, kXYZ, &value.x);
}
void CompositeFieldVisitor::Vec2Int(const char* name, Engine::Vector2Int& value) {
    IntComponents(name, kXY, &value.x);
}
void CompositeFieldVisitor::Vec3Int(const char* name, Engine::Vector3Int& value) {
    IntComponents(name, kXYZ, &value.x);
}
void CompositeFieldVisitor::ColorField(const char* name, Engine::Color& value) {
    // Filled with the current colour, so a component the callee leaves alone keeps its value.
    float rgba[] = {value.r, value.g, value.b, value.a};
    FloatComponents(name, kRGBA, rgba);
    value = {rgba[0], rgba[1], rgba[2], rgba[3]};
}
void CompositeFieldVisitor::QuaternionField(const char* name, Engine::Quaternion& value) {
    float xyzw[] = {value.x, value.y, value.z, value.w};
    FloatComponents(name, kXYZW, xyzw);
    // The constructor takes w first, so the stored order x, y, z, w is rotated here.
    value = Engine::Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
}

}  // namespace Quillfen::GameSaver
