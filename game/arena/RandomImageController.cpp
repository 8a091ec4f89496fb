/*
 * Runs the roulette that picks opponents for a team battle. OnUpdate redraws the spinning slots
 * and counts down to the first freeze, after which two chained routines take over: the friend row,
 * then the opponent row. Both use FreezeNext, which removes a slot from the spinning list so that
 * later draws pass it by. NextEnable then saves the opponents from the untouched default slot list
 * and unlocks the Next button. The slot, pool and pending overlay lists are all consumed on the
 * way, so one component instance serves one full spin.
 */
#include "game/arena/RandomImageController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/PrefKeys.h"

namespace game {

namespace {

constexpr int kMinStopSeconds = 6;
constexpr int kMaxStopSecondsExclusive = 8;

engine::Image* SlotImage(const engine::Ref<engine::SceneObject>& slot) {
    return slot ? slot->GetComponent<engine::Image>() : nullptr;
}

// Each slot draws on its own, so two can show the same portrait during a tick. Distinct results
// rely on a redraw between two freezes, after FreezeNext has taken the frozen portrait out of the
// pool; the defaults of 0.2 s per tick and 1 s per freeze leave room for that.
void Draw(const std::vector<engine::Ref<engine::SceneObject>>& slots,
          const std::vector<engine::AssetRef<engine::Sprite>>& pool) {
    for (const auto& slot : slots) {
        engine::Image* image = SlotImage(slot);
        // An empty pool has nothing to draw: the slot keeps what it shows.
        if (!image || pool.empty()) continue;
        image->SetSprite(pool[engine::Random::Range(0, static_cast<int>(pool.size()))]);
    }
}

}  // namespace

void RandomImageController::OnEnable() {
    SetPlayerIcon();
    _startRandoming = true;
}

void RandomImageController::OnStart() {
    // The countdown and the waits between freezes would stand still if an earlier scene had left
    // the time scale at zero.
    engine::Time::SetTimeScale(1.0f);
    Instance = this;
    DisableNextButtonInteractable();
    _timeToStop = static_cast<float>(engine::Random::Range(kMinStopSeconds, kMaxStopSecondsExclusive));
    // Counted before any freeze shortens the pool, because ResetValues uses it as the number of
    // opponent ids to clear.
    defaultEnemyImageCount = static_cast<int>(spritesEnemy.size());
    // These are copies: they shrink together with the slot lists, while the skipEffect lists
    // shrink later, as each flash finishes.
    pendingFriendOverlays_ = skipEffectFriend;
    pendingEnemyOverlays_ = skipEffectEnemy;
}

void RandomImageController::OnDisable() {
    StopAllRoutines();
}

void RandomImageController::SetPlayerIcon() {
    const int index = keys::Get(keys::SelectedPlayer);
    if (!player) return;
    if (index < 0 || index >= static_cast<int>(playersIcons.size())) {
        engine::Log::Warning("RandomImageController: no portrait {} for the player's icon", index);
        return;
    }
    player->SetSprite(playersIcons[index]);
}

void RandomImageController::StartRandomizing() {
    _startRandoming = true;
}

void RandomImageController::StopFriend() {
    // With the flag set, OnUpdate returns before its countdown, so it does not start the freeze
    // routine again every frame.
    _isStopFriend = true;
    StartRoutine(StopRoutineFriend());
}

void RandomImageController::StopEnemy() {
    StartRoutine(StopRoutineEnemy());
}

void RandomImageController::OnUpdate() {
    if (!_startRandoming) return;
    if (_timePassed >= time) {
        // The overshoot is dropped, so a tick lasts at least `time`. With 0.2 s and frames of
        // 0.125 s, two frames add up to 0.25 and the third one draws.
        _timePassed = 0.0f;
        RandomizingImage();
    } else {
        _timePassed += engine::Time::DeltaTime();
    }
    // Spinning above goes on during the freezes, so the slots not yet frozen keep changing.
    if (_isStopFriend) return;
    if (_timeToStop <= 0.0f) {
        StopFriend();
    } else {
        _timeToStop -= engine::Time::DeltaTime();
    }
}

void RandomImageController::RandomizingImage() {
    Draw(imageObjectFriend, spritesFriend);
    Draw(imageObjectEnemy, spritesEnemy);
}

bool RandomImageController::FreezeNext(std::vector<engine::Ref<engine::SceneObject>>& slots,
                                       std::vector<engine::AssetRef<engine::Sprite>>& pool,
                                       std::vector<engine::Ref<engine::Image>>& pendingOverlays,
                                       std::vector<engine::Ref<engine::Image>>& overlays) {
    // val stays 0, so the first remaining slot is taken and erasing it moves the next one to the
    // front. Slots A, B, C freeze in that order, and a fourth call returns false.
    if (slots.empty() || val >= static_cast<int>(slots.size())) return false;
    if (engine::Image* image = SlotImage(slots[val])) {
        const std::string shown = image->SpriteName();
        // The image only tells the name of what it shows, so the pool entry is found by name; the
        // first match is removed.
        auto same = [&](const engine::AssetRef<engine::Sprite>& s) { return s.Name() == shown; };
        if (auto it = std::find_if(pool.begin(), pool.end(), same); it != pool.end()) pool.erase(it);
    }
    if (val < static_cast<int>(pendingOverlays.size())) {
        // SkipFade takes its overlay by value, so the erase that follows does not disturb the
        // running fade.
        StartRoutine(SkipFade(pendingOverlays[val], &overlays));
        pendingOverlays.erase(pendingOverlays.begin() + val);
    }
    slots.erase(slots.begin() + val);
    return true;
}

engine::Routine RandomImageController::StopRoutineFriend() {
    // The wait also follows the last freeze. Three friend slots at 1 s freeze at about 0, 1 and 2
    // s, and the opponent row begins at about 3 s.
    while (FreezeNext(imageObjectFriend, spritesFriend, pendingFriendOverlays_, skipEffectFriend)) {
        co_await engine::Wait(stopTimeDiffEach);
    }
    StopEnemy();
}

engine::Routine RandomImageController::StopRoutineEnemy() {
    while (FreezeNext(imageObjectEnemy, spritesEnemy, pendingEnemyOverlays_, skipEffectEnemy)) {
        co_await engine::Wait(stopTimeDiffEach);
    }
    NextEnable();
}

engine::Routine RandomImageController::SkipFade(engine::Ref<engine::Image> overlay,
                                                std::vector<engine::Ref<engine::Image>>* list) {
    if (!overlay) co_return;
    overlay->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Alpha drops by the frame time, so the fade from 1 to 0 takes about one second. The overlay
    // is tested again after each frame because it may have been destroyed in between.
    while (overlay && overlay->Alpha() > 0.0f) {
        const float alpha = overlay->Alpha() - engine::Time::DeltaTime();
        overlay->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
        co_await engine::NextFrame();
    }
    std::erase(*list, overlay);
}

void RandomImageController::ResetValues() {
    for (int id = 0; id < defaultEnemyImageCount; ++id) GameSettings::SetSelectedOpTeamAI(id, 0);
}

void RandomImageController::NextEnable() {
    // Clearing must come first, or it would wipe the choices saved in the loop below.
    ResetValues();
    // imageObjectEnemy has been emptied by the freezes, so the final portraits are read from the
    // default list.
    for (const auto& slot : defaultImageObjectEnemy) {
        engine::Image* image = SlotImage(slot);
        if (!image) continue;
        const std::string& name = image->SpriteName();
        int id = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The whole name has to be a non-negative number: "12" is accepted, while "12a" stops
        // early, "-3" is below zero and an empty name fails to parse.
        if (error != std::errc{} || end != name.data() + name.size() || id < 0) {
            engine::Log::Warning("RandomImageController: opponent portrait \"{}\" is not an opponent id; not saved",
                                 name);
            continue;
        }
        GameSettings::SetSelectedOpTeamAI(id, 1);
    }
    EnableNextButtonInteractable();
    _startRandoming = false;
}

void RandomImageController::SetNextInteractable(bool interactable) {
    if (!nextButton) return;
    if (auto* button = nextButton->GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

void RandomImageController::EnableNextButtonInteractable() {
    SetNextInteractable(true);
}
void RandomImageController::DisableNextButtonInteractable() {
    SetNextInteractable(false);
}

void RandomImageController::BackBtn() {
    if (LoadingBarScript::Instance) {
        LoadingBarScript::Instance->LoadSceneAsync("LevelSelection");
    } else {
        engine::Log::Warning("RandomImageController: no loading screen; Back does nothing");
    }
}

REFLECT_COMPONENT(RandomImageController,
                  FIELDS(spritesFriend, spritesEnemy, imageObjectFriend, imageObjectEnemy, stopTimeDiffEach,
                         skipEffectFriend, skipEffectEnemy, player, playersIcons, nextButton, time,
                         defaultImageObjectEnemy, defaultEnemyImageCount),
                  OPERATIONS(SetPlayerIcon, StartRandomizing, StopFriend, StopEnemy, RandomizingImage, NextEnable,
                             ResetValues, EnableNextButtonInteractable, DisableNextButtonInteractable, BackBtn));

}  // namespace game
