/*
 * Answers overlap, nearest-point, bounds and ray questions for capsules and boxes. Shape's methods
 * pick the helper for the kinds involved; a sphere takes the capsule paths with both segment ends
 * equal. Capsule tests reduce to the distance from a segment compared with a radius, while box
 * pairs look for an axis that separates them. The pair helpers give a normal from their first
 * argument towards their second, so a caller that swaps the arguments must flip it.
 */
#include "engine/physics/detail/Shape.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A sphere's segment has no length; returning here avoids dividing zero by zero.
    if (len2 <= 0.0f) return a;
    // The projection is a fraction of the segment: on one from 0 to 4, a point at 6 gives 1.5,
    // clamped to 1, which is the end b.
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of two segments p1q1 and p2q2.
void ClosestBetweenSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                            Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    // Here the first segment is a point, so s stays 0 and only the second segment is searched.
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom vanish and have no single nearest pair along their
            // lines, so s starts at 0 and t is solved from it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // This is the point of the second line nearest to the first segment's point at s. If
            // it falls outside the segment, t is pinned to that end and s is solved again for it,
            // since the old s belonged to the unclamped t.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 DirectionOr(const Vector3& v, float length, const Vector3& fallback) {
    return length > 1e-6f ? v / length : fallback;
}

bool CapsuleCapsule(const Shape& s, const Shape& o, Vector3& point, Vector3& normal) {
    Vector3 c1, c2;
    ClosestBetweenSegments(s.a, s.b, o.a, o.b, c1, c2);
    const Vector3 d = c2 - c1;
    const float dist = glm::length(d);
    if (dist > s.radius + o.radius) return false;
    normal = DirectionOr(d, dist, Vectors::up);
    // Halfway through the overlap of the two surfaces.
    point = c1 + normal * (s.radius - (s.radius + o.radius - dist) * 0.5f);
    return true;
}

// The segment point nearest the box: the distance to a convex box along a segment is a convex
// function of the segment parameter, so a golden-section search converges on it.
Vector3 SegmentPointNearestBox(const Shape& box, const Vector3& a, const Vector3& b) {
    if (a == b) return a;
    auto dist2 = [&](float t) {
        const Vector3 p = a + (b - a) * t;
        const Vector3 q = box.ClosestPoint(p);
        return glm::dot(p - q, p - q);
    };
    // With the golden ratio, one of the two samples lands where the shrunken interval needs it
    // again, so each pass calls dist2 just once.
    constexpr float ratio = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    float f1 = dist2(x1), f2 = dist2(x2);
    // Forty passes shrink the interval to about 4e-9 of the segment, finer than a float resolves
    // near 1.
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = dist2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = dist2(x2);
        }
    }
    float best = (lo + hi) * 0.5f;
    // The ends are not sampled by the search itself.
    if (dist2(0.0f) < dist2(best)) best = 0.0f;
    if (dist2(1.0f) < dist2(best)) best = 1.0f;
    return a + (b - a) * best;
}

bool CapsuleBox(const Shape& capsule, const Shape& box, Vector3& point, Vector3& normal) {
    const Vector3 p = SegmentPointNearestBox(box, capsule.a, capsule.b);
    const Vector3 q = box.ClosestPoint(p);
    const float dist = glm::length(q - p);
    if (dist > capsule.radius) return false;
    if (dist > 1e-6f) {
        normal = (q - p) / dist;
        point = q;
    } else {
        // The segment reaches inside the box.
        const Vector3 out = p - box.a;
        // With no gap to take a direction from, the line between p and the box centre serves; it
        // is negated so that it still points from the capsule to the box.
        normal = -DirectionOr(out, glm::length(out), Vectors::up);
        point = p;
    }
    return true;
}

