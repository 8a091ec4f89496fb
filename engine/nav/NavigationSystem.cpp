/*
 * Keeps one mesh and one crowd per baked scene and moves agents between them. Scene ids wait in a
 * pending list until a query, a frame start or another bake request flushes it; a bake then
 * replaces the scene's entry and puts its agents back where they stood. Agents are tied to a mesh
 * by its serial, which is how replacing or unloading a mesh finds the ones on it. The frame step
 * runs in three passes: agents prepare, crowds advance, agents take the result.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBox.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

namespace {

/// Visits `object` and its subtree with whether each one is active in its tree (objects of a scene that is still
/// being built are not live yet, so their own flags are what counts).
void Walk(SceneObject& object, bool parentActive, const std::function<void(SceneObject&, bool)>& visit) {
    // One inactive ancestor makes everything below it inactive, but the walk still visits those
    // objects, so the visitor decides whether they count.
    const bool active = parentActive && object.ActiveSelf();
    visit(object, active);
    for (const auto& child : object.Children()) Walk(*child, active, visit);
}

void AddBox(NavMeshGeometry& geometry, const NavMeshBox& box) {
    geometry.AddBox(box.GetTransform().LocalToWorld(), box.center, box.size, box.area);
}

}  // namespace

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine) {}

NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Module<NavigationSystem>() : nullptr;
}

NavigationSystem* NavigationSystem::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindModule<NavigationSystem>() : nullptr;
}

void NavigationSystem::SetAvoidancePredictionTime(float seconds) {
    // The value is stored as well as passed on, because crowds made by later bakes take it from
    // here.
    predictionTime_ = std::max(seconds, 0.1f);
    for (const auto& nav : scenes_) nav->crowd->SetPredictionTime(predictionTime_);
}

// ---- Baking ----

void NavigationSystem::BakePending() {
    // Runs once, to pick up scenes that were loaded before this module could hear of them. Scenes
    // already baked or already queued are left out.
    if (!scanned_) {
        scanned_ = true;
        for (Scene* scene : engine_.Scenes().Loaded())
            if (std::find(attempted_.begin(), attempted_.end(), scene->Id()) == attempted_.end() &&
                std::find(pending_.begin(), pending_.end(), scene->Id()) == pending_.end())
                pending_.push_back(scene->Id());
    }
    if (pending_.empty()) return;
    // The list is emptied before the first bake, so ids queued meanwhile wait for the next call,
    // and a nested call does not bake the same scenes again.
    const std::vector<uint64_t> due = std::exchange(pending_, {});
    for (uint64_t id : due)
        if (Scene* scene = engine_.Scenes().FindById(id)) Bake(*scene);
    RetryDetached();
}

void NavigationSystem::SurfaceWoke(const Component& surface) {
    const Scene* scene = surface.Object().GetScene();
    if (!scene) return;
    // Bake records the surfaces it saw, so a surface waking after its scene's normal bake finds
    // its key here and causes no second one.
    const std::pair<uint64_t, Handle> key{scene->Id(), surface.GetHandle()};
    if (std::find(bakedSurfaces_.begin(), bakedSurfaces_.end(), key) != bakedSurfaces_.end()) return;
    if (std::find(pending_.begin(), pending_.end(), scene->Id()) == pending_.end()) pending_.push_back(scene->Id());
}

void NavigationSystem::OnSceneBuilt(Scene& scene) {
    BakePending();
    // The flush above may have baked this scene already, through the one-time scan or the pending
    // list.
    if (std::find(attempted_.begin(), attempted_.end(), scene.Id()) != attempted_.end()) return;
    Bake(scene);
    RetryDetached();
}

bool NavigationSystem::Rebake(Scene& scene) {
    BakePending();
    Bake(scene);
    RetryDetached();
    return MeshOf(scene) != nullptr;
}

void NavigationSystem::Bake(Scene& scene) {
    // Marked even when the scene turns out to have no surface, so the scan and OnSceneBuilt do not
    // try it again.
    if (std::find(attempted_.begin(), attempted_.end(), scene.Id()) == attempted_.end())
        attempted_.push_back(scene.Id());
    std::erase(pending_, scene.Id());
    std::erase_if(bakedSurfaces_, [&](const auto& entry) { return entry.first == scene.Id(); });

    std::vector<NavMeshSurface*> surfaces;
    std::vector<std::pair<NavMeshBox*, bool>> boxes;  // every box of the scene, with its activity
    for (const auto& root : scene.Roots())
        Walk(*root, true, [&](SceneObject& object, bool active) {
            for (NavMeshSurface* s : object.GetComponents<NavMeshSurface>())
                if (s->Enabled()) surfaces.push_back(s);
            for (NavMeshBox* b : object.GetComponents<NavMeshBox>())
                if (b->Enabled()) boxes.emplace_back(b, active);
        });

    // Recorded before baking and whatever its outcome: a surface whose bake yields nothing does
    // not queue the scene again when it wakes.
    for (NavMeshSurface* s : surfaces) bakedSurfaces_.emplace_back(scene.Id(), s->GetHandle());
    std::unique_ptr<NavMeshData> mesh;
    if (!surfaces.empty()) {
        const NavMeshSurface& first = *surfaces.front();
        NavMeshGeometry geometry;
        std::vector<const NavMeshBox*> added;
        // A box can be reached twice, below two nested surfaces or below a surface and again in
        // the scene-wide NotWalkable pass; it must enter the geometry once.
        auto addOnce = [&](NavMeshBox& box) {
            if (std::find(added.begin(), added.end(), &box) != added.end()) return;
            added.push_back(&box);
            AddBox(geometry, box);
        };
        for (NavMeshSurface* surface : surfaces) {
            // Activity is counted from the surface's own object downwards here, while `boxes`
            // counts it from the scene root.
            Walk(surface->Object(), true, [&](SceneObject& object, bool active) {
                if (!active && !surface->includeInactive) return;
                for (NavMeshBox* b : object.GetComponents<NavMeshBox>())
                    if (b->Enabled()) addOnce(*b);
            });
        }
        // Solid boxes outside every surface carve too; the first surface's flag decides whether
        // the inactive ones do.
        for (auto& [box, active] : boxes)
            if (box->area == NavMeshArea::NotWalkable && (active || first.includeInactive)) addOnce(*box);
        mesh = NavMeshData::Bake(geometry, first.buildSettings, scene.Name());
    }

    // Agents on the old mesh leave it and get on the new one where they stood.
    std::vector<std::pair<NavMeshAgent*, Vec3>> moved;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& n) { return n->sceneId == scene.Id(); });
    if (it != scenes_.end()) {
        // An entry is only added together with a mesh, so the pointer needs no check.
        const uint64_t oldSerial = (*it)->mesh->Serial();
        for (const Ref<NavMeshAgent>& ref : agents_)
            if (NavMeshAgent* agent = ref.Get(); agent && agent->meshSerial_ == oldSerial) {
                // Position and detachment come before the erase below, while the old mesh and
                // crowd still exist.
                moved.emplace_back(agent, agent->NextPosition());
                agent->Detach();
            }
        scenes_.erase(it);
    }
    if (mesh) {
        auto nav = std::make_unique<SceneNav>();
        nav->sceneId = scene.Id();
        // The crowd is built on the mesh before the pointer moves into `nav`; moving a unique_ptr
        // leaves the mesh at its address. As the later member, the crowd is destroyed before the
        // mesh.
        nav->crowd = std::make_unique<NavCrowd>(*mesh);
        nav->crowd->SetPredictionTime(predictionTime_);
        nav->mesh = std::move(mesh);
        scenes_.push_back(std::move(nav));
    }
    for (auto& [agent, position] : moved) {
        // Read before Attach, so that nothing placement does to these flags can hide that the
        // agent was under way. A corridor holds polygons of the old mesh, so a walking agent needs
        // a new path; one that finds no place loses its path.
        const bool walking = agent->hasPath_ && !agent->arrived_;
        if (!agent->Attach(position, true))
            agent->hasPath_ = false;
        else if (walking)
            agent->Repath();
    }
}

void NavigationSystem::OnSceneUnloaded(Scene& scene) {
    // Forgetting the id everywhere keeps a later flush from looking for a scene that is gone.
    std::erase(attempted_, scene.Id());
    std::erase(pending_, scene.Id());
    std::erase_if(bakedSurfaces_, [&](const auto& entry) { return entry.first == scene.Id(); });
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& n) { return n->sceneId == scene.Id(); });
    if (it == scenes_.end()) return;
    // Agents of other scenes standing on this mesh fall off it.
    const uint64_t serial = (*it)->mesh->Serial();
    for (const Ref<NavMeshAgent>& ref : agents_)
        if (NavMeshAgent* agent = ref.Get(); agent && agent->meshSerial_ == serial) {
            agent->Detach();
            agent->hasPath_ = false;
            Log::Warning("NavMeshAgent \"{}\": its nav mesh was unloaded with scene \"{}\"; it is off the mesh",
                         agent->Object().Path(), scene.Name());
        }
    scenes_.erase(it);
}

// Flushes waiting bakes first, so the answer is current. The pointer holds until the scene is
// baked again or unloaded.
const NavMeshData* NavigationSystem::MeshOf(const Scene& scene) {
    BakePending();
    for (const auto& nav : scenes_)
        if (nav->sceneId == scene.Id()) return nav->mesh.get();
    return nullptr;
}

std::vector<const NavMeshData*> NavigationSystem::Meshes() {
    std::vector<const NavMeshData*> out;
    for (SceneNav* nav : CandidatesFor(engine_.Scenes().Active())) out.push_back(nav->mesh.get());
    return out;
}

std::vector<const NavMeshData*> NavigationSystem::QueryMeshes() {
    std::vector<const NavMeshData*> meshes = Meshes();
    // The flag is never reset, so a later spell without meshes stays silent.
    if (meshes.empty() && !warnedNoMesh_) {
        warnedNoMesh_ = true;
        Log::Warning("NavMesh: no nav mesh is baked in the loaded scenes; queries find nothing");
    }
    return meshes;
}

// Null when the mesh with this serial has been replaced or unloaded.
NavigationSystem::SceneNav* NavigationSystem::FindBySerial(uint64_t serial) {
    for (const auto& nav : scenes_)
        if (nav->mesh->Serial() == serial) return nav.get();
    return nullptr;
}

// With scenes A, C, B in the list and A active, an object of B gets B, A, C. Each step skips
// entries already taken, so a scene that is both its own and the active one appears once. The
// pointers last until a bake or unload removes their entry.
std::vector<NavigationSystem::SceneNav*> NavigationSystem::CandidatesFor(const Scene* scene) {
    BakePending();
    std::vector<SceneNav*> out;
    auto add = [&](uint64_t id) {
        for (const auto& nav : scenes_)
            if (nav->sceneId == id && std::find(out.begin(), out.end(), nav.get()) == out.end())
                out.push_back(nav.get());
    };
    if (scene) add(scene->Id());
    if (const Scene* active = engine_.Scenes().Active()) add(active->Id());
    for (const auto& nav : scenes_)
        if (std::find(out.begin(), out.end(), nav.get()) == out.end()) out.push_back(nav.get());
    return out;
}

// ---- Agents ----

void NavigationSystem::Register(NavMeshAgent& agent) {
    agents_.emplace_back(&agent);
    agent.Attach(agent.PivotToSurface(agent.GetTransform().Position()), true);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    // Compares handles, so the stored references need not be resolved to find the agent.
    const Handle handle = agent.GetHandle();
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return r.GetHandle() == handle; });
}

void NavigationSystem::RetryDetached() {
    // Walks a copy, so changes to the agent list during placement cannot break the loop.
    for (const Ref<NavMeshAgent>& ref : std::vector<Ref<NavMeshAgent>>(agents_)) {
        NavMeshAgent* agent = ref.Get();
        if (!agent || agent->IsOnNavMesh()) continue;
        const bool walking = agent->hasPath_ && !agent->arrived_;
        if (agent->Attach(agent->PivotToSurface(agent->GetTransform().Position()), false) && walking)
            agent->Repath();
        else if (!agent->IsOnNavMesh())
            agent->hasPath_ = false;
    }
}

void NavigationSystem::OnAnimate() {
    const float dt = engine_.GetClock().deltaTime;
    // Dead references are dropped even while time stands still, as this comes before the early
    // return.
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return r.Get() == nullptr; });
    if (dt <= 0.0f || agents_.empty()) return;
    // The step walks a copy (agents may come and go meanwhile), kept between frames to spare an allocation.
    stepAgents_.assign(agents_.begin(), agents_.end());
    // Every agent prepares before any crowd moves, so no crowd advances on a mix of old and new
    // agent state. References are resolved again in the last pass, since an agent may be gone by
    // then.
    for (const Ref<NavMeshAgent>& ref : stepAgents_)
        if (NavMeshAgent* agent = ref.Get()) agent->PreStep();
    for (const auto& nav : scenes_) nav->crowd->Update(dt);
    for (const Ref<NavMeshAgent>& ref : stepAgents_)
        if (NavMeshAgent* agent = ref.Get()) agent->PostStep(dt);
}

}  // namespace engine
