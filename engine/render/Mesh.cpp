/*
 * Guards the mesh's arrays so that a stored normal or texture-coordinate list is either empty or
 * as long as the positions. Positions therefore go in first, then normals and coordinates, and
 * submeshes must be counted before their triangles are set. Setters that can reject input check it
 * before storing anything, so a rejected call leaves the mesh and its version unchanged.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/core/Errors.h"

namespace Engine {

void Mesh::vertices(std::vector<Vector3> positions) {
    _vertices = std::move(positions);
    // Lists of matching length stay even though the positions moved, so a deformed mesh keeps its
    // old normals until they are set or recalculated.
    if (_normals.size() != _vertices.size()) _normals.clear();
    for (int s = 0; s < uvSetCount; ++s)
        if (_uvs[s].size() != _vertices.size()) {
            _uvs[s].clear();
            _uvComponents[s] = 0;
        }
    ++_version;
}

void Mesh::normals(std::vector<Vector3> values) {
    CheckLength(values.size());
    _normals = std::move(values);
    ++_version;
}

void Mesh::CheckSet(int set) const {
    if (set < 0 || set >= uvSetCount)
        throw ArgumentError("texture-coordinate set " + std::to_string(set) + " does not exist (0-3)");
}

void Mesh::CheckLength(std::size_t n) const {
    if (n != _vertices.size())
        throw ArgumentError("mesh " + _name + " has " + std::to_string(_vertices.size()) + " vertices, got " +
                            std::to_string(n) + " values");
}

const std::vector<Vector3>& Mesh::GetUVs(int set) const {
    CheckSet(set);
    return _uvs[set];
}

int Mesh::uvComponents(int set) const {
    CheckSet(set);
    return _uvComponents[set];
}

void Mesh::SetUVs(int set, std::span<const Vector2> values) {
    CheckSet(set);
    CheckLength(values.size());
    _uvs[set].assign(values.size(), Vector3{0.0f});
    for (std::size_t i = 0; i < values.size(); ++i) _uvs[set][i] = Vector3{values[i], 0.0f};
    _uvComponents[set] = 2;
    ++_version;
}

void Mesh::SetUVs(int set, std::span<const Vector3> values) {
    CheckSet(set);
    CheckLength(values.size());
    _uvs[set].assign(values.begin(), values.end());
    _uvComponents[set] = 3;
    ++_version;
}

void Mesh::subMeshCount(int count) {
    if (count < 0) throw ArgumentError("submesh count cannot be negative");
    _subMeshes.resize(static_cast<std::size_t>(count));
    ++_version;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw ArgumentError("mesh " + _name + " has no submesh " + std::to_string(subMesh));
    return _subMeshes[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw ArgumentError("mesh " + _name + " has no submesh " + std::to_string(subMesh));
    // An empty list passes and clears the submesh.
    if (indices.size() % 3 != 0) throw ArgumentError("a triangle list needs a multiple of 3 indices");
    for (auto i : indices)
        if (i >= _vertices.size())
            throw ArgumentError("index " + std::to_string(i) + " is past the mesh's " +
                                std::to_string(_vertices.size()) + " vertices");
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    ++_version;
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    // Submeshes index the same vertex array, so their lists join without any offset.
    for (const auto& s : _subMeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(_vertices.size(), Vector3{0.0f});
    for (const auto& s : _subMeshes)
        for (std::size_t t = 0; t + 2 < s.size(); t += 3) {
            Vector3 a = _vertices[s[t]], b = _vertices[s[t + 1]], c = _vertices[s[t + 2]];
            // Left at its full length, twice the triangle's area, so larger faces weigh more: legs
            // of 1 and 2 at a right angle add a vector of length 2.
            Vector3 face = glm::cross(b - a, c - a);
            n[s[t]] += face;
            n[s[t + 1]] += face;
            n[s[t + 2]] += face;
        }
    for (auto& v : n) {
        float len = glm::length(v);
        // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise
        // and gets straight up rather than a division by zero.
        v = len > 1e-12f ? v / len : Vector3{0.0f, 1.0f, 0.0f};
    }
    _normals = std::move(n);
    ++_version;
}

}  // namespace Engine
