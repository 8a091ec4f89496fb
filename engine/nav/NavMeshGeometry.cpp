/*
 * Turns boxes and loose triangles into the flat arrays and carve volumes a bake reads. A box
 * becomes eight world corners, then two triangles per face wound to point outwards, which go
 * through the same routine as directly added triangles. Vertices are never shared, so each kept
 * triangle adds nine floats, three indices and one area. A NotWalkable box also leaves the hull of
 * its corners on the ground plane, with its height range.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Positive when o, a, b turn left, zero when they lie in line: (0,0), (1,0), (0,1) gives 1.
float Cross2(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Convex hull of a few points (monotone chain), counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (const Vec2& p : points) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The upper chain walks back from the second-last point; `lower` keeps it from popping the
    // finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the first point again, so that copy is cut.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

int NavMeshGeometry::AddVertex(Vec3 v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    min_ = glm::min(min_, v);
    max_ = glm::max(max_, v);
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavMeshGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c, NavMeshArea area) {
    // The squared length is four times the squared area. Skipping before AddVertex keeps dropped
    // triangles out of the bounds; the side faces of a flat box vanish here.
    if (math::SqrMagnitude(math::Cross(b - a, c - a)) < 1e-12f) return;
    const int ia = AddVertex(a);
    const int ib = AddVertex(b);
    const int ic = AddVertex(c);
    triangles_.insert(triangles_.end(), {ia, ib, ic});
    areas_.push_back(area);
}

void NavMeshGeometry::AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, NavMeshArea area) {
    const Vec3 half = glm::abs(size) * 0.5f;
    auto world = [&](Vec3 local) { return Vec3(localToWorld * Vec4(center + local * half, 1.0f)); };
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = world(Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));

    // Each face: its local outward normal and its four corners (bits: x = 1, y = 2, z = 4).
    struct Face {
        Vec3 normal;
        std::array<int, 4> quad;
    };
    static const std::array<Face, 6> kFaces = {{
        {{0, 1, 0}, {2, 3, 7, 6}},
        {{0, -1, 0}, {0, 1, 5, 4}},
        {{1, 0, 0}, {1, 3, 7, 5}},
        {{-1, 0, 0}, {0, 2, 6, 4}},
        {{0, 0, 1}, {4, 5, 7, 6}},
        {{0, 0, -1}, {0, 1, 3, 2}},
    }};
    for (const Face& face : kFaces) {
        // The true world normal and M * n always agree in sign, also under non-uniform or mirroring scale.
        const Vec3 outward = Vec3(localToWorld * Vec4(face.normal, 0.0f));
        for (const auto& tri : {std::array<int, 3>{face.quad[0], face.quad[1], face.quad[2]},
                                std::array<int, 3>{face.quad[0], face.quad[2], face.quad[3]}}) {
            Vec3 a = corners[tri[0]], b = corners[tri[1]], c = corners[tri[2]];
            // The top face's first triangle, corners 2, 3, 7 of an untransformed box, points down
            // as listed, so b and c are swapped.
            if (math::Dot(math::Cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
            AddTriangle(a, b, c, area);
        }
    }

    if (area == NavMeshArea::NotWalkable) {
        CarveVolume carve;
        std::vector<Vec2> ground;
        carve.minY = math::Infinity;
        carve.maxY = -math::Infinity;
        for (const Vec3& c : corners) {
            ground.emplace_back(c.x, c.z);
            carve.minY = std::min(carve.minY, c.y);
            carve.maxY = std::max(carve.maxY, c.y);
        }
        carve.outline = ConvexHull(std::move(ground));
        // An axis-aligned upright flat box projects to a line, whose hull has two points: it adds
        // triangles but carves nothing.
        if (carve.outline.size() >= 3) carves_.push_back(std::move(carve));
    }
}

}  // namespace engine
