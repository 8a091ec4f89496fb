/*
 * Plays a cover level by looking at the game's state once a frame and pressing or lifting the fire
 * button. Play alternates Decide with one frame until Decide names an outcome or the time runs
 * out. Decide checks the result panels first, then either looks for a reason to end the current
 * hold or for the moment to start one. Press and Release both reset sinceChange_, which therefore
 * measures the hold while the button is down and the rest while it is up. Widget paths are looked
 * up from live game objects when asked for, so they follow scene changes.
 */
#include "app/CoverBot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiInput.h"
#include "game/cover/BossChallengeManager.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/EnemyVisionSystem.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/UIManager.h"
#include "game/foundation/PrefKeys.h"

namespace soak {
namespace {

// A panel whose own flag is on but whose parent is hidden counts as closed, as the player cannot
// see it.
bool Open(const engine::Ref<engine::SceneObject>& panel) {
    return panel && panel->ActiveInHierarchy();
}

// An empty path means the panel or its child is missing; callers pass it on or test for it instead
// of handling a null.
std::string ChildPath(const engine::Ref<engine::SceneObject>& panel, std::string_view child) {
    if (!panel) return "";
    engine::SceneObject* button = panel->FindChild(child);
    return button ? button->Path() : "";
}

// Fetched anew on each call, not kept, because the current player can change between frames.
game::PlayerCoverController* CurrentPlayer() {
    game::Managers* managers = game::Managers::Instance.Get();
    if (!managers || !managers->playerManager) return nullptr;
    return managers->playerManager->CurrentPlayerScript();
}

}  // namespace

const char* CoverOutcomeName(CoverOutcome outcome) {
    switch (outcome) {
        case CoverOutcome::Complete: return "complete";
        case CoverOutcome::Failed: return "failed";
        case CoverOutcome::BossOffer: return "boss offer";
        case CoverOutcome::TimedOut: return "timed out";
    }
    return "timed out";
}

CoverBot::CoverBot(engine::Engine& engine, CoverBotSettings settings) : engine_(engine), settings_(settings) {}

bool CoverBot::CompletePanelOpen() {
    return game::UIManager::Instance && Open(game::UIManager::Instance->levelCompletePanel);
}

bool CoverBot::FailedPanelOpen() {
    return game::UIManager::Instance && Open(game::UIManager::Instance->levelFailedPanel);
}

bool CoverBot::BossOfferOpen() {
    return game::BossChallengeManager::Instance && Open(game::BossChallengeManager::Instance->bossChallengePanel);
}

std::string CoverBot::AcceptBossButtonPath() const {
    game::BossChallengeManager* boss = game::BossChallengeManager::Instance.Get();
    return boss ? ChildPath(boss->bossChallengePanel, "Accept") : "";
}

std::string CoverBot::RefuseBossButtonPath() const {
    game::BossChallengeManager* boss = game::BossChallengeManager::Instance.Get();
    return boss ? ChildPath(boss->bossChallengePanel, "Refuse") : "";
}

std::string CoverBot::FireButtonPath() const {
    game::UIManager* ui = game::UIManager::Instance.Get();
    return ui && ui->shootEventTriggers ? ui->shootEventTriggers->Path() : "";
}

std::string CoverBot::NextButtonPath() const {
    game::UIManager* ui = game::UIManager::Instance.Get();
    return ui ? ChildPath(ui->levelCompletePanel, "Next") : "";
}

std::string CoverBot::RestartButtonPath() const {
    game::UIManager* ui = game::UIManager::Instance.Get();
    return ui ? ChildPath(ui->levelFailedPanel, "Restart") : "";
}

bool CoverBot::TargetAlive() const {
    game::PlayerCoverController* player = CurrentPlayer();
    // A dead, disabled or input-locked player counts as having no target, which also makes Decide
    // lift a button already held.
    if (!player || !player->canReceiveInput || player->IsDead() || !player->IsActiveAndEnabled()) return false;
    engine::Transform* target = player->CurrentEnemyTarget();
    if (!target) return false;
    // The target may be a part of the enemy, so the controller is searched for from it upward
    // through its parents.
    auto* enemy = target->Object().GetComponentInParent<game::EnemyCoverController>();
    return enemy && !enemy->isDead;
}

bool CoverBot::CanLeanOut() const {
    game::PlayerCoverController* player = CurrentPlayer();
    // firstInputInitiated separates sitting idle from leaning out: it must be false here, and true
    // for Leaning.
    return player && player->IsInCover() && !player->firstInputInitiated && TargetAlive();
}

bool CoverBot::Leaning() const {
    game::PlayerCoverController* player = CurrentPlayer();
    return player && player->firstInputInitiated;
}

float CoverBot::HighestSuspicion() const {
    game::Managers* managers = game::Managers::Instance.Get();
    game::CoverHandler* cover =
        managers && managers->levelManager ? managers->levelManager->currentCoverHandler.Get() : nullptr;
    // No cover means nobody to be seen by, so the answer is 0 and suspicion does not hold the bot
    // back.
    if (!cover) return 0.0f;
    float highest = 0.0f;
    for (const engine::Ref<game::EnemyCoverController>& enemy : cover->enemiesList) {
        game::EnemyVisionSystem* sight = enemy ? enemy->_enemyVisionSystem.Get() : nullptr;
        // Shooters and enemies whose sight is closed are left out; counting them could keep the
        // bot from pressing or cut its hold short for a timer that does not matter.
        if (sight && !sight->IsClosed() && !sight->IsShooter())
            highest = std::max(highest, sight->_timeOfPlayerVisibility);
    }
    return highest;
}

bool CoverBot::Press() {
    // The path is kept for Release, which must lift the same widget that was pressed even if the
    // lookup would now give another.
    holdPath_ = FireButtonPath();
    if (holdPath_.empty()) return false;
    // A failed press changes neither holding_ nor sinceChange_, so Decide can try again on the
    // next frame without a new rest.
    if (engine::UiInput::Down(holdPath_).status != engine::UiResult::Status::Ok) return false;
    holding_ = true;
    leanSeen_ = false;
    sinceChange_ = 0.0;
    ++presses_;
    return true;
}

void CoverBot::Release() {
    // Makes a second call harmless: Play releases at its end even when Decide has just done so.
    if (!holding_) return;
    // The HUD may have gone (a scene change): lifting the pointer where it is still ends the press.
    if (engine::UiInput::Up(holdPath_).status != engine::UiResult::Status::Ok) engine::UiInput::Release();
    holding_ = false;
    sinceChange_ = 0.0;
}

std::optional<CoverOutcome> CoverBot::Decide() {
    const bool complete = CompletePanelOpen();
    const bool failed = FailedPanelOpen();
    const bool offer = BossOfferOpen();
    if (!complete && !failed && !offer) {
        panelsSeenClosed_ = true;
    } else if (panelsSeenClosed_) {
        Release();
        // Should several panels be open at once, complete wins over failed, and failed over the
        // boss offer.
        return complete ? CoverOutcome::Complete : failed ? CoverOutcome::Failed : CoverOutcome::BossOffer;
    }
    // Time stands still while the tutorial waits for the first press: a player's patience runs in real time then.
    sinceChange_ += engine::Time::TimeScale() == 0.0f ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // No button is pressed before a frame without any result panel has been seen, though the rest
    // above already counts.
    if (!panelsSeenClosed_) return std::nullopt;
    if (holding_) {
        // Remembered for the whole hold: once the player has leaned out, the press is not called
        // swallowed even if Leaning turns false later.
        leanSeen_ = leanSeen_ || Leaning();
        // A press the player did not take (it was still settling into cover) is lifted and tried again.
        const bool swallowed = !leanSeen_ && sinceChange_ >= settings_.swallowedPress;
        // Time stopped under the finger (the first-time tutorial appeared): it waits for a new press.
        const bool frozen = engine::Time::TimeScale() == 0.0f;
        // Any one reason ends the hold. With the default settings and time at normal speed, a
        // press not taken is lifted after 0.3 s and the next may come after a further 0.35 s of
        // rest; one that was taken lasts at most about 1.6 s, less if suspicion reaches 1.8 first.
        if (swallowed || frozen || !TargetAlive() || sinceChange_ >= settings_.maxHold ||
            HighestSuspicion() >= settings_.releaseSuspicion) {
            Release();
        }
    } else if (sinceChange_ >= settings_.minRest && CanLeanOut() && HighestSuspicion() <= settings_.pressSuspicion) {
        // The suspicion limit for pressing (0.2) lies well below the one for releasing (1.8). With
        // a single limit the bot could press again right after a release and lift at once.
        Press();
    }
    return std::nullopt;
}

CoverPlayResult CoverBot::Play(const FrameFn& frame) {
    CoverPlayResult result;
    // presses_ counts over the bot's lifetime, so the result takes the difference for this play.
    const int pressesBefore = presses_;
    const double realStart = engine_.GetClock().unscaledTime;
    const double scaledStart = engine_.GetClock().time;
    // Measured in unscaled time so that a game standing still also times out. `frame` must advance
    // the engine's clock, or this loop has no end without an outcome.
    while (engine_.GetClock().unscaledTime - realStart < settings_.timeout) {
        // If no outcome ever comes, the result keeps its default, TimedOut.
        if (std::optional<CoverOutcome> outcome = Decide()) {
            result.outcome = *outcome;
            break;
        }
        if (frame) {
            frame();
        } else {
            engine_.Step(settings_.frame);
        }
    }
    // Needed after a timeout, which can strike in the middle of a hold and would leave the pointer
    // down for whatever runs next.
    Release();
    // Read while the result is fresh, before the caller taps "Next" and the selection moves on.
    result.levelId = game::keys::Get(game::keys::SelectedLevelId);
    result.realSeconds = engine_.GetClock().unscaledTime - realStart;
    result.scaledSeconds = engine_.GetClock().time - scaledStart;
    result.presses = presses_ - pressesBefore;
    return result;
}

}  // namespace soak
