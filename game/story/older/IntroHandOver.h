#pragma once
// What the older intro cut-scenes share: handing over to the older controller when they end, its black-out, the
// click sound of their skip buttons, the selected character among theirs, and placing a camera or model at a mark.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace game::intro {

/// Starts the level (GameManager::SetUpGameplay), with a log line naming the intro.
void HandOverToGameplay(const engine::Component& intro);
/// Puts the on-foot player at the top of the slide (GameManager::SetPLayerOnslide), with a log line.
void HandOverToSlide(const engine::Component& intro, engine::Transform* top);
/// Shows the older controller's black-out flash.
void ShowBlackOut();
/// The model of the selected character ("SelectedPlayer"), or null (logged) when the list has none for it.
engine::SceneObject* SelectedModel(const engine::Component& intro,
                                   const std::vector<engine::Ref<engine::SceneObject>>& models);
/// The animator on the model or below it.
engine::Animator* ModelAnimator(engine::SceneObject* model);
/// The mark at `index`, or null when the list is too short.
engine::Transform* Mark(const std::vector<engine::Ref<engine::Transform>>& marks, int index);
/// Moves `what` to the mark's position and rotation (nothing when either is missing).
void PlaceAt(engine::Transform* what, const engine::Transform* mark);

}  // namespace game::intro
