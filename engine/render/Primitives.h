#pragma once

#include <memory>
#include <span>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.h"

namespace Engine::Primitives {

// Built-in shapes, centred on the origin, one submesh each, with normals and texture set 0.
// Triangles wind clockwise seen from outside (the front face in this engine's left-handed frame).
std::shared_ptr<Mesh> Cube(float size = 1.0f);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Total height includes both caps, like a 2-unit tall pill of radius 0.5 by default.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// A flat square facing +y.
std::shared_ptr<Mesh> Plane(float size = 10.0f);
// A unit square facing -z, the way a camera looking along +z sees it.
std::shared_ptr<Mesh> Quad(float size = 1.0f);

// How finely the round shapes are cut. A model's small parts (eyes, pips, barrels) are a few pixels
// across on a phone, where fewer facets cannot be told apart from many, and a crowd of them is
// most of what a frame draws.
enum class Facets { Tiny, Few, Some, Many };
// The cut of the shape called `name` for a part whose largest extent is `size` (a shape at scale 1
// is 1 across); flat-sided shapes have the one.
Facets FacetsFor(std::string_view name, float size);
// The shape content calls `name` ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad") at that
// cut, with the sizes above; null for any other name.
std::shared_ptr<Mesh> Named(std::string_view name, Facets facets = Facets::Many);
// Those names.
std::span<const std::string_view> Names();

// One primitive placed into a composed model, landing in submesh `subMesh` of the result.
struct Part {
    const Mesh* mesh = nullptr;
    glm::mat4 transform{1.0f};
    int subMesh = 0;
};
// Bakes the parts into one mesh, so a simple model costs one draw per material.
std::shared_ptr<Mesh> Combine(std::span<const Part> parts, std::string name = "Model");

}  // namespace Engine::Primitives
