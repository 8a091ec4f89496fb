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
    for (const auto& c : object.Components())
        if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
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
    const Canvas* root = RootCanvas();
    if (!root->IsScreenSpace()) return 1.0f;
    const auto* scaler = Exact<CanvasScaler>(root->Object());
    return scaler && scaler->Enabled() ? scaler->ComputeScaleFactor(ScreenSize()) : 1.0f;
}

void Canvas::FitToScreen() {
    if (!IsScreenSpace() || !IsRootCanvas()) return;
    const Vec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    Transform& t = GetTransform();
    const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (t.Position() != centre) t.SetPosition(centre);
    if (t.Rotation() != math::Identity()) t.SetRotation(math::Identity());
    if (t.LocalScale() != Vec3{scale, scale, scale}) t.SetLocalScale({scale, scale, scale});
    if (auto* rect = RectTransform::Of(Object())) {
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {0.0f, 0.0f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = screen / scale;
    }
}

}  // namespace engine
