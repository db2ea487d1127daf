/*
 * Generates the built-in shapes from formulas and bakes placed shapes into a single mesh. A shape
 * function fills a local Builder with vertices, lets its Quad or Triangle add the indices, and
 * ends with Build, which hands the arrays to a new Mesh. The round shapes go through Lathe, which
 * sweeps a profile around the y axis, and Cap closes the flat ends of the cylinder. FacetsFor
 * turns a size into a Facets value and Named turns that into segment and ring counts. Combine
 * skips Builder and works on finished meshes. Nothing is cached, so asking twice for a shape
 * builds it twice.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Engine::Primitives {

namespace {

// Collects vertices and orients every triangle from its vertices' normals, so the shapes below
// only say which vertices form a face.
struct Builder {
    // Positions, normals and uvs run in parallel, one element per vertex; Vertex appends to all
    // three together so one index serves them all.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Corners may come in either order. The cross product gives the side the triangle faces now,
    // and if that points against the summed vertex normals, b and c are swapped. This makes the
    // normals decide the winding, so a wrong normal turns a face inside out as well as lighting it
    // wrongly.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The limit applies to the squared length of the cross product, and it drops only the
        // indices; the vertices stay, so index arithmetic such as Lathe's still holds.
        if (glm::dot(face, face) < 1e-20f) return;  // collapsed at a pole
        Vector3 n = normals[a] + normals[b] + normals[c];
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners go around the edge, not across it: the split runs along a to c, and a crossed order
    // would make the two halves overlap. Each half is oriented separately.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so a Builder makes one mesh and is then finished with.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->vertices(std::move(positions));
        mesh->normals(std::move(normals));
        mesh->SetUVs(0, uvs);
        mesh->subMeshCount(1);
        mesh->SetTriangles(std::move(indices), 0);
        return mesh;
    }
};

constexpr float tau = glm::two_pi<float>();

// A surface of revolution around +y from a profile of (radius, y, normal radial part, normal y).
void Lathe(Builder& b, const std::vector<glm::vec4>& profile, int segments) {
    // Counted from what the builder already holds, so a lathe can follow other geometry in the
    // same mesh.
    auto first = static_cast<std::uint32_t>(b.positions.size());
    // One column more than there are segments: the last lies on top of the first but carries u = 1
    // instead of 0. Sharing the first column would squeeze the whole texture backwards into the
    // last segment.
    for (int s = 0; s <= segments; ++s) {
        float a = tau * static_cast<float>(s) / static_cast<float>(segments);
        float cx = std::cos(a), sz = std::sin(a);
        for (std::size_t r = 0; r < profile.size(); ++r) {
            const auto& p = profile[r];
            Vector3 n = glm::normalize(Vector3{cx * p.z, p.w, sz * p.z});
            // v follows the row number, not the distance along the profile, and the division needs
            // a profile of at least two rows.
            b.Vertex({cx * p.x, p.y, sz * p.x}, n,
                     {static_cast<float>(s) / static_cast<float>(segments),
                      static_cast<float>(r) / static_cast<float>(profile.size() - 1)});
        }
    }
    auto rows = static_cast<std::uint32_t>(profile.size());
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        for (std::uint32_t r = 0; r + 1 < rows; ++r) {
            // Vertices are stored column by column, so the next row is one further and the next
            // column is `rows` further. With 2 rows and first = 0, segment 1 gives a = 2 and c =
            // 4, making the quad 2, 3, 5, 4.
            std::uint32_t a = first + s * rows + r, c = first + (s + 1) * rows + r;
            b.Quad(a, a + 1, c + 1, c);
        }
}

// A flat disc with vertices of its own, even where its rim meets a side wall: sharing them would
// blend the two normals and round off the edge. The sign of ny also decides which way the disc
// winds.
void Cap(Builder& b, float radius, float y, float ny, int segments) {
    auto centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    auto first = static_cast<std::uint32_t>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
        float a = tau * static_cast<float>(s) / static_cast<float>(segments);
        b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0},
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        b.Triangle(centre, first + s, first + s + 1);
}

}  // namespace

std::shared_ptr<Mesh> Cube(float size) {
    Builder b;
    float h = size * 0.5f;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : axes) {
        // u only has to be perpendicular to n, so the faces along y take the x axis and the rest
        // take y. For n = (1, 0, 0) that gives v = (0, 0, 1), and at size 1 the first corner is
        // (0.5, -0.5, -0.5). Each face has four vertices of its own, 24 in all, to keep the edges
        // hard.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 v = glm::cross(n, u);
        auto a = b.Vertex((n - u - v) * h, n, {0, 0});
        auto c = b.Vertex((n + u - v) * h, n, {1, 0});
        auto d = b.Vertex((n + u + v) * h, n, {1, 1});
        auto e = b.Vertex((n - u + v) * h, n, {0, 1});
        b.Quad(a, c, d, e);
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    Builder b;
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the bottom pole to the top: r = 0 gives y = -radius, and with 16 rings r = 8
        // is the equator. On a sphere the normal is the position before scaling, hence s and c
        // twice.
        float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        float s = std::sin(phi), c = -std::cos(phi);
        profile.push_back({s * radius, c * radius, s, c});
    }
    Lathe(b, profile, segments);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    Builder b;
    float h = height * 0.5f;
    // Two rows with a purely radial normal make the side wall.
    Lathe(b, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    Cap(b, radius, h, 1.0f, segments);
    Cap(b, radius, -h, -1.0f, segments);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    Builder b;
    // Half the length of the straight part: 0.5 for height 2 and radius 0.5. A height below the
    // diameter clamps to 0, which leaves a sphere taller than was asked for.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {  // lower hemisphere, pole to equator
        float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        float s = std::sin(phi), c = -std::cos(phi);
        profile.push_back({s * radius, c * radius - half, s, c});
    }
    // The equator is a row in both halves, at -half and at +half, and the quads Lathe puts between
    // those two rows are the straight side.
    for (int r = 0; r <= rings; ++r) {  // upper hemisphere, equator to pole
        float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        float s = std::cos(phi), c = std::sin(phi);
        profile.push_back({s * radius, c * radius + half, s, c});
    }
    Lathe(b, profile, segments);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> Plane(float size) {
    Builder b;
    float h = size * 0.5f;
    Vector3 n{0, 1, 0};
    // C++ leaves open which Vertex call runs first, so the numbering may vary, but each index
    // stays with its own corner and the faces come out the same.
    b.Quad(b.Vertex({-h, 0, -h}, n, {0, 0}), b.Vertex({h, 0, -h}, n, {1, 0}), b.Vertex({h, 0, h}, n, {1, 1}),
           b.Vertex({-h, 0, h}, n, {0, 1}));
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Quad(float size) {
    Builder b;
    float h = size * 0.5f;
    Vector3 n{0, 0, -1};
    b.Quad(b.Vertex({-h, -h, 0}, n, {0, 0}), b.Vertex({h, -h, 0}, n, {1, 0}), b.Vertex({h, h, 0}, n, {1, 1}),
           b.Vertex({-h, h, 0}, n, {0, 1}));
    return b.Build("Quad");
}

Facets FacetsFor(std::string_view name, float size) {
    if (name != "Sphere" && name != "Cylinder" && name != "Capsule") return Facets::Many;
    // Eyes are below the first step; heads, pips and posts below the second; turrets the third.
    if (size < 0.1f) return Facets::Tiny;
    // The limits are exclusive: exactly 0.1 is already Few, and a shape at scale 1 is Some, not
    // Many.
    if (size < 0.55f) return Facets::Few;
    if (size < 1.1f) return Facets::Some;
    return Facets::Many;
}

std::shared_ptr<Mesh> Named(std::string_view name, Facets facets) {
    // Segments around and rings from pole to pole (for the capsule, per end) at each cut.
    struct Cut {
        int segments, rings, capsuleRings;
    };
    // Indexed by the value of Facets, so the rows must keep the order of that enum; the last row
    // repeats the default arguments in the header.
    static constexpr Cut cuts[] = {{6, 3, 1}, {8, 6, 2}, {12, 8, 3}, {24, 16, 8}};
    const Cut& cut = cuts[static_cast<int>(facets)];
    if (name == "Cube") return Cube();
    if (name == "Sphere") return Sphere(0.5f, cut.segments, cut.rings);
    if (name == "Cylinder") return Cylinder(0.5f, 2.0f, cut.segments);
    if (name == "Capsule") return Capsule(0.5f, 2.0f, cut.segments, cut.capsuleRings);
    if (name == "Plane") return Plane();
    if (name == "Quad") return Quad();
    return nullptr;
}

std::span<const std::string_view> Names() {
    // Static, because the returned span only points at the array. A name added here needs its
    // branch in Named too.
    static constexpr std::string_view names[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"};
    return names;
}

std::shared_ptr<Mesh> Combine(std::span<const Part> parts, std::string name) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    int subMeshes = 0;
    // The highest submesh used sets the count, so a gap stays as an empty submesh: parts in 0 and
    // 2 give three. No parts give none.
    for (const auto& p : parts) subMeshes = std::max(subMeshes, p.subMesh + 1);
    std::vector<std::vector<std::uint32_t>> indices(static_cast<std::size_t>(subMeshes));
    for (const auto& p : parts) {
        auto base = static_cast<std::uint32_t>(positions.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the plain matrix would tilt them. It needs a transform that can be inverted.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
        const auto& uv0 = p.mesh->GetUVs(0);
        for (int i = 0; i < p.mesh->vertexCount(); ++i) {
            positions.push_back(Vector3(p.transform * glm::vec4(p.mesh->vertices()[i], 1.0f)));
            // Fallbacks for meshes without normals or uvs keep the arrays as long as positions;
            // otherwise later parts would read the wrong elements.
            normals.push_back(p.mesh->normals().empty()
                                  ? Vector3{0, 1, 0}
                                  : glm::normalize(normalMatrix * p.mesh->normals()[i]));
            uvs.push_back(uv0.empty() ? Vector2{0.0f} : Vector2(uv0[i]));
        }
        // A mirroring transform turns the winding inside out; flip it back.
        bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0.0f;
        auto& out = indices[static_cast<std::size_t>(p.subMesh)];
        auto all = p.mesh->triangles();
        // Indices count from the part's own first vertex, so base shifts them. After a 24-vertex
        // cube, the triangle 0, 1, 2 becomes 24, 25, 26, or 24, 26, 25 when mirrored.
        for (std::size_t t = 0; t + 2 < all.size(); t += 3) {
            out.push_back(base + all[t]);
            out.push_back(base + all[mirrored ? t + 2 : t + 1]);
            out.push_back(base + all[mirrored ? t + 1 : t + 2]);
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices(std::move(positions));
    mesh->normals(std::move(normals));
    mesh->SetUVs(0, uvs);
    mesh->subMeshCount(subMeshes);
    for (int s = 0; s < subMeshes; ++s)
        mesh->SetTriangles(std::move(indices[static_cast<std::size_t>(s)]), s);
    return mesh;
}

}  // namespace Engine::Primitives
