#pragma once

#include "engine/core/FieldVisitor.h"

namespace Quillfen::GameSaver {

// A field visitor that sees vectors, colours and quaternions as small records of named numbers
// ({"x":..,"y":..}, {"r":..,"g":..,"b":..,"a":..}, {"x":..,"y":..,"z":..,"w":..}), so that the JSON
// writer and reader handle each of them in one place. `keys` ends with nullptr.
class CompositeFieldVisitor : public Engine::FieldVisitor {
protected:
    virtual void FloatComponents(const char* name, const char* const* keys, float* values) = 0;
    virtual void IntComponents(const char* name, const char* const* keys, int* values) = 0;

    void Vec2(const char* name, Engine::Vector2& value) override;
    void Vec3(const char* name, Engine::Vector3& value) override;
    void Vec2Int(const char* name, Engine::Vector2Int& value) override;
    void Vec3Int(const char* name, Engine::Vector3Int& value) override;
    void ColorField(const char* name, Engine::Color& value) override;
    void QuaternionField(const char* name, Engine::Quaternion& value) override;
};

}  // namespace Quillfen::GameSaver
