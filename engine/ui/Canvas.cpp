#include "engine/ui/Canvas.h"

#include <type_traits>
#include <typeinfo>

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/services/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

/// The object's first T, matched by its exact type (T is final): canvases look themselves up in every late update,
/// where a cast per component would search the class tree.
template <class T>
T* Exact(const SceneObject& object) {
    static_assert(std::is_final_v<T>);
    // The first component is always the object's Transform.
    const auto& components = object.Components();
    for (size_t i = 1, n = components.size(); i < n; ++i)
        if (typeid(*components[i]) == typeid(T)) return static_cast<T*>(components[i].get());
    return nullptr;
}

float ScaleFactorOfRoot(const Canvas& root, Vec2 screen) {
    if (!root.IsScreenSpace()) return 1.0f;
    const auto* scaler = Exact<CanvasScaler>(root.Object());
    return scaler && scaler->Enabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
}
}  // namespace

REFLECT_COMPONENT(Canvas, FIELDS(renderMode, sortingOrder, overrideSorting, worldCamera, planeDistance));

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (SceneObject* o = Object().Parent(); o; o = o->Parent())
        if (auto* c = Exact<Canvas>(*o); c && c->Enabled()) root = c;
    return root;
}

bool Canvas::IsRootCanvas() const {
    return RootCanvas() == this;
}

float Canvas::ScaleFactor() const {
    return ScaleFactorOfRoot(*RootCanvas(), ScreenSize());
}

void Canvas::FitToScreen() {
    if (!IsScreenSpace() || !IsRootCanvas()) return;
    FitRootToScreen();
}

void Canvas::OnLateUpdate() {
    if (!IsRootCanvas()) return;  // the root canvas above walks this one's objects too
    if (IsScreenSpace()) FitRootToScreen();
    rectWalk_.Refresh(Object());
}

void Canvas::FitRootToScreen() {
    const Vec2 screen = ScreenSize();
    const float scale = ScaleFactorOfRoot(*this, screen);
    Transform& t = GetTransform();
    // Neither moved nor refitted since the last fit: the pose is still the one set then.
    const Fit fit{screen, scale, t.Version()};
    if (!lastFit_ || !(*lastFit_ == fit)) {
        const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        if (t.Position() != centre) t.SetPosition(centre);
        if (t.Rotation() != math::Identity()) t.SetRotation(math::Identity());
        if (t.LocalScale() != Vec3{scale, scale, scale}) t.SetLocalScale({scale, scale, scale});
        lastFit_ = Fit{screen, scale, t.Version()};
    }
    if (auto* rect = RectTransform::Of(Object())) {
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {0.0f, 0.0f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = screen / scale;
    }
}

}  // namespace engine