// The box test of two unturned boxes: on the world axes the general test's dot products and
// rotations reduce to picking coordinates, so this gives its very numbers at a fraction of the work.
bool UnturnedBoxBox(const Shape& s, const Shape& o, Vector3& point, Vector3& normal) {
    const Vector3 t = o.a - s.a;
    float bestDepth = INFINITY;
    Vector3 bestAxis = Vectors::up;
    for (int i = 0; i < 3; ++i) {
        // Half extents of 1 and 1 with centres 1.5 apart overlap by 0.5. A negative depth on one
        // axis proves the boxes apart; zero means touching and counts as contact.
        const float depth = s.halfExtents[i] + o.halfExtents[i] - std::abs(t[i]);
        if (depth < 0.0f) return false;
        // The shallowest axis becomes the normal; the strict comparison keeps the earlier axis on
        // a tie.
        if (depth < bestDepth) {
            bestDepth = depth;
            bestAxis = Vector3{0.0f};
            bestAxis[i] = t[i] < 0.0f ? -1.0f : 1.0f;
        }
    }
    normal = bestAxis;
    point = (s.ClosestPoint(o.a) + o.ClosestPoint(s.a)) * 0.5f;
    return true;
}

bool BoxBox(const Shape& s, const Shape& o, Vector3& point, Vector3& normal) {
    if (s.unturned() && o.unturned()) return UnturnedBoxBox(s, o, point, normal);
    const glm::mat3 ra = glm::mat3_cast(s.rotation), rb = glm::mat3_cast(o.rotation);
    const Vector3 t = o.a - s.a;
    // The separating axis test for two boxes needs three face axes from each and nine cross
    // products of their edges. If none of these separates them, they overlap.
    Vector3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i) axes[count++] = ra[i];
    for (int i = 0; i < 3; ++i) axes[count++] = rb[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes[count++] = glm::cross(ra[i], rb[j]);
    float bestDepth = INFINITY;
    Vector3 bestAxis = Vectors::up;
    for (int k = 0; k < count; ++k) {
        const Vector3& raw = axes[k];
        const float len = glm::length(raw);
        if (len < 1e-6f) continue;  // parallel edges add nothing beyond the face axes
        const Vector3 axis = raw / len;
        float extentS = 0.0f, extentO = 0.0f;
        for (int i = 0; i < 3; ++i) {
            extentS += s.halfExtents[i] * std::abs(glm::dot(ra[i], axis));
            extentO += o.halfExtents[i] * std::abs(glm::dot(rb[i], axis));
        }
        const float distance = glm::dot(t, axis);
        const float depth = extentS + extentO - std::abs(distance);
        if (depth < 0.0f) return false;
        if (depth < bestDepth) {
            bestDepth = depth;
            // Flipped when needed so that the normal runs from s to o.
            bestAxis = distance < 0.0f ? -axis : axis;
        }
    }
    normal = bestAxis;
    point = (s.ClosestPoint(o.a) + o.ClosestPoint(s.a)) * 0.5f;
    return true;
}

bool RaySphere(const Ray& ray, const Vector3& centre, float radius, float& t) {
    const Vector3 m = ray.origin - centre;
    const float b = glm::dot(m, ray.direction), c = glm::dot(m, m) - radius * radius;
    // The quadratic leaves out its leading coefficient, so the ray's direction must have unit
    // length.
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    // A negative t means the near crossing is behind the origin. Callers read t only after a true
    // result.
    return t >= 0.0f;
}

}  // namespace

Vector3 Shape::ClosestPoint(const Vector3& p) const {
    if (kind == Kind::Capsule) {
        const Vector3 c = ClosestOnSegment(p, a, b);
        const Vector3 d = p - c;
        const float len = glm::length(d);
        return len <= radius ? p : c + d * (radius / len);
    }
    if (unturned()) return a + glm::clamp(p - a, -halfExtents, halfExtents);
    // Clamping works only along the box's own axes, so the point is turned into its frame and the
    // result turned back.
    const Vector3 local = glm::inverse(rotation) * (p - a);
    return a + rotation * glm::clamp(local, -halfExtents, halfExtents);
}

