#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Engine {

// Triangle geometry shared by every renderer that draws it: positions, normals, up to four
// texture-coordinate sets and submeshes, each with its own index list. Changing a mesh changes it
// for all its users; version() tells the backends to upload it again.
class Mesh : public Object {
public:
    static constexpr int uvSetCount = 4;

    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void name(std::string value) { _name = std::move(value); }

    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& vertices() const { return _vertices; }
    // Sets the positions; normals and texture coordinates of another length are dropped.
    void vertices(std::vector<Vector3> positions);
    const std::vector<Vector3>& normals() const { return _normals; }
    // Throws ArgumentError unless there is one normal per vertex.
    void normals(std::vector<Vector3> values);

    // Texture-coordinate set `set` (0-3), stored as 3-component vectors; a set written with
    // 2-component vectors reads back with z = 0. uvComponents tells which form was written
    // (0 for an empty set). Throws ArgumentError on a bad set or a length other than the vertex count.
    const std::vector<Vector3>& GetUVs(int set) const;
    int uvComponents(int set) const;
    void SetUVs(int set, std::span<const Vector2> values);
    void SetUVs(int set, std::span<const Vector3> values);

    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Grows with empty submeshes or drops the last ones.
    void subMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
    // Throws ArgumentError on a bad submesh, a count that is not a multiple of 3 or an index past
    // the vertices.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh);
    // Every submesh's triangles in order.
    std::vector<std::uint32_t> triangles() const;

    // Face normals averaged per vertex, for meshes built without normals.
    void RecalculateNormals();

    unsigned version() const { return _version; }

private:
    void CheckSet(int set) const;
    void CheckLength(std::size_t n) const;

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::array<std::vector<Vector3>, uvSetCount> _uvs;
    std::array<int, uvSetCount> _uvComponents{};
    std::vector<std::vector<std::uint32_t>> _subMeshes;
    unsigned _version = 1;
};

}  // namespace Engine
