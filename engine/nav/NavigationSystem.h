#pragma once
// NavigationSystem: the engine module of navigation (Engine::Module<NavigationSystem>()). It bakes one nav mesh per
// scene and runs the agents on them.
//
// Baking: when a scene is built (before its objects wake), from the NavMeshBox components under the scene's
// NavMeshSurface components, plus every NotWalkable NavMeshBox of the scene, which carves wherever it is. The first
// surface's settings are used. Baked data is static: objects inactive at load are baked too unless their surface
// says otherwise, and later changes need Rebake(scene). A scene without a surface has no mesh. A surface that wakes
// later (made in code, instantiated, or in a scene built before this module existed) has its scene baked again at
// the next query, agent placement or frame start, whichever comes first.
//
// Agents (frame phase 6, before animators): each frame with a scaled delta above 0, every enabled agent on a mesh
// takes its settings and any move of its transform, the crowds advance, and the agents write their positions and
// rotations back. Nothing moves at time scale 0.
//
// Queries (NavMesh.h) look at the active scene's mesh first, then at the others in load order.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class NavMeshAgent;
class NavMeshData;
class NavCrowd;
class Scene;

class NavigationSystem final : public EngineModule {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    /// The current engine's navigation (created on first use); null when there is no engine.
    static NavigationSystem* Current();
    /// The current engine's navigation if it exists (never creates it).
    static NavigationSystem* Find();

    int Order() const override { return -20; }
    void OnFrameBegin() override { BakePending(); }
    void OnAnimate() override;
    void OnSceneBuilt(Scene& scene) override;
    void OnSceneUnloaded(Scene& scene) override;

    /// Bakes the scene's mesh again from its objects as they are now. Agents on the old mesh are placed on the new
    /// one (and walk on to their destinations); agents off every mesh try again. False when nothing was baked (the
    /// scene then has no mesh).
    bool Rebake(Scene& scene);
    /// The scene's mesh, or null when it has none.
    const NavMeshData* MeshOf(const Scene& scene);
    /// Every mesh, in query order: the active scene's first, then the others in load order.
    std::vector<const NavMeshData*> Meshes();
    /// Meshes() for the NavMesh queries: with none, warns once per module.
    std::vector<const NavMeshData*> QueryMeshes();

    /// A surface woke: its scene is baked again before the next use unless the last bake saw it.
    void SurfaceWoke(const Component& surface);
    /// Bakes the scenes waiting for a bake (see the top of this file).
    void BakePending();

    /// Seconds ahead agents look for each other when they avoid (default 2). [>= 0.1]
    float AvoidancePredictionTime() const { return predictionTime_; }
    void SetAvoidancePredictionTime(float seconds);

private:
    friend class NavMeshAgent;
    struct SceneNav {
        uint64_t sceneId = 0;
        std::unique_ptr<NavMeshData> mesh;
        std::unique_ptr<NavCrowd> crowd;
    };

    void Bake(Scene& scene);
    SceneNav* FindBySerial(uint64_t serial);
    /// Meshes an object of `scene` may stand on, best first: its own scene's, the active scene's, then the rest.
    std::vector<SceneNav*> CandidatesFor(const Scene* scene);
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    /// Agents off every mesh try to get on one (after a bake).
    void RetryDetached();

    Engine& engine_;
    std::vector<std::unique_ptr<SceneNav>> scenes_;           // scene load order
    std::vector<uint64_t> attempted_;                         // scenes baked (or found without a surface)
    std::vector<uint64_t> pending_;                           // scenes to bake before the next use
    std::vector<std::pair<uint64_t, Handle>> bakedSurfaces_;  // (scene, surface) seen by the scenes' last bakes
    std::vector<Ref<NavMeshAgent>> agents_;                   // enabled agents, in enable order
    std::vector<Ref<NavMeshAgent>> stepAgents_;               // the agents of the frame's step (OnAnimate)
    float predictionTime_ = 2.0f;
    bool scanned_ = false;
    bool warnedNoMesh_ = false;  // scenes built before this module existed are pending
};

}  // namespace engine
