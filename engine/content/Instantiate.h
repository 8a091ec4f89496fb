#pragma once
// Instantiate: copies of live objects and instances of templates, made at run time.
//
// A copy of a live object clones its subtree: names, tags, layers, active flags, local poses, and every component
// with every reflected field copied. Handles that point into the copied subtree are pointed at the copies; handles
// to anything else are kept. Components whose type is not reflected cannot be copied (logged, left out). The copy's
// root is named like the original plus "(Clone)", and goes under `parent` (or becomes a root of the parent's scene,
// else of the active scene). A template instance is such a copy of the template's prototype, the tree built once
// from its file (AssetRegistry::TemplatePrototype), so it is what building the file again would give; its root is
// named "<template root name>(Clone)".
// Either way the batch runs inside the call (every active component wakes, then every enabled one is enabled), so
// the copy is usable at once; OnStart comes at the next frame, after the caller has configured it.
// Without a position the copy keeps its local pose under the new parent; with one, position and rotation are world.

#include <string>
#include <type_traits>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class SceneObject;

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
/// Null (with an error log naming the template) when the template is unset, unknown or broken.
SceneObject* Instantiate(const TemplateRef& tmpl, SceneObject* parent = nullptr);
SceneObject* Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

namespace detail {
/// Copies the object of `original` and returns the copy's counterpart of `original`.
Component& InstantiateComponent(const Component& original, SceneObject* parent, const Vec3* position,
                                const Quat* rotation);
/// A live instance of `tmpl`, or null with the reason (every error line) in `error`. Logs nothing.
SceneObject* InstantiateTemplate(Engine& engine, const TemplateRef& tmpl, SceneObject* parent, const Vec3* position,
                                 const Quat* rotation, std::string* error);
}  // namespace detail

/// Copies the component's object and returns the copy's same component.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& component, SceneObject* parent = nullptr) {
    return static_cast<T&>(detail::InstantiateComponent(component, parent, nullptr, nullptr));
}
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& component, Vec3 position, Quat rotation,
                                                        SceneObject* parent = nullptr) {
    return static_cast<T&>(detail::InstantiateComponent(component, parent, &position, &rotation));
}

}  // namespace engine
