// The enemy-wave road: Home, the quest panel, "Go" on the first enemy-wave quest not yet rewarded, then scene
// "EnemyWave", where the player's side fights on its own and the bot watches until the completion panel shows;
// "Claim" goes back to Home, which opens its quest panel, and the bot claims the finished quest there. A line for
// the start, the kills, the claim and the quest's reward.

#include <cstdio>
#include <ostream>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayDriver.h"
#include "app/AutoplayModes.h"
#include "engine/content/EnumInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/arena/WaveController.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/QuestGiver.h"

namespace soak {
namespace {

constexpr const char* kQuestPanel = "/Canvas/QuestPanel";
constexpr const char* kCompletePanel = "/Canvas/QuestCompletePanel";
/// Game seconds the challenge may take before the bot gives up.
constexpr double kChallengeSeconds = 900.0;

bool IsEnemyWaveGoal(game::GoalType goal) {
    return goal == game::GoalType::Kill8 || goal == game::GoalType::Kill20 || goal == game::GoalType::Kill30;
}

game::QuestGiver* QuestPanel(engine::Engine& engine) {
    engine::SceneObject* panel = engine.Find(kQuestPanel, true);
    return panel ? panel->GetComponent<game::QuestGiver>() : nullptr;
}

/// The lowest quest id with an enemy-wave goal that has not been rewarded; 0 when none.
int FirstOpenEnemyWaveQuest(const game::QuestGiver& panel) {
    int best = 0;
    for (const auto& row : panel.Rows()) {
        if (!IsEnemyWaveGoal(row.quest.questGoal.goalType) || game::GameSettings::IsQuestCompleted(row.id)) continue;
        if (best == 0 || row.id < best) best = row.id;
    }
    return best;
}

bool Shown(engine::Engine& engine, const char* path) {
    engine::SceneObject* object = engine.Find(path, true);
    return object && object->ActiveInHierarchy();
}

std::string FormatSeconds(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", seconds);
    return buf;
}

std::string QuestRow(int id) {
    return std::string(kQuestPanel) + "/Rows/" + std::to_string(id);
}

/// From Home through the quest panel's "Go" into the challenge; the quest id, or 0 (with a line) when blocked.
int StartChallenge(AutoplayDriver& driver) {
    if (!driver.UntilScene("Home", 20)) return driver.Blocked("Home never came"), 0;
    driver.Frames(2);
    if (!driver.Tap("/Canvas/MainMenu/Quests")) return 0;
    driver.Frames(1);
    game::QuestGiver* panel = QuestPanel(driver.Engine());
    if (!panel) return driver.Blocked("Home has no quest panel"), 0;
    const int id = FirstOpenEnemyWaveQuest(*panel);
    if (id == 0) return driver.Blocked("every enemy-wave quest has been rewarded"), 0;
    if (!driver.Tap(QuestRow(id) + "/Go")) return 0;
    if (!driver.UntilScene("EnemyWave", 10)) return driver.Blocked("the enemy-wave scene did not load"), 0;
    return id;
}

/// Watches the fight until the completion panel shows; false (with a line) when it never does.
bool WatchChallenge(AutoplayDriver& driver) {
    driver.Frames(1);
    auto* controller = driver.Engine().FindObjectOfType<game::WaveController>();
    if (!controller) return driver.Blocked("the enemy-wave scene has no WaveController");
    driver.Out() << "enemy wave start (" << engine::EnumName(controller->enemyWave) << ", target "
                 << controller->targetQuest << ")\n";
    int frames = 0;
    const bool done = driver.Until([&] { return ++frames, Shown(driver.Engine(), kCompletePanel); }, kChallengeSeconds);
    controller = driver.Engine().FindObjectOfType<game::WaveController>();
    const std::string kills = controller && controller->enemyCounterText ? controller->enemyCounterText->text : "?";
    driver.Out() << "enemy wave " << kills << " kills (" << FormatSeconds(frames * AutoplayDriver::kFrame) << " s)\n";
    return done || driver.Blocked("the challenge was not completed in time");
}

/// Claim, back to Home with its quest panel open, and the quest's own claim there.
bool ClaimAndReturn(AutoplayDriver& driver, int questId) {
    if (!driver.Tap(std::string(kCompletePanel) + "/Claim")) return false;
    driver.Out() << "enemy wave claim\n";
    if (!driver.UntilScene("Home", 10)) return driver.Blocked("Claim did not lead back to Home");
    if (!driver.Until([&] { return Shown(driver.Engine(), kQuestPanel); }, 5))
        return driver.Blocked("Home did not open the quest panel");
    driver.Out() << "quest panel open\n";
    driver.Frames(1);
    const std::string claim = QuestRow(questId) + "/Claim";
    engine::SceneObject* button = driver.Engine().Find(claim, true);
    auto* claimButton = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!claimButton || !claimButton->Interactable())
        return driver.Blocked("quest " + std::to_string(questId) + " is not claimable");
    if (!driver.Tap(claim)) return false;
    driver.Frames(1);
    if (!game::GameSettings::IsQuestCompleted(questId)) return driver.Blocked("the quest's claim was not recorded");
    driver.Out() << "quest " << questId << " claimed\n";
    return true;
}

}  // namespace

int RunEnemyWaveAutoplay(AutoplayDriver& driver, const AutoplayOptions& /*options*/) {
    const int questId = StartChallenge(driver);
    const bool ok = questId != 0 && WatchChallenge(driver) && ClaimAndReturn(driver, questId);
    driver.Totals();
    return ok ? 0 : 1;
}

}  // namespace soak
