#pragma once
// PrimitiveMesh: the low-poly shapes the scenes' renderers name, as flat-shaded triangle lists (one normal per
// face, repeated on its three corners). Sizes follow the usual conventions: Cube 1 x 1 x 1, Sphere 1 across,
// Capsule and Cylinder 2 tall and 1 across, Plane 10 x 10 on XZ facing +Y, Quad 1 x 1 on XY facing -Z; all centred
// on the origin except as noted. The character and prop names the content uses map onto these.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PrimitiveMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  ///< one per position
    int VertexCount() const { return static_cast<int>(positions.size()); }
};

enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone };

const PrimitiveMesh& MeshOf(PrimitiveShape shape);

/// The shape drawn for a mesh name, and the offset and scale that place it in the object's space (a character's
/// pivot is at its feet). False when the name is unknown (the caller draws a cube and warns once).
struct MeshPlacement {
    PrimitiveShape shape = PrimitiveShape::Cube;
    Vec3 offset{0.0f};
    Vec3 scale{1.0f};
};
bool PlacementForMesh(std::string_view meshName, MeshPlacement& out);

}  // namespace engine
