// The team battle's road: through Home to the mode picker, the team-match card and "Select"; on the team-selection
// screen it waits until the roulette has frozen every slot and "Next" can be tapped, then lets the two AI teams
// fight the battle out. A line for the chosen opponents, one per result with the score, "Rematch" between battles
// when more than one is asked for (`--levels N`), then the totals.

#include <ostream>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayDriver.h"
#include "app/AutoplayModes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/arena/TeamMatchBattle.h"
#include "game/foundation/GameSettings.h"

namespace soak {
namespace {

constexpr const char* kSelectionScene = "TeamSelection";
constexpr const char* kBattleScene = "TeamBattle";
constexpr const char* kNextButton = "/Canvas/Next";
constexpr const char* kWinPanel = "/Canvas/WinPanel";
constexpr const char* kLosePanel = "/Canvas/LosePanel";
/// Game seconds the roulette may take to let "Next" be tapped (it freezes after 6 or 7 s, then a slot a second).
constexpr double kRouletteSeconds = 40.0;
/// Game seconds beyond the battle clock (and its countdown) for the result panel to show.
constexpr double kResultGraceSeconds = 15.0;

bool Shown(engine::Engine& engine, const char* path) {
    engine::SceneObject* object = engine.Find(path, true);
    return object && object->ActiveInHierarchy();
}

bool NextUsable(engine::Engine& engine) {
    engine::SceneObject* next = engine.Find(kNextButton, true);
    auto* button = next ? next->GetComponent<engine::Button>() : nullptr;
    return button && button->Interactable() && next->ActiveInHierarchy();
}

/// The opponent ids the roulette chose, as " 0 2 3".
std::string ChosenOpponents(const game::TeamMatchBattle& battle) {
    std::string ids;
    for (int id = 0; id < static_cast<int>(battle.opTeamAI.size()); ++id)
        if (!game::GameSettings::IsLockedSelectedOpTeamAI(id)) ids += " " + std::to_string(id);
    return ids;
}

/// From the team-selection screen into a started battle. False (with a line saying why) when the road is blocked.
bool EnterBattle(AutoplayDriver& driver) {
    if (!driver.UntilScene(kSelectionScene, 20)) return driver.Blocked("the team selection did not load");
    driver.Frame();  // the roulette starts in the scene's first frame
    if (!driver.Until([&] { return NextUsable(driver.Engine()); }, kRouletteSeconds))
        return driver.Blocked("the roulette never let \"Next\" be tapped");
    if (!driver.Tap(kNextButton)) return false;
    if (!driver.UntilScene(kBattleScene, 20)) return driver.Blocked("the team battle did not load");
    driver.Frame();
    game::TeamMatchBattle* battle = game::TeamMatchBattle::Instance.Get();
    if (!battle) return driver.Blocked("the battle scene has no team battle");
    driver.Out() << "team battle start: " << battle->teamTovekAi.size() << " v " << battle->opTeamTovekAi.size()
                 << " (opponents" << ChosenOpponents(*battle) << ")\n";
    return true;
}

/// Lets the battle run to its result; true when a result panel came up (and says the result and the score).
bool FightToResult(AutoplayDriver& driver) {
    game::TeamMatchBattle* battle = game::TeamMatchBattle::Instance.Get();
    const double allowed = static_cast<double>(battle->battleTime + battle->startTimer) + kResultGraceSeconds;
    engine::Engine& engine = driver.Engine();
    if (!driver.Until([&] { return Shown(engine, kWinPanel) || Shown(engine, kLosePanel); }, allowed))
        return driver.Blocked("the battle never ended");
    battle = game::TeamMatchBattle::Instance.Get();
    const bool won = Shown(engine, kWinPanel);
    driver.Out() << "team battle " << (won ? "won " : "lost ") << battle->playerTeamCount << " - "
                 << battle->enemyTeamCount << "\n";
    return true;
}

/// On Home: the mode picker, its team-match card and "Select", as a player taps them.
bool PickTeamMatch(AutoplayDriver& driver) {
    driver.Frames(2);
    if (!driver.Tap("/Canvas/MainMenu/Levels")) return false;
    driver.Frames(1);
    return driver.Tap("/Canvas/LevelSelection/ModeSelector/TeamMatchCard") &&
           driver.Tap("/Canvas/LevelSelection/ModeSelector/Select");
}

}  // namespace

int RunTeamAutoplay(AutoplayDriver& driver, const AutoplayOptions& options) {
    if (!driver.UntilScene("Home", 20)) {
        driver.Blocked("Home never came");
        driver.Totals();
        return 1;
    }
    int played = 0;
    if (PickTeamMatch(driver)) {
        while (played < options.levels && EnterBattle(driver) && FightToResult(driver)) {
            ++played;
            if (played == options.levels) break;
            const char* panel = Shown(driver.Engine(), kWinPanel) ? kWinPanel : kLosePanel;
            if (!driver.Tap(std::string(panel) + "/Rematch")) break;
        }
    }
    driver.Out() << "team battles played " << played << " of " << options.levels << "\n";
    driver.Totals();
    return played == options.levels ? 0 : 1;
}

}  // namespace soak
