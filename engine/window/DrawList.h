#pragma once
// DrawList: everything the scene drawer needs from the scene, gathered in one walk over the active objects per
// frame (rather than one search per kind of component).

#include <vector>

namespace engine {

class Animator;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class TrailRenderer;

struct DrawList {
    std::vector<MeshRenderer*> meshes;
    std::vector<SkinnedMeshRenderer*> skinnedMeshes;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Animator*> animators;
    std::vector<Light*> lights;

    /// Refills the lists from the current engine's active objects, in scene order (keeps the vectors' storage).
    void Gather();
};

}  // namespace engine
