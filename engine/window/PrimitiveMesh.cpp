/*
 * Builds the drawable shapes as triangle lists and maps mesh names to them. The cube and flat
 * shapes come from AddQuad, round ones from Revolve sweeping a profile around Y; both end in
 * AddTriangle, which derives each normal from the corner order. MeshOf builds the shapes once and
 * shares them, while PlacementForMesh tells which shape a name uses and how to scale and shift it.
 */
#include "engine/window/PrimitiveMesh.h"

#include <cmath>

namespace engine {
namespace {

// The normal is the cross product of two edges, so it points to the side from which a, b, c run
// counter-clockwise in right-handed axes. A triangle with no area gets +Y instead of a division by
// zero.
void AddTriangle(PrimitiveMesh& m, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    n = length > 1e-9f ? n / length : Vec3(0.0f, 1.0f, 0.0f);
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
}

// Splits along the a-c diagonal, so the corners must go round a flat, convex face in order.
void AddQuad(PrimitiveMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

PrimitiveMesh MakeCube() {
    PrimitiveMesh m;
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    AddQuad(m, p[0], p[3], p[2], p[1]);  // -Z
    AddQuad(m, p[4], p[5], p[6], p[7]);  // +Z
    AddQuad(m, p[0], p[4], p[7], p[3]);  // -X
    AddQuad(m, p[1], p[2], p[6], p[5]);  // +X
    AddQuad(m, p[3], p[7], p[6], p[2]);  // +Y
    AddQuad(m, p[0], p[1], p[5], p[4]);  // -Y
    return m;
}

/// A surface of revolution around Y: `profile` gives (radius, y) from the bottom to the top.
PrimitiveMesh Revolve(const std::vector<Vec2>& profile, int segments) {
    // Each band between two profile points gives up to two triangles per segment. Going from
    // bottom to top makes the normals point outwards.
    PrimitiveMesh m;
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            const float a0 = 2.0f * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const float a1 = 2.0f * math::Pi * static_cast<float>(s + 1) / static_cast<float>(segments);
            auto at = [&](const Vec2& rp, float a) { return Vec3(rp.x * std::cos(a), rp.y, rp.x * std::sin(a)); };
            const Vec3 b0 = at(profile[i], a0), b1 = at(profile[i], a1);
            const Vec3 t0 = at(profile[i + 1], a0), t1 = at(profile[i + 1], a1);
            // At a point on the axis the ring shrinks to a single spot, so the triangle with an
            // edge there has no area and is left out; caps and tips become fans.
            if (profile[i].x > 1e-6f) AddTriangle(m, b0, t0, b1);
            if (profile[i + 1].x > 1e-6f) AddTriangle(m, b1, t0, t1);
        }
    return m;
}

std::vector<Vec2> Arc(float radius, float centreY, float fromDeg, float toDeg, int steps) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * math::Deg2Rad;
        out.emplace_back(radius * std::cos(a), centreY + radius * std::sin(a));
    }
    return out;
}

PrimitiveMesh MakeSphere() {
    return Revolve(Arc(0.5f, 0.0f, -90.0f, 90.0f, 8), 12);
}

PrimitiveMesh MakeCapsule() {
    // The lower arc ends at (0.5, -0.5) and the upper starts at (0.5, 0.5); the band joining them
    // is the straight wall.
    std::vector<Vec2> profile = Arc(0.5f, -0.5f, -90.0f, 0.0f, 4);
    const std::vector<Vec2> top = Arc(0.5f, 0.5f, 0.0f, 90.0f, 4);
    profile.insert(profile.end(), top.begin(), top.end());
    return Revolve(profile, 12);
}

PrimitiveMesh MakeCylinder() {
    return Revolve({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, 12);
}

PrimitiveMesh MakeCone() {
    return Revolve({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, 12);
}

PrimitiveMesh MakePlane() {
    PrimitiveMesh m;
    AddQuad(m, {-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f});
    return m;
}

PrimitiveMesh MakeQuad() {
    PrimitiveMesh m;
    AddQuad(m, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f});
    return m;
}

}  // namespace

const PrimitiveMesh& MeshOf(PrimitiveShape shape) {
    // The order must match PrimitiveShape, whose value is the index. Built on the first call and
    // kept for the program's life, so returned references stay valid.
    static const PrimitiveMesh meshes[] = {MakeCube(),  MakeSphere(), MakeCapsule(), MakeCylinder(),
                                           MakePlane(), MakeQuad(),   MakeCone()};
    return meshes[static_cast<int>(shape)];
}

// Names match exactly, case included. On an unknown name out is left as it was, and SceneDrawer
// relies on that to fall back to the default cube.
bool PlacementForMesh(std::string_view meshName, MeshPlacement& out) {
    struct Entry {
        std::string_view name;
        MeshPlacement placement;
    };
    // Scale applies before offset: the Kid capsule runs from -1 to 1 in y, becomes -0.7 to 0.7,
    // then 0 to 1.4.
    static const Entry kEntries[] = {
        {"Cube", {PrimitiveShape::Cube, {0, 0, 0}, {1, 1, 1}}},
        {"Sphere", {PrimitiveShape::Sphere, {0, 0, 0}, {1, 1, 1}}},
        {"Capsule", {PrimitiveShape::Capsule, {0, 0, 0}, {1, 1, 1}}},
        {"Cylinder", {PrimitiveShape::Cylinder, {0, 0, 0}, {1, 1, 1}}},
        {"Plane", {PrimitiveShape::Plane, {0, 0, 0}, {1, 1, 1}}},
        {"Quad", {PrimitiveShape::Quad, {0, 0, 0}, {1, 1, 1}}},
        // A child standing on its pivot: 1.4 tall, 0.5 across.
        {"Kid", {PrimitiveShape::Capsule, {0, 0.7f, 0}, {0.5f, 0.7f, 0.5f}}},
        {"KidHead", {PrimitiveShape::Sphere, {0, 0, 0}, {0.35f, 0.35f, 0.35f}}},
        // Worn on the head: a cap of hair above its centre, glasses across the eyes.
        {"KidHair", {PrimitiveShape::Sphere, {0, 0.08f, -0.02f}, {0.37f, 0.25f, 0.37f}}},
        {"Glasses", {PrimitiveShape::Cube, {0, 0.02f, 0.17f}, {0.3f, 0.06f, 0.03f}}},
        // A flat marker on the ground around its pivot.
        {"Ring", {PrimitiveShape::Cylinder, {0, 0.01f, 0}, {1, 0.01f, 1}}},
        // Held in the hand, pointing forward.
        {"WaterGun", {PrimitiveShape::Cube, {0, 0, 0.1f}, {0.08f, 0.12f, 0.35f}}},
        {"Coin", {PrimitiveShape::Cylinder, {0, 0, 0}, {0.5f, 0.05f, 0.5f}}},
        // The vision cone lies flat, its tip at the pivot, opening forward.
        {"EyeCone", {PrimitiveShape::Cone, {0, 0, 0.5f}, {1, 1, 1}}},
    };
    for (const Entry& e : kEntries)
        if (e.name == meshName) {
            out = e.placement;
            return true;
        }
    return false;
}

}  // namespace engine
