#pragma once
// EffectDrawer: the scene's effects, drawn after its solid meshes with the same view: the live particles of every
// particle system as camera-facing squares in their colour and size, trails as camera-facing ribbons that narrow
// and fade from their head to their tail, line renderers as lines. All of a frame's particles and ribbons go to
// the GPU as one vertex array; they blend over the scene and are hidden behind walls but do not hide each other.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;
struct DrawList;

class EffectDrawer {
public:
    /// Draws with `view` (world to GL eye space) loaded as the model-view; `camera` faces the sprites.
    void Draw(const Mat4& view, const Transform& camera, const DrawList& drawables);

private:
    void AddParticles(const DrawList& drawables, Vec3 right, Vec3 up);
    void AddTrails(const DrawList& drawables, Vec3 cameraPosition);
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color colourA, Color colourB, Color colourC);

    std::vector<Vec3> positions_;
    std::vector<Color> colours_;
};

}  // namespace engine
