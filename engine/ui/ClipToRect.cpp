/*
 * Cuts the triangles from a given index onwards down to a rectangle. Each corner is taken into the
 * rectangle's space by the inverse matrix. A triangle wholly inside is copied as it stands; the
 * others pass through four straight cuts, and what is left is fanned into triangles again. The
 * result gathers in the caller's scratch vector and then replaces the tail, so vertices before the
 * index stay untouched.
 */
#include "engine/ui/detail/ClipToRect.h"

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace Engine::UI {

namespace {

// A corner of the polygon being cut: the vertex as drawn and where it lies in the area's space.
struct Corner {
    UIVertex vertex;
    Vector2 local{0.0f};
};

// A triangle cut by four edges has at most seven corners.
using Polygon = std::array<Corner, 8>;

std::uint32_t LerpColor(std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFFu);
        const float cb = static_cast<float>((b >> shift) & 0xFFu);
        // The cast truncates, so 0.5 is added to round: halfway from 0 to 255 gives 128. With t in
        // 0..1 the sum stays below 256 and cannot spill into the next channel.
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * t + 0.5f) << shift;
    }
    return out;
}

Corner CornerBetween(const Corner& a, const Corner& b, float t) {
    Corner c;
    c.vertex.position = a.vertex.position + (b.vertex.position - a.vertex.position) * t;
    c.vertex.uv = a.vertex.uv + (b.vertex.uv - a.vertex.uv) * t;
    c.vertex.color = LerpColor(a.vertex.color, b.vertex.color, t);
    // Taken from one end, not blended: a triangle is expected to carry one sdf value on its three
    // corners.
    c.vertex.sdf = a.vertex.sdf;
    c.local = a.local + (b.local - a.local) * t;
    return c;
}

// Keeps the part of `in` where `distance` (positive inside) is at least 0.
template <class Distance>
int CutBy(const Polygon& in, int count, Polygon& out, Distance distance) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % count];
        const float da = distance(a.local), db = distance(b.local);
        if (da >= 0.0f) out[kept++] = a;
        // The signs differ here, so da - db is never zero. With da = 3 and db = -1 the cut lies at
        // t = 0.75.
        if ((da >= 0.0f) != (db >= 0.0f)) out[kept++] = CornerBetween(a, b, da / (da - db));
    }
    return kept;
}

}  // namespace

void ClipToRect(std::vector<UIVertex>& vertices, std::size_t first, const glm::mat4& toWorld,
                const Rect& area, std::vector<UIVertex>& scratch) {
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const Vector2 lo = area.min(), hi = area.max();
    scratch.clear();
    Polygon a, b;
    for (std::size_t i = first; i + 2 < vertices.size(); i += 3) {
        int count = 3;
        int inside = 0;
        for (int k = 0; k < 3; ++k) {
            a[k].vertex = vertices[i + k];
            const glm::vec4 p = toLocal * glm::vec4(vertices[i + k].position, 1.0f);
            a[k].local = {p.x, p.y};
            const Vector2 q = a[k].local;
            inside += q.x >= lo.x && q.x <= hi.x && q.y >= lo.y && q.y <= hi.y;
        }
        if (inside == 3) {
            for (int k = 0; k < 3; ++k) scratch.push_back(vertices[i + k]);
            continue;
        }
        count = CutBy(a, count, b, [&](Vector2 p) { return p.x - lo.x; });
        count = CutBy(b, count, a, [&](Vector2 p) { return hi.x - p.x; });
        count = CutBy(a, count, b, [&](Vector2 p) { return p.y - lo.y; });
        // An even number of cuts leaves the final polygon in `a`, which the fan below reads.
        count = CutBy(b, count, a, [&](Vector2 p) { return hi.y - p.y; });
        // Four corners give the triangles 0-1-2 and 0-2-3; fewer than three give none, so a
        // triangle outside the area vanishes.
        for (int k = 1; k + 1 < count; ++k) {
            scratch.push_back(a[0].vertex);
            scratch.push_back(a[k].vertex);
            scratch.push_back(a[k + 1].vertex);
        }
    }
    vertices.resize(first);
    vertices.insert(vertices.end(), scratch.begin(), scratch.end());
}

}  // namespace Engine::UI
