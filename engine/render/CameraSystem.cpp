#include "engine/render/CameraSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

template <class T>
void RemoveAll(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) {
        T* t = r.Get();
        return !t || t == &item;
    });
}

template <class List>
size_t IndexIn(const List& list, const void* item) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) return i;
    return list.size();
}

}  // namespace

bool CameraSystem::WalkPosition::operator<(const WalkPosition& other) const {
    if (scene != other.scene) return scene < other.scene;
    // An ancestor's path is a prefix of its descendants' paths, so it sorts first, as in a depth-first walk.
    if (path != other.path) return path < other.path;
    return component < other.component;
}

void CameraSystem::Locate(const Component& c, WalkPosition& at, const std::vector<Scene*>* loaded) const {
    const SceneObject* o = &c.Object();
    at.item = const_cast<Component*>(&c);
    at.component = IndexIn(o->Components(), &c);
    at.path.clear();
    for (; o->Parent(); o = o->Parent()) at.path.push_back(IndexIn(o->Parent()->Children(), o));
    const Scene* scene = o->GetScene();
    at.path.push_back(scene ? IndexIn(scene->Roots(), o) : 0);
    std::reverse(at.path.begin(), at.path.end());
    at.scene = 0;
    if (loaded)  // a scene that is not loaded goes after every loaded one
        at.scene = static_cast<size_t>(std::find(loaded->begin(), loaded->end(), scene) - loaded->begin());
}

bool CameraSystem::StillAt(const Component& c, const WalkPosition& at) {
    const SceneObject* o = &c.Object();
    const auto& components = o->Components();
    if (at.component >= components.size() || components[at.component].get() != &c) return false;
    size_t level = at.path.size();
    for (; o->Parent(); o = o->Parent()) {
        if (level <= 1) return false;  // deeper than it was
        const auto& siblings = o->Parent()->Children();
        const size_t i = at.path[--level];
        if (i >= siblings.size() || siblings[i].get() != o) return false;
    }
    if (level != 1) return false;  // shallower than it was
    const Scene* scene = o->GetScene();
    if (!scene) return at.path[0] == 0;
    const auto& roots = scene->Roots();
    return at.path[0] < roots.size() && roots[at.path[0]].get() == o;
}

template <class T>
bool CameraSystem::SameOrderAsLast(const std::vector<T*>& candidates, const SortedOrder& last) {
    if (!last.valid || last.in.size() != candidates.size()) return false;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (last.in[i] != candidates[i] || !StillAt(*candidates[i], last.positions[i])) return false;
    return true;
}

template <class T, class Keep>
void CameraSystem::Collect(const std::vector<Ref<T>>& list, Keep keep, std::vector<T*>& out, SortedOrder& last) const {
    out.clear();
    for (const Ref<T>& r : list)
        if (T* t = r.Get(); t && keep(*t)) out.push_back(t);
    if (out.size() < 2) return;
    // Scene indices are only needed when the members sit in different scenes.
    const Scene* first = out.front()->Object().GetScene();
    const bool oneScene =
        std::all_of(out.begin(), out.end(), [&](const T* t) { return t->Object().GetScene() == first; });
    if (oneScene && SameOrderAsLast(out, last)) {
        for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<T*>(last.out[i]);
        return;
    }
    std::vector<Scene*> loaded;
    if (!oneScene) loaded = engine_.Scenes().Loaded();
    std::vector<WalkPosition> keyed;
    keyed.swap(scratch_);  // reused between frames; a nested call gets a fresh one
    keyed.resize(out.size());
    for (size_t i = 0; i < out.size(); ++i) Locate(*out[i], keyed[i], oneScene ? nullptr : &loaded);
    last.valid = oneScene;
    if (oneScene) {
        last.in.assign(out.begin(), out.end());
        last.positions = keyed;
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<T*>(keyed[i].item);
    if (oneScene) last.out.assign(out.begin(), out.end());
    scratch_.swap(keyed);
}

void CameraSystem::Add(VirtualCamera& camera) {
    AddOnce(cameras_, camera);
}
void CameraSystem::Remove(VirtualCamera& camera) {
    RemoveAll(cameras_, camera);
}
void CameraSystem::Add(CameraBrain& brain) {
    AddOnce(brains_, brain);
}
void CameraSystem::Remove(CameraBrain& brain) {
    RemoveAll(brains_, brain);
}

namespace {
bool CameraCompetes(const VirtualCamera& v) {
    return v.IsActiveAndEnabled() && !v.IsDestroying();
}
/// A handle that was set and whose target still lives (most cameras have none: the first test settles those).
bool Targets(const Ref<Transform>& target) {
    return target.GetHandle().index != 0 && target.IsAlive();
}
/// A competing camera whose pose follows a target: the others have nothing to update.
bool CameraMoves(const VirtualCamera& v) {
    return (Targets(v.follow) || Targets(v.lookAt)) && CameraCompetes(v);
}
bool BrainApplies(const CameraBrain& b) {
    return b.IsActiveAndEnabled();
}
}  // namespace

std::vector<VirtualCamera*> CameraSystem::ActiveCameras() const {
    std::vector<VirtualCamera*> out;
    Collect(cameras_, CameraCompetes, out, cameraOrder_);
    return out;
}

std::vector<CameraBrain*> CameraSystem::ActiveBrains() const {
    std::vector<CameraBrain*> out;
    Collect(brains_, BrainApplies, out, brainOrder_);
    return out;
}

VirtualCamera* CameraSystem::Live() const {
    // Activation stamps are unique, so the winner does not depend on the order of the list.
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& r : cameras_) {
        VirtualCamera* v = r.Get();
        if (!v || !CameraCompetes(*v)) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationStamp() > best->ActivationStamp()))
            best = v;
    }
    return best;
}

void CameraSystem::UpdateCameras() {
    // The buffers are reused between frames; a nested call (from a brain's event) gets fresh ones.
    std::vector<VirtualCamera*> cameras;
    cameras.swap(camerasNow_);
    Collect(cameras_, CameraMoves, cameras, movingOrder_);
    for (VirtualCamera* v : cameras) v->UpdatePose();
    camerasNow_.swap(cameras);

    std::vector<CameraBrain*> brains;
    brains.swap(brainsNow_);
    Collect(brains_, BrainApplies, brains, brainOrder_);
    // A brain's event may enable or disable others: each is checked again when its turn comes (destroys wait for
    // the frame's end, so the pointers stay valid).
    for (CameraBrain* b : brains)
        if (b->IsActiveAndEnabled()) b->Apply();
    brainsNow_.swap(brains);
}

}  // namespace engine
