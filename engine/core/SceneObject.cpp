/*
 * Maintains the object tree: who owns each object, which scene it belongs to and whether it is
 * active. A parent's `children_` or a scene's `roots_` holds the owning pointer, while `parent_`
 * and `scene_` are plain back pointers that must change along with it. Activation is worked out in
 * two steps: CollectActivationChanges updates the flags over a subtree and lists what flipped,
 * then the LifecycleRunner handles those lists as batches. Structural edits finish by stamping the
 * object and its ancestors, so a changed stamp on a root reveals a change anywhere below it.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/LifecycleRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
/// The last structure stamp given out, by any engine (engines may run on several threads).
std::atomic<uint64_t> lastStructureStamp{0};
}  // namespace

// If the last stamp was 41, this object and each ancestor get 42; siblings and descendants keep
// theirs. Relaxed ordering is enough because the counter only has to hand out distinct numbers,
// not order other memory.
void SceneObject::NoteStructureChange() {
    const uint64_t stamp = lastStructureStamp.fetch_add(1, std::memory_order_relaxed) + 1;
    for (SceneObject* o = this; o; o = o->parent_) o->structureStamp_ = stamp;
}

// The Transform is linked by hand rather than through AttachComponent, so it is not registered
// with the lifecycle here. It sits first in `components_`, and `transform_` is a non-owning
// shortcut to it.
SceneObject::SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->object_ = this;
    transform_ = transform.get();
    components_.reserve(kTypicalComponents);  // grows once at most for most objects (spawned shots and splashes)
    components_.push_back(std::move(transform));
}

// Components are popped one by one because clear() gives no promise about destruction order; the
// Transform was pushed first and so goes last.
SceneObject::~SceneObject() {
    // Children first, then components (the Transform last), so handles into the subtree die bottom-up.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer {} of {} is outside 0..31; clamped", layer, Path());
        layer = std::clamp(layer, 0, 31);
    }
    layer_ = layer;
}

// Appends each object whose effective state flips, parents before their children. All flags in the
// subtree are updated before the caller runs a batch, so lifecycle code sees the final state
// rather than a half-applied one.
void SceneObject::CollectActivationChanges(bool parentActive, std::vector<SceneObject*>& becameActive,
                                           std::vector<SceneObject*>& becameInactive) {
    // All four must hold. With an active parent, an object whose own switch is off stays inactive,
    // and its subtree is then skipped.
    const bool now = parentActive && activeSelf_ && live_ && !destroying_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        NoteStructureChange();
        (now ? becameActive : becameInactive).push_back(this);
    } else if (!now) {
        return;  // an inactive object whose state did not change leaves its subtree unchanged
    }
    for (const auto& child : children_) child->CollectActivationChanges(now, becameActive, becameInactive);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // An object that is not live yet only records the switch; it is taken into account when its
    // activation is next collected.
    if (!live_) return;
    LifecycleRunner& lifecycle = engine_->Lifecycle();
    std::vector<SceneObject*> up = lifecycle.ObjectLists().Take();
    std::vector<SceneObject*> down = lifecycle.ObjectLists().Take();
    CollectActivationChanges(parent_ ? parent_->activeInHierarchy_ : true, up, down);
    if (!down.empty()) lifecycle.DeactivateBatch(down);
    if (!up.empty()) lifecycle.ActivateBatch(up);
    lifecycle.ObjectLists().Give(std::move(up));
    lifecycle.ObjectLists().Give(std::move(down));
}

// Starts with a slash and includes this object's own name: a Gun under Player gives "/Player/Gun".
std::string SceneObject::Path() const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = this; o; o = o->parent_) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->name_;
    }
    return path;
}

// Walks down one segment at a time from this object, whose own name is not part of the path. Empty
// segments are skipped, so "A//B" equals "A/B" and an empty path returns this object. Among
// siblings of equal name only the first is searched, with no backtracking.
SceneObject* SceneObject::FindChild(std::string_view relativePath) const {
    const SceneObject* current = this;
    while (!relativePath.empty()) {
        const size_t slash = relativePath.find('/');
        const std::string_view segment = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        if (segment.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::SetLiveRecursive(bool live) {
    live_ = live;
    for (const auto& child : children_) child->SetLiveRecursive(live);
}

// Moves the object between owners, then repairs pose, scene and activation in that order. Without
// `keepWorldPose` the local values stay and the world pose follows the new parent.
void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Walking up from the new parent also catches parenting an object to itself. A cycle would
    // make the loops over `parent_` endless.
    for (const SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("Cannot parent {} under its own descendant {}", Path(), parent->Path());
            return;
        }
    }
    // Read before relinking, since these values depend on the old parent chain.
    const Vec3 worldPos = transform_->Position();
    const Quat worldRot = transform_->Rotation();
    const Vec3 worldScale = transform_->LossyScale();

    // Take ownership of this object out of its current owner.
    std::unique_ptr<SceneObject> self;
    auto take = [&](std::vector<std::unique_ptr<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    if (parent_)
        take(parent_->children_);
    else if (scene_)
        take(scene_->roots_);
    // Nothing has been changed up to here, so this return leaves the tree as it was.
    if (!self) {
        Log::Error("SetParent: {} has no owner", Path());
        return;
    }

    // The old ancestors are stamped while `parent_` still points to them; the call after the
    // assignment covers the new chain.
    if (parent_) parent_->NoteStructureChange();
    Scene* newScene = parent ? parent->scene_ : (scene_ ? scene_ : engine_->Scenes().Active());
    parent_ = parent;
    NoteStructureChange();
    transform_->MarkWorldStale();  // the cached world pose was relative to the old parent
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        newScene->roots_.push_back(std::move(self));
    if (newScene != scene_) SetSceneRecursive(newScene);

    if (keepWorldPose) {
        transform_->SetPosition(worldPos);
        transform_->SetRotation(worldRot);
        const Vec3 parentScale = parent ? parent->transform_->LossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 has no
        // inverse, so the world value is kept as the local one.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                   safeDiv(worldScale.z, parentScale.z)});
    } else {
        transform_->SetLocalPosition(transform_->LocalPosition());  // bump the version: the world pose moved
    }

    if (live_ || (parent && parent->live_)) {
        // The subtree takes over the new parent's live state, in both directions. This must
        // precede the collection, which reads `live_`: a live object moved under a parent that is
        // not live ends up in `down`.
        if (parent && parent->live_ != live_) SetLiveRecursive(parent->live_);
        std::vector<SceneObject*> up, down;
        CollectActivationChanges(parent ? parent->activeInHierarchy_ : true, up, down);
        if (!down.empty()) engine_->Lifecycle().DeactivateBatch(down);
        if (!up.empty()) engine_->Lifecycle().ActivateBatch(up);
    }
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

// `index` is the final position, clamped to the list. In [A, B, C, D], moving A to 2 first leaves
// [B, C, D], then inserts to give [B, C, A, D].
void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto moving = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moving));
    NoteStructureChange();
}

// The component is registered and in the list before it is enabled, so code run on enabling can
// already find it on the object. On an inactive or not yet live object it stays disabled for now.
Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    engine_->Lifecycle().Register(*c);
    components_.push_back(std::move(component));
    NoteStructureChange();
    if (live_ && activeInHierarchy_) engine_->Lifecycle().EnableComponent(*c);
    return c;
}

// Erasing destroys the component, so the reference is dead afterwards. No lifecycle call is made
// here.
void SceneObject::RemoveComponent(Component& component) {
    std::erase_if(components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    NoteStructureChange();
}

void SceneObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    if (parent_) parent_->NoteStructureChange();
    // Held locally so the object dies at the end of the function, after the owner's list has been
    // closed up, not in the middle of the erase.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    // `self` deletes this object here; nothing may touch members afterwards.
}

// Scenes own only roots, so the whole tree containing this object moves, not just this branch.
void SceneObject::KeepAcrossSceneLoads() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    engine_->Scenes().MoveToPersistent(*root);
}

}  // namespace engine
