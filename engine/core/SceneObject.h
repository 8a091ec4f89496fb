#pragma once
// SceneObject: a named node of a scene with a tag, a layer (0..31), an active flag, a Transform and components.
// Scenes own their root objects; objects own their children and their components.
//
// Activation: SetActive runs OnEnable/OnDisable synchronously down the subtree for the components whose own flags
// allow it (see Component.h for the order). Callbacks may activate or deactivate other objects meanwhile.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;
class Engine;

class SceneObject final : public EngineObject {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer 0..31; other values are clamped with a warning.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const { return scene_; }
    /// The engine that made this object; its components run there.
    Engine& GetEngine() const { return *engine_; }
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    /// "/Root/Child/Grandchild": the path that content references and input scripts name.
    std::string Path() const;
    /// Finds a descendant by relative path "Child/Grandchild" (inactive ones included).
    SceneObject* FindChild(std::string_view relativePath) const;

    /// Sets the parent (null: a root of the parent's scene, or of this object's scene). Keeps the world pose when
    /// `keepWorldPose`. Moves the subtree into the parent's scene. A parent inside this subtree is refused (logged).
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    /// Moves the object to position `index` among its siblings (clamped).
    void SetSiblingIndex(int index);
    int SiblingIndex() const;
    /// Changes (to a value never given out before) whenever an object at or below this one is added, removed,
    /// reordered among its siblings, gains or loses a component, or becomes active or inactive in the hierarchy:
    /// what lets a walk over the subtree be kept while the subtree stays as it was.
    uint64_t StructureStamp() const { return structureStamp_; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds a component created elsewhere (content loading); runs its wake/enable when the object is live.
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return transform_;
        } else {
            for (const auto& c : components_)
                if (T* t = CastComponent<T>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    /// This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    /// Marks the object (a root; children follow their root) to survive single scene loads.
    void KeepAcrossSceneLoads();

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend class LifecycleRunner;
    SceneObject(Engine& engine, std::string name);

    /// `c` as a T, or null. A final class is matched by its exact type, which costs less than a cast's search of
    /// the class tree.
    template <class T, class C>
    static T* CastComponent(C* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (T* t = CastComponent<T>(c.get())) out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    void SetLiveRecursive(bool live);
    /// Removes (and so deletes) this object from its parent or scene.
    void DetachFromOwner();
    void RemoveComponent(Component& component);
    /// Gives this object and every one above it a new structure stamp.
    void NoteStructureChange();
    /// Objects of this subtree whose active-in-hierarchy flag changes when recomputed, with the flags updated.
    void CollectActivationChanges(bool parentActive, std::vector<SceneObject*>& becameActive,
                                  std::vector<SceneObject*>& becameInactive);

    /// Room the component list gets up front: a Transform and a few more.
    static constexpr size_t kTypicalComponents = 4;

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ =
        false;           // true once the object is live in a loaded scene and it and its parents are active
    bool live_ = false;  // part of a loaded scene (its batch has been activated)
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    std::vector<std::unique_ptr<SceneObject>> children_;
    uint64_t structureStamp_ = 0;
};

}  // namespace engine

// Transform is needed wherever objects are: make it complete for every includer of SceneObject.
#include "engine/core/Transform.h"
