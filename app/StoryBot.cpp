#include "app/StoryBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/CoverBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/Joystick.h"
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
/// Degrees off the target within which the shoot button goes down.
constexpr float kAimDegrees = 6.0f;
/// Stick deflection while turning on the spot (above the character's dead zone).
constexpr float kTurnDeflection = 0.12f;

float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

const char* StoryOutcomeName(StoryOutcome outcome) {
    switch (outcome) {
        case StoryOutcome::Complete: return "complete";
        case StoryOutcome::Failed: return "failed";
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

void StoryBot::SetFire(bool down) {
    if (down == fireDown_) return;
    if (down) {
        fireDown_ = engine::UiInput::Down(kFire).status == engine::UiResult::Status::Ok;
        return;
    }
    if (engine::UiInput::Up(kFire).status != engine::UiResult::Status::Ok) engine::UiInput::Release();
    fireDown_ = false;
}

void StoryBot::ReleaseAll() {
    SetFire(false);
    if (engine::SceneObject* stick = engine_.Find(kJoystick, true))
        if (auto* joystick = stick->GetComponent<engine::Joystick>()) joystick->SetInput(engine::Vec2(0.0f));
}

bool StoryBot::AnswerHelp() {
    if (Shown("/LevelHelp")) {
        Tap("/LevelHelp/Ok");
        return true;
    }
    for (const char* tutorial : {"/ControlHelp/Slide", "/ControlHelp/Foot"}) {
        engine::SceneObject* parent = engine_.Find(tutorial, true);
        if (!parent || !parent->ActiveInHierarchy()) continue;
        if (std::string(tutorial) == "/ControlHelp/Foot" && Shown("/ControlHelp/Skip")) {
            Tap("/ControlHelp/Skip");
            return true;
        }
        for (int i = 0; i < parent->GetTransform().ChildCount(); ++i) {
            engine::SceneObject& step = parent->GetTransform().GetChild(i)->Object();
            if (step.ActiveSelf()) {
                Tap(step.Path() + "/Next");
                return true;
            }
        }
    }
    return false;
}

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
            for (auto* prop : root.GetComponentsInChildren<game::ExplosionObject>())
                if (!prop->_isExplode && !prop->IsDestroying()) candidates.push_back(&prop->GetTransform());
            break;
        case game::StoryObjective::Collect:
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
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

void StoryBot::Act(engine::SceneObject& character) {
    engine::SceneObject* stick = engine_.Find(kJoystick, true);
    auto* joystick = stick ? stick->GetComponent<engine::Joystick>() : nullptr;
    engine::Transform& body = character.GetTransform();
    engine::Transform* target = Target(body);
    game::LevelManagerStory* level = game::LevelManagerStory::Instance.Get();
    if (!joystick || !target || !level) {
        ReleaseAll();
        return;
    }
    const engine::Vec3 to = target->Position() - body.Position();
    const float distance = FlatDistance(body.Position(), target->Position());
    const engine::Vec2 heading = distance > 0.01f ? engine::Vec2(to.x / distance, to.z / distance) : engine::Vec2(0.0f);
    const bool collecting = level->selectedLevel.objectiveKind == game::StoryObjective::Collect;
    const float stop = collecting ? kPickUpDistance : kShootDistance;
    joystick->SetInput(heading * (distance > stop ? 1.0f : kTurnDeflection));
    const engine::Vec3 facing = body.Forward();
    const float off = std::acos(std::clamp((facing.x * heading.x + facing.z * heading.y) /
                                               std::max(1e-4f, std::hypot(facing.x, facing.z)),
                                           -1.0f, 1.0f)) *
                      180.0f / 3.14159265f;
    if (collecting) {
        SetFire(false);
        const std::string button = "/HUD/PickUp" + std::to_string(level->selectedLevel.id);
        if (Shown(button)) Tap(button);
        return;
    }
    const auto* gun = character.GetComponent<game::StoryPlayerController>();
    SetFire(off < kAimDegrees && gun && distance < gun->range);
}

bool StoryBot::CoverSectionInPlay() {
    game::Managers* managers = game::Managers::Instance.Get();
    return managers && managers->Object().ActiveInHierarchy() && managers->playerManager &&
           managers->playerManager->CurrentPlayerScript();
}

StoryPlayResult StoryBot::Play(const FrameFn& frame, double timeoutSeconds) {
    StoryPlayResult result;
    CoverBot cover(engine_);
    result.levelId = game::GameSettings::SelectedLevelId();
    fireDown_ = false;
    const double start = engine::Time::TimeSinceStart();
    int shotsBefore = -1;
    while (engine::Time::TimeSinceStart() - start < timeoutSeconds) {
        engine::Scene* active = engine_.Scenes().Active();
        const std::string scene = active ? active->Name() : "";
        if (scene == kResultScene) {
            result.outcome =
                game::keys::Get(game::keys::LevelComplete) == 1 ? StoryOutcome::Complete : StoryOutcome::Failed;
            break;
        }
        if (scene == kStoryScene) {
            game::UIMangerStory* ui = game::UIMangerStory::Instance.Get();
            const bool ended = ui && ui->CurrentEnding() != game::UIMangerStory::Ending::None;
            engine::SceneObject* character = nullptr;
            if (game::LevelManagerStory* level = game::LevelManagerStory::Instance.Get()) {
                for (const auto& kid : level->player)
                    if (kid && kid->ActiveInHierarchy()) character = kid.Get();
            }
            if (AnswerHelp() || ended) {
                ReleaseAll();
                cover.Release();
            } else if (CoverSectionInPlay()) {
                cover.Decide();
            } else if (Shown("/SlideCanvas/Skip")) {
                Tap("/SlideCanvas/Skip");
            } else if (character && Shown(kFire)) {
                Act(*character);
                if (auto* gun = character->GetComponent<game::StoryPlayerController>()) {
                    if (shotsBefore < 0) shotsBefore = gun->ShotsFired();
                    result.shots = gun->ShotsFired() - shotsBefore;
                }
            }
        }
        frame();
    }
    ReleaseAll();
    cover.Release();
    result.scaledSeconds = engine::Time::TimeSinceStart() - start;
    return result;
}

}  // namespace soak
