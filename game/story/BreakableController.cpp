/*
 * Tallies the explosions of a story level and asks the UI manager to complete the level once the
 * tally reaches the target. The visible counter belongs to LevelManagerStory, which is told of
 * each break first.
 */
#include "game/story/BreakableController.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/UIMangerStory.h"

namespace game {

void BreakableController::OnStart() {
    Instance = this;
}

void BreakableController::BreakableCount() {
    ++_counter;
    if (LevelManagerStory* level = LevelManagerStory::Instance.Get()) level->GlassBreak();
    // With a target of 3, the first two breaks return here and the third goes on to the ending.
    if (_counter < totalBreakble) return;
    if (UIMangerStory* ui = UIMangerStory::Instance.Get())
        ui->LevelCompleted(LevelManagerStory::kCompleteDelay);
    else
        engine::Log::Error("BreakableController on {}: every prop is broken but no UIMangerStory ends the level",
                           Object().Path());
}

REFLECT_COMPONENT(BreakableController, FIELDS(totalBreakble, _counter), RULES(AtLeast(totalBreakble, 1)),
                  OPERATIONS(BreakableCount));

}  // namespace game
