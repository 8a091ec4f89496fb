/*
 * Copies a subtree of objects in two passes and puts the result into a scene. The public overloads
 * lead either to CopyObject, for a live object, or to InstantiateTemplate, for a template's
 * prototype, and both run the same steps in a fixed order: Cloner::Clone builds a detached tree,
 * Cloner::CopyFields fills its components, and Place sets the pose and adopts the root. The passes
 * share the clone map, which pairs each copied object and component with its copy. Nothing is
 * placed before its fields are filled, so components wake with their copied values.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/AssetRegistry.h"
#include "engine/content/CloneMap.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

/// Clones a subtree detached (first pass), then copies the reflected fields with handles remapped (second pass).
class Cloner {
public:
    /// Ready for a copy of `original`'s subtree: the list of components whose fields are copied is sized at once.
    Cloner(Engine& engine, const SceneObject& original) : engine_(engine) {
        // An upper bound: objects and components being destroyed are counted here but skipped by
        // Clone.
        const size_t handles = CountHandles(original);
        pairs_.reserve(handles);
        map_.Reserve(handles);
    }

    // Calls itself for the children, so a whole branch is complete before it is attached to its
    // parent's copy. Only the top call passes isRoot, so "(Clone)" is added to one name and the
    // descendants keep theirs.
    std::unique_ptr<SceneObject> Clone(const SceneObject& original, bool isRoot) {
        std::unique_ptr<SceneObject> copy =
            engine_.NewDetachedObject(isRoot ? original.Name() + "(Clone)" : original.Name());
        copy->SetTag(original.Tag());
        copy->SetLayer(original.Layer());
        copy->SetActive(original.ActiveSelf());
        const Transform& from = original.GetTransform();
        Transform& to = copy->GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        map_.Add(original, *copy);
        map_.Add(from, to);
        for (const auto& component : original.Components()) {
            // The new object already has its own transform, whose pose was copied above, so
            // attaching another would double it. A component being destroyed gets no entry in the
            // map, so handles to it are not redirected.
            if (component.get() == &from || component->IsDestroying()) continue;
            const TypeInfo& type = component->GetType();
            if (!type.create) {
                Log::Error("Instantiate: {} on {} cannot be copied (its type is not reflected); the copy has none",
                           type.name, original.Path());
                continue;
            }
            // The component starts with its default field values; the originals are only noted in
            // pairs_ for the second pass.
            std::unique_ptr<Component> fresh = type.create();
            fresh->SetEnabled(component->Enabled());
            Component* attached = copy->AttachComponent(std::move(fresh));
            map_.Add(*component, *attached);
            pairs_.emplace_back(attached, component.get());
        }
        for (const auto& child : original.Children()) {
            if (child->IsDestroying()) continue;
            // Passes false as the last argument, where Place passes true: the batch must run once
            // for the whole tree, after the fields are copied.
            engine_.Adopt(Clone(*child, false), engine_.Scenes().Persistent(), copy.get(), false);
        }
        return copy;
    }

    // Call only after the top Clone has returned. A component on the root may hold a handle to a
    // child, and that child's copy is not in the map until the recursion has reached it.
    void CopyFields() const {
        for (const auto& [copy, original] : pairs_)
            content::detail::CopyFields(original->GetType(), copy, static_cast<const Component*>(original), map_);
    }

    const CloneMap& Map() const { return map_; }

private:
    /// The subtree's objects and components: as many as the map gets, at least as many as it has components to copy.
    static size_t CountHandles(const SceneObject& root) {
        // One for the object plus its components, the transform among them. An object with a
        // transform and two other components counts 4, the same number of entries Clone adds to
        // the map for it.
        size_t count = 1 + root.Components().size();
        for (const auto& child : root.Children()) count += CountHandles(*child);
        return count;
    }

    Engine& engine_;
    CloneMap map_;
    std::vector<std::pair<Component*, const Component*>> pairs_;
};

/// Puts a detached root in place (world pose when given) and runs its batch.
/// The parent's engine; without a parent, the current one (a new root of the active scene).
Engine& EngineOf(const SceneObject* parent) {
    return parent ? parent->GetEngine() : Engine::Current();
}

SceneObject& Place(Engine& engine, std::unique_ptr<SceneObject> root, SceneObject* parent, const Vec3* position,
                   const Quat* rotation) {
    // Both must be given; otherwise the local pose copied from the original stays. Scale is never
    // adjusted for the parent.
    if (position && rotation) {
        Vec3 localPosition = *position;
        Quat localRotation = *rotation;
        if (parent) {
            const Transform& p = parent->GetTransform();
            // Turns the world pose into one local to the parent. Under an unrotated, unscaled
            // parent at (10, 0, 0), a world position of (12, 0, 0) becomes (2, 0, 0).
            localPosition = p.InverseTransformPoint(*position);
            localRotation = math::Inverse(p.Rotation()) * *rotation;
        }
        root->GetTransform().SetLocalPosition(localPosition);
        root->GetTransform().SetLocalRotation(localRotation);
    }
    Scene* scene = parent && parent->GetScene() ? parent->GetScene() : engine.Scenes().Active();
    // The pose is set before this call because the batch runs inside it, and waking components may
    // read their position.
    return engine.Adopt(std::move(root), *scene, parent, true);
}

SceneObject& CopyObject(const SceneObject& original, SceneObject* parent, const Vec3* position, const Quat* rotation,
                        const Component* wanted, Component** wantedCopy) {
    Engine& engine = original.GetEngine();
    Cloner cloner(engine, original);
    std::unique_ptr<SceneObject> root = cloner.Clone(original, true);
    cloner.CopyFields();
    // Stays null when Clone skipped the wanted component, which the caller has to check.
    if (wanted && wantedCopy) *wantedCopy = static_cast<Component*>(cloner.Map().Find(wanted));
    return Place(engine, std::move(root), parent, position, rotation);
}

// Logs each line of a multi-line error separately, so "a\nb" gives two entries. An empty text
// still gives one.
void LogErrors(const std::string& error) {
    size_t start = 0;
    while (start <= error.size()) {
        const size_t end = error.find('\n', start);
        Log::Error("Instantiate: {}", error.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    return CopyObject(original, parent, nullptr, nullptr, nullptr, nullptr);
}

SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    return CopyObject(original, parent, &position, &rotation, nullptr, nullptr);
}

SceneObject* Instantiate(const TemplateRef& tmpl, SceneObject* parent) {
    std::string error;
    // A template reference carries no engine, so it comes from the parent or, for a new root, from
    // the current engine.
    SceneObject* instance = detail::InstantiateTemplate(EngineOf(parent), tmpl, parent, nullptr, nullptr, &error);
    if (!instance) LogErrors(error);
    return instance;
}

SceneObject* Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    std::string error;
    SceneObject* instance = detail::InstantiateTemplate(EngineOf(parent), tmpl, parent, &position, &rotation, &error);
    if (!instance) LogErrors(error);
    return instance;
}

namespace detail {

Component& InstantiateComponent(const Component& original, SceneObject* parent, const Vec3* position,
                                const Quat* rotation) {
    Component* copy = nullptr;
    CopyObject(original.Object(), parent, position, rotation, &original, &copy);
    // Every component of a reflected type is copied; one that cannot be is a programming error of the caller.
    if (!copy) {
        Log::Error("Instantiate: {} on {} was not copied; returning the original", original.TypeName(),
                   original.Object().Path());
        return const_cast<Component&>(original);
    }
    return *copy;
}

SceneObject* InstantiateTemplate(Engine& engine, const TemplateRef& tmpl, SceneObject* parent, const Vec3* position,
                                 const Quat* rotation, std::string* error) {
    // An unset reference is refused before the registry is asked, so the caller gets a plain
    // reason.
    if (!tmpl.IsSet()) {
        if (error) *error = "no template given";
        return nullptr;
    }
    // A copy of the template's prototype is what building it from its file would give, without reading the JSON.
    const SceneObject* prototype = engine.Assets().TemplatePrototype(tmpl.name, error);
    if (!prototype) return nullptr;
    // The prototype is only read, so one prototype serves any number of instances.
    Cloner cloner(engine, *prototype);
    std::unique_ptr<SceneObject> root = cloner.Clone(*prototype, true);
    cloner.CopyFields();
    return &Place(engine, std::move(root), parent, position, rotation);
}

}  // namespace detail
}  // namespace engine
