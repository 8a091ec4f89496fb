/*
 * Ends the older intro cut-scenes and sets up what they show. The two hand-overs and the black-out
 * look up GameManager::Instance at each call and keep nothing in between; without a manager the
 * hand-overs log a warning and ShowBlackOut does nothing. The lookups give null for a missing
 * model, animator or mark, and their results can be passed straight on: ModelAnimator accepts a
 * null model from SelectedModel, and PlaceAt accepts a null mark from Mark.
 */
#include "game/story/older/IntroHandOver.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/story/older/GameManager.h"

namespace game::intro {

void HandOverToGameplay(const engine::Component& intro) {
    engine::Log::Info("{} on {}: the intro ends; the level starts", intro.TypeName(), intro.Object().Path());
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->SetUpGameplay();
    } else {
        engine::Log::Warning("{}: no GameManager in the scene to start the level", intro.TypeName());
    }
}

void HandOverToSlide(const engine::Component& intro, engine::Transform* top) {
    engine::Log::Info("{} on {}: the intro ends at the top of the slide", intro.TypeName(), intro.Object().Path());
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->SetPLayerOnslide(top);
    } else {
        engine::Log::Warning("{}: no GameManager in the scene to put the player on the slide", intro.TypeName());
    }
}

void ShowBlackOut() {
    GameManager* manager = GameManager::Instance.Get();
    if (engine::SceneObject* blackOut = manager ? manager->blackOut.Get() : nullptr) blackOut->SetActive(true);
}

engine::SceneObject* SelectedModel(const engine::Component& intro,
                                   const std::vector<engine::Ref<engine::SceneObject>>& models) {
    const int index = keys::Get(keys::SelectedPlayer);
    // The stored number may not fit this intro's list. With 3 models, a value of -1 or 3 ends in
    // the warning below, and so does an entry in range whose reference is empty.
    if (index >= 0 && index < static_cast<int>(models.size()) && models[index]) return models[index].Get();
    engine::Log::Warning("{} on {}: no character model for SelectedPlayer {}", intro.TypeName(), intro.Object().Path(),
                         index);
    return nullptr;
}

engine::Animator* ModelAnimator(engine::SceneObject* model) {
    return model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

engine::Transform* Mark(const std::vector<engine::Ref<engine::Transform>>& marks, int index) {
    // The range is tested before the list is read, so a negative index also gives null, as does an
    // empty entry.
    return index >= 0 && index < static_cast<int>(marks.size()) ? marks[index].Get() : nullptr;
}

void PlaceAt(engine::Transform* what, const engine::Transform* mark) {
    if (what && mark) what->SetPositionAndRotation(mark->Position(), mark->Rotation());
}

}  // namespace game::intro
