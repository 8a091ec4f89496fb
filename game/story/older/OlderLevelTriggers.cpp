/*
 * Turns contacts with level scenery into calls on the level's shared controllers. Each handler
 * first filters the collider by tag, then either acts at once (slide top, coin, jeep door) or
 * schedules a method with Invoke (slide end, jeep in the pool). The controllers are looked up at
 * the moment of use and may be absent. What must happen once is held back by switching the object
 * off or, at the slide's end, by a flag.
 */
#include "game/story/older/OlderLevelTriggers.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Coins.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/story/older/GameManager.h"
#include "game/story/older/GameplaySceneButtonsHandler.h"

namespace game {

namespace {

bool IsPlayer(const engine::Collider& other) {
    return other.Object().CompareTag("Player");
}

/// The player's body colliders sit under an object tagged "PlayerCol".
bool IsPlayerBody(const engine::Collider& other) {
    // Only the direct parent is looked at, so a collider nested deeper under "PlayerCol" does not
    // count, nor does one without a parent.
    const engine::SceneObject* parent = other.Object().Parent();
    return parent && parent->CompareTag("PlayerCol");
}

}  // namespace

void slideTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (GameManager* level = GameManager::Instance.Get()) level->SetUpGameplay();
    // Runs even without a GameManager, so the first contact uses the trigger up either way.
    Object().SetActive(false);
}

void SlideEnd::OnTriggerEnter(engine::Collider& other) {
    // The rider may touch the end more than once while it stops: the hand-over happens once.
    if (!IsPlayer(other) || reached_) return;
    reached_ = true;
    // The delays set the order: the player is placed in the pool first, and the parent goes off 1
    // s later, taking this trigger with it. A first delay above 1.5 s would reverse that.
    Invoke(&SlideEnd::SetRFPSInPool, kHandOverDelay);
    Invoke(&SlideEnd::offtrigger, kSwitchOffDelay);
}

void SlideEnd::SetRFPSInPool() {
    if (GameManager* level = GameManager::Instance.Get())
        level->PlaceOnFootInPool();
    else
        engine::Log::Warning("SlideEnd on {}: no GameManager takes over from the slide", Object().Path());
}

void SlideEnd::offtrigger() {
    if (engine::SceneObject* parent = Object().Parent()) parent->SetActive(false);
}

void vehicalinPooltrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag("Vehicle")) return;
    engine::Log::Info("Vehicle");
    Invoke(&vehicalinPooltrigger::FailLevel, kFailDelay);
}

void vehicalinPooltrigger::FailLevel() {
    if (GameplaySceneButtonsHandler* buttons = GameplaySceneButtonsHandler::Instance.Get()) buttons->LevelFailed();
}

void CoinsHandler::OnTriggerEnter(engine::Collider& other) {
    // The ActiveSelf test rejects a further contact reported after the coin has switched itself
    // off, so two player colliders cannot both be paid.
    if (!IsPlayer(other) || !Object().ActiveSelf()) return;
    coins::Add(1);
    if (SoundAndMusicController* sound = SoundAndMusicController::Instance.Get()) sound->PlayCoinPickSound();
    Object().SetActive(false);
    // The coin is already paid and switched off here, so a missing prefab costs only the effect.
    if (coinsParticlesPrefab.name.empty()) return;
    const engine::Transform& place = GetTransform();
    // The burst is an object of its own, so it stays visible when the coin is gone and needs its
    // own timed removal.
    if (engine::SceneObject* burst = engine::Instantiate(coinsParticlesPrefab, place.Position(), place.Rotation()))
        engine::Destroy(*burst, kParticlesSeconds);
}

void GetInJeepHandler::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayerBody(other) && carButton) carButton->SetActive(true);
}

void GetInJeepHandler::OnTriggerExit(engine::Collider& other) {
    if (IsPlayerBody(other) && carButton) carButton->SetActive(false);
}

REFLECT_COMPONENT(slideTrigger);
REFLECT_COMPONENT(SlideEnd, OPERATIONS(SetRFPSInPool, offtrigger));
REFLECT_COMPONENT(SlideHurdle);
REFLECT_COMPONENT(vehicalinPooltrigger, OPERATIONS(FailLevel));
REFLECT_COMPONENT(CoinsHandler, FIELDS(coinsParticlesPrefab));
REFLECT_COMPONENT(GetInJeepHandler, FIELDS(carButton));

}  // namespace game
