#pragma once
// Small look changes shared by the older screens: a rect moved on or off screen, an object shown or hidden when it
// is set, a scene load through the loading screen, and the render mode of a label's root canvas (the dialogs are drawn
// over the 3D stage as an overlay).

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneShortcuts.h"

namespace game::older {

/// Where a look or dialog is parked while hidden, and where it sits while shown.
inline constexpr engine::Vec2 kOffScreen{-1500.0f, 0.0f};
inline constexpr engine::Vec2 kOnScreen{0.0f, 0.0f};

/// Moves the rect when it is set.
void Place(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 anchoredPosition);
/// Sets the render mode of the root canvas above `label`, when there is one.
void SetRootCanvasMode(const engine::Ref<engine::Text>& label, engine::RenderMode mode);

/// Loads `scene` through the scene's loading screen, or directly when it has none.
void LoadThroughLoadingScreen(const std::string& scene);

}  // namespace game::older
