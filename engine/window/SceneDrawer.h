#pragma once
// SceneDrawer: draws the engine's 3D state with OpenGL's fixed function, low-poly and flat-shaded, so a player can
// read the scene: who is where, which cover, what is hit.
// - The view: the main camera (Camera::Main(), which the camera brain keeps on the live virtual camera) with its
//   field of view, clip planes and clear settings; with no camera only the clear colour shows.
// - Mesh and skinned renderers that are visible draw (merged into one batch per frame, MeshBatch.h; see-through
//   ones after the solid ones) the primitive their mesh name maps to (PrimitiveMesh.h) in the
//   property block's colour, else their first material's; an unknown mesh draws as a cube and is warned about once.
//   The content's textures are sizes without pixels: a material's main texture is warned about once by name and
//   its colour drawn in its place.
//   Boxes, grounds (planes) and balls on an object with the matching collider take its centre and size, as the
//   content sizes them that way. Parts under an animator take its pose (AnimatorPose.h).
// - The sun (RenderSettings::Sun(), else the first directional light), the ambient light and the fog of the render
//   settings; then the effects (EffectDrawer.h): particles, trails and lines.
// Conventions: the engine is left-handed (+Z forward); the view flips Z into GL's right-handed eye space.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/window/AnimatorPose.h"
#include "engine/window/DrawList.h"
#include "engine/window/EffectDrawer.h"
#include "engine/window/MeshBatch.h"

namespace engine {

class Engine;
class Renderer;

class SceneDrawer {
public:
    /// Draws the current engine's scene into a viewport of `width` x `height` pixels.
    void Draw(int width, int height);

    /// The view-projection the last Draw used (column-major, GL clip space): for tests and tools.
    const Mat4& ViewProjection() const { return viewProjection_; }
    /// The last Draw's world to GL eye space and projection; HasView() is false when it had no camera.
    const Mat4& View() const { return view_; }
    const Mat4& Projection() const { return projection_; }
    bool HasView() const { return hasView_; }

private:
    void WarnUnknownMesh(const std::string& name);
    void WarnTextureOnce(const Renderer& renderer);

    Mat4 viewProjection_{1.0f};
    Mat4 view_{1.0f};
    Mat4 projection_{1.0f};
    bool hasView_ = false;
    EffectDrawer effects_;
    AnimatorPoses poses_;
    DrawList drawables_;
    struct Placed {
        float distance = 0.0f;  // from the camera
        Mat4 model{1.0f};
        Color colour;
        PrimitiveShape shape = PrimitiveShape::Cube;
    };
    std::vector<Placed> placed_;
    MeshBatch opaque_;
    MeshBatch seeThrough_;
    std::set<std::string, std::less<>> warnedMeshes_;
    std::set<std::string, std::less<>> warnedTextures_;
};

}  // namespace engine
