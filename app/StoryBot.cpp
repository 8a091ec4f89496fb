/*
 * Plays one story level by reading game state and answering through the HUD, one decision per
 * frame. Play loops until the result scene or the timeout: each pass clears help screens first,
 * then hands over to the cover bot, skips a slide or calls Act, and only then runs the caller's
 * frame function. Act asks Target for the nearest objective and passes it to the on-foot hands,
 * which hold the joystick and fire button state across frames. Inputs are let go when a help
 * screen or an ending interrupts, and again when the loop ends.
 */
#include "app/StoryBot.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "app/CoverBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiInput.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerManager.h"
#include "game/fighters/UCCDamage.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/ExplosionObject.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/StoryPlayerController.h"
#include "game/story/UIMangerStory.h"

namespace soak {
namespace {

constexpr const char* kStoryScene = "Gameplay";
constexpr const char* kResultScene = "level_complete";
constexpr const char* kJoystick = "/HUD/Joystick";
constexpr const char* kFire = "/HUD/Fire";
/// Where the character stops to shoot, and to aim at an item, metres.
constexpr float kShootDistance = 7.0f;
constexpr float kPickUpDistance = 2.6f;

}  // namespace

const char* StoryOutcomeName(StoryOutcome outcome) {
    switch (outcome) {
        case StoryOutcome::Complete: return "complete";
        case StoryOutcome::Failed: return "failed";
        // Shares the return after the switch, which also gives every path a string.
        case StoryOutcome::TimedOut: break;
    }
    return "timed out";
}

bool StoryBot::Shown(const std::string& path) const {
    const engine::SceneObject* object = engine_.Find(path, true);
    return object && object->ActiveInHierarchy();
}

void StoryBot::Tap(const std::string& path) {
    engine::UiInput::Tap(path);
}

StoryBot::StoryBot(engine::Engine& engine) : engine_(engine), hands_(engine, kJoystick, kFire) {}

// Taps at most one button per call, so a tutorial of several steps is worked through over
// successive frames.
bool StoryBot::AnswerHelp() {
    if (Shown("/LevelHelp")) {
        Tap("/LevelHelp/Ok");
        return true;
    }
    for (const char* tutorial : {"/ControlHelp/Slide", "/ControlHelp/Foot"}) {
        engine::SceneObject* parent = engine_.Find(tutorial, true);
        if (!parent || !parent->ActiveInHierarchy()) continue;
        // The Foot tutorial is skipped as a whole when its Skip button shows; without it, the
        // steps are taken one by one below.
        if (std::string(tutorial) == "/ControlHelp/Foot" && Shown("/ControlHelp/Skip")) {
            Tap("/ControlHelp/Skip");
            return true;
        }
        for (int i = 0; i < parent->GetTransform().ChildCount(); ++i) {
            engine::SceneObject& step = parent->GetTransform().GetChild(i)->Object();
            // The parent is already known to be active in the hierarchy, so the child's own flag
            // is enough. If no step is active, the search moves on and the screen does not count
            // as answered.
            if (step.ActiveSelf()) {
                Tap(step.Path() + "/Next");
                return true;
            }
        }
    }
    return false;
}

// Gathers what is still left of the level's objective and picks the nearest by ground distance.
// Returns null when there is no level, no associated object or nothing left, which makes Act let
// go of the controls.
engine::Transform* StoryBot::Target(const engine::Transform& from) const {
    game::LevelManagerStory* level = game::LevelManagerStory::Instance.Get();
    if (!level || !level->selectedLevel.associatedObject) return nullptr;
    engine::SceneObject& root = *level->selectedLevel.associatedObject;
    std::vector<engine::Transform*> candidates;
    switch (level->selectedLevel.objectiveKind) {
        case game::StoryObjective::Eliminate:
            for (auto* fighter : root.GetComponentsInChildren<game::UCCDamage>())
                if (!fighter->HasDied() && fighter->IsActiveAndEnabled())
                    candidates.push_back(&fighter->GetTransform());
            break;
        case game::StoryObjective::Break:
            // Props that have exploded or are being destroyed are left out, so the bot does not
            // keep facing one that is already dealt with.
            for (auto* prop : root.GetComponentsInChildren<game::ExplosionObject>())
                if (!prop->_isExplode && !prop->IsDestroying()) candidates.push_back(&prop->GetTransform());
            break;
        case game::StoryObjective::Collect:
            // Looks only at direct children named "Items" and their direct children; an item that
            // has been switched off is no longer a candidate.
            for (const auto& child : root.Children()) {
                if (child->Name() != "Items") continue;
                for (const auto& item : child->Children())
                    if (item->ActiveSelf()) candidates.push_back(&item->GetTransform());
            }
            break;
    }
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Transform* candidate : candidates) {
        const float distance = FlatDistance(from.Position(), candidate->Position());
        // The strict comparison keeps the earlier candidate when two are equally far.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

void StoryBot::Act(engine::SceneObject& character) {
    engine::Transform& body = character.GetTransform();
    engine::Transform* target = Target(body);
    game::LevelManagerStory* level = game::LevelManagerStory::Instance.Get();
    const bool collecting = level && level->selectedLevel.objectiveKind == game::StoryObjective::Collect;
    const auto approach = target && level
                              ? hands_.Toward(body, target->Position(), collecting ? kPickUpDistance : kShootDistance)
                              : std::nullopt;
    // Empty when there is no target or the HUD has no joystick. Past this point level is known to
    // be non-null, which the collecting branch relies on.
    if (!approach) {
        hands_.ReleaseAll();
        return;
    }
    if (collecting) {
        // Collecting never shoots, so a press left over from before is ended here.
        hands_.SetFire(false);
        // The button's name ends in the level's id: id 3 looks for /HUD/PickUp3.
        const std::string button = "/HUD/PickUp" + std::to_string(level->selectedLevel.id);
        if (Shown(button)) Tap(button);
        return;
    }
    hands_.FireWhenAimed(character, *approach);
}

// Each link is checked before the next is used. Until a current player script exists this is
// false, and Play falls through to its slide and on-foot branches.
bool StoryBot::CoverSectionInPlay() {
    game::Managers* managers = game::Managers::Instance.Get();
    return managers && managers->Object().ActiveInHierarchy() && managers->playerManager &&
           managers->playerManager->CurrentPlayerScript();
}

StoryPlayResult StoryBot::Play(const FrameFn& frame, double timeoutSeconds) {
    StoryPlayResult result;
    CoverBot cover(engine_);
    result.levelId = game::GameSettings::SelectedLevelId();
    // A flag left true from an earlier scene would make SetFire(true) return early and the button
    // would never be pressed.
    hands_.Forget();
    const double start = engine::Time::TimeSinceStart();
    // -1 marks that no starting count has been taken yet.
    int shotsBefore = -1;
    while (engine::Time::TimeSinceStart() - start < timeoutSeconds) {
        engine::Scene* active = engine_.Scenes().Active();
        const std::string scene = active ? active->Name() : "";
        if (scene == kResultScene) {
            // The stored value is read only once the result scene is active; any value other than
            // 1 is reported as Failed.
            result.outcome =
                game::keys::Get(game::keys::LevelComplete) == 1 ? StoryOutcome::Complete : StoryOutcome::Failed;
            break;
        }
        if (scene == kStoryScene) {
            game::UIMangerStory* ui = game::UIMangerStory::Instance.Get();
            const bool ended = ui && ui->CurrentEnding() != game::UIMangerStory::Ending::None;
            engine::SceneObject* character = nullptr;
            if (game::LevelManagerStory* level = game::LevelManagerStory::Instance.Get()) {
                // If several of the level's players are active, the last one in the list is used.
                for (const auto& kid : level->player)
                    if (kid && kid->ActiveInHierarchy()) character = kid.Get();
            }
            // AnswerHelp comes first in the condition, so a help screen is answered even after the
            // level has ended. Letting go here keeps the stick and buttons from staying held
            // behind the screen.
            if (AnswerHelp() || ended) {
                hands_.ReleaseAll();
                cover.Release();
            } else if (CoverSectionInPlay()) {
                cover.Decide();
            } else if (Shown("/SlideCanvas/Skip")) {
                Tap("/SlideCanvas/Skip");
            } else if (character && Shown(kFire)) {
                Act(*character);
                if (auto* gun = character->GetComponent<game::StoryPlayerController>()) {
                    // The first reading becomes the baseline, so only shots from this play count:
                    // a counter at 12 on first sight and 20 later gives 8.
                    if (shotsBefore < 0) shotsBefore = gun->ShotsFired();
                    result.shots = gun->ShotsFired() - shotsBefore;
                }
            }
        }
        frame();
    }
    // Also reached on a timeout, so no input stays held after Play returns.
    hands_.ReleaseAll();
    cover.Release();
    result.scaledSeconds = engine::Time::TimeSinceStart() - start;
    return result;
}

}  // namespace soak
