/*
 * Gives the older screens null-tolerant helpers for placing rects, switching a canvas's render
 * mode and loading scenes; they hold no state of their own.
 */
#include "game/frontend/older/OlderScreenLooks.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/LoadingBarScript.h"

namespace game::older {

void Place(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 anchoredPosition) {
    if (engine::RectTransform* target = rect.Get()) target->SetAnchoredPosition(anchoredPosition);
}

void SetRootCanvasMode(const engine::Ref<engine::Text>& label, engine::RenderMode mode) {
    engine::Text* text = label.Get();
    engine::Canvas* canvas = text ? text->GetComponentInParent<engine::Canvas>() : nullptr;
    // The nearest canvas may be nested inside another, so the mode is set on the root one. An
    // unset label or a missing canvas ends the chain quietly.
    if (canvas) canvas = canvas->RootCanvas();
    if (canvas) canvas->renderMode = mode;
}

void LoadThroughLoadingScreen(const std::string& scene) {
    if (LoadingBarScript::Instance)
        LoadingBarScript::Instance->LoadScene(scene);
    else
        engine::Scenes::Load(scene, engine::LoadSceneMode::Single);
}

}  // namespace game::older