Bounds Shape::bounds() const {
    if (kind == Kind::Capsule) {
        const Vector3 r{radius};
        return {glm::min(a, b) - r, glm::max(a, b) + r};
    }
    if (unturned()) return {a - halfExtents, a + halfExtents};
    const glm::mat3 m = glm::mat3_cast(rotation);
    Vector3 extent{0.0f};
    // Each turned axis adds its absolute reach on the world axes: a box with half extents of 1
    // turned 45 degrees about y reaches about 1.414 on x and z.
    for (int i = 0; i < 3; ++i) extent += glm::abs(m[i]) * halfExtents[i];
    return {a - extent, a + extent};
}

bool Shape::Overlaps(const Shape& other, Vector3& point, Vector3& normal) const {
    if (kind == Kind::Capsule && other.kind == Kind::Capsule)
        return CapsuleCapsule(*this, other, point, normal);
    if (kind == Kind::Box && other.kind == Kind::Box) return BoxBox(*this, other, point, normal);
    if (kind == Kind::Capsule) return CapsuleBox(*this, other, point, normal);
    if (!CapsuleBox(other, *this, point, normal)) return false;
    normal = -normal;
    return true;
}

bool Shape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    float t = INFINITY;
    if (kind == Kind::Box) {
        const Quaternion inv = glm::inverse(rotation);
        // Turning the ray into the box's frame keeps lengths, so the distance found there also
        // holds in the world.
        const Vector3 o = inv * (ray.origin - a), d = inv * ray.direction;
        if (glm::all(glm::lessThanEqual(glm::abs(o), halfExtents))) return false;
        float enter = -INFINITY, leave = INFINITY;
        int enterAxis = 0;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces never crosses them: it misses when it starts
            // outside them, and otherwise the axis sets no limit.
            if (std::abs(d[i]) < 1e-12f) {
                if (std::abs(o[i]) > halfExtents[i]) return false;
                continue;
            }
            float t0 = (-halfExtents[i] - o[i]) / d[i], t1 = (halfExtents[i] - o[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                enterAxis = i;
            }
            leave = std::min(leave, t1);
        }
        // The ray is inside the box only between the last entry and the first exit. Entries at 2
        // and 3 with exits at 5 and 4 give a hit at 3; an entry at 4.5 would miss.
        if (enter > leave || enter < 0.0f || enter > maxDistance) return false;
        Vector3 localNormal{0.0f};
        localNormal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
        distance = enter;
        normal = rotation * localNormal;
        return true;
    }
    const Vector3 nearest = ClosestOnSegment(ray.origin, a, b);
    if (glm::dot(ray.origin - nearest, ray.origin - nearest) < radius * radius) return false;
    float candidate;
    if (RaySphere(ray, a, radius, candidate)) t = std::min(t, candidate);
    // A sphere is done after one ball, and it has no axis to normalize.
    if (a != b) {
        if (RaySphere(ray, b, radius, candidate)) t = std::min(t, candidate);
        // The side of the cylinder between the two caps.
        const Vector3 axis = glm::normalize(b - a), m = ray.origin - a;
        // Removing the parts along the axis leaves a ray against a circle in the plane across it.
        // A ray along the axis has no such part, so qa is near zero and only the caps can be hit.
        const Vector3 dp = ray.direction - axis * glm::dot(ray.direction, axis);
        const Vector3 mp = m - axis * glm::dot(m, axis);
        const float qa = glm::dot(dp, dp), qb = glm::dot(dp, mp), qc = glm::dot(mp, mp) - radius * radius;
        const float disc = qb * qb - qa * qc;
        if (qa > 1e-12f && disc >= 0.0f) {
            const float side = (-qb - std::sqrt(disc)) / qa;
            // The quadratic describes an endless cylinder, so hits beyond the segment's ends are
            // dropped.
            const float along = glm::dot(ray.GetPoint(side) - a, axis);
            if (side >= 0.0f && along >= 0.0f && along <= glm::length(b - a)) t = std::min(t, side);
        }
    }
    if (!(t <= maxDistance)) return false;
    distance = t;
    const Vector3 hitPoint = ray.GetPoint(t);
    normal = glm::normalize(hitPoint - ClosestOnSegment(hitPoint, a, b));
    return true;
}

}  // namespace Engine
