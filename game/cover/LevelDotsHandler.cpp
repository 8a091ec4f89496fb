/*
 * Builds the progress row and moves its marker along. CreateDots asks GetNumberOfDotsToCreate for
 * the enemy total of the cover chain, then fills _dotDatas with one slot per enemy. ActiveNextDot
 * walks _currentDotIndex through those slots, one step per call, so slot order is kill order.
 */
#include "game/cover/LevelDotsHandler.h"

#include <unordered_set>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/cover/BossChallengeManager.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/foundation/DotData.h"

namespace game {

void LevelDotsHandler::OnWake() {
    Instance = SelfRef<LevelDotsHandler>();
}

void LevelDotsHandler::OnStart() {
    // Counting reads the instances and registry of other components, so it waits for the start
    // step instead of running in OnWake.
    CreateDots();
}

// A pending boss level takes its chain from BossChallengeManager, any other from the scene's
// LevelManager. Covers with 3 and 2 enemies linked by nextCover give 5.
int LevelDotsHandler::GetNumberOfDotsToCreate() {
    CoverHandler* cover = nullptr;
    if (BossChallengeManager::Instance && BossChallengeManager::IsBossLevel()) {
        cover = BossChallengeManager::Instance->GetCurrentLevelFirstCoverHandler();
    } else {
        Managers* managers = Managers::Find();
        LevelManager* levelManager = managers ? managers->levelManager.Get() : nullptr;
        cover = levelManager ? levelManager->GetCurrentLevelFirstCoverHandler() : nullptr;
    }
    if (!cover) {
        engine::Log::Warning("LevelDotsHandler on {}: no first cover for the current level; no dots", Object().Path());
        return 0;
    }
    int count = 0;
    std::unordered_set<const CoverHandler*> seen;  // a chain that loops back is counted once
    // The insert fails on a cover already visited, which ends the loop; A to B and back to A
    // counts A and B once each.
    while (cover && seen.insert(cover).second) {
        count += cover->GetCoverEnimesCount();
        cover = cover->hasNextCover ? cover->nextCover.Get() : nullptr;
    }
    return count;
}

void LevelDotsHandler::CreateDots() {
    for (const auto& child : Object().Children()) engine::Destroy(*child);
    _currentDotIndex = 0;
    _numberOfDotsToCreate = GetNumberOfDotsToCreate();
    // The slots are sized before any dot is made, so a dot that fails to instantiate leaves an
    // empty slot and the later ones keep their index.
    _dotDatas.assign(static_cast<size_t>(_numberOfDotsToCreate), engine::Ref<DotData>());
    for (int i = 0; i < _numberOfDotsToCreate; ++i) {
        engine::SceneObject* dot = engine::Instantiate(dotPrefab, &Object());
        if (!dot) continue;  // the loader logged the missing template
        DotData* data = dot->GetComponent<DotData>();
        if (!data) engine::Log::Warning("LevelDotsHandler on {}: the dot template has no DotData", Object().Path());
        _dotDatas[static_cast<size_t>(i)] = data;
    }
    if (!_dotDatas.empty() && _dotDatas.front()) _dotDatas.front()->SetToCurrentTarget();
}

// With 2 dots the index goes 0, 1, 2. At 2 the last dot is marked killed, no next one exists, and
// further calls return at the range check. An empty slot still uses up one call.
void LevelDotsHandler::ActiveNextDot() {
    if (_currentDotIndex < 0 || _currentDotIndex >= static_cast<int>(_dotDatas.size())) return;
    if (DotData* current = _dotDatas[static_cast<size_t>(_currentDotIndex)].Get()) current->SetToTargetKilled();
    ++_currentDotIndex;
    if (_currentDotIndex < static_cast<int>(_dotDatas.size())) {
        if (DotData* next = _dotDatas[static_cast<size_t>(_currentDotIndex)].Get()) next->SetToCurrentTarget();
    }
}

REFLECT_COMPONENT(LevelDotsHandler, FIELDS(dotPrefab, _dotDatas, _currentDotIndex, _numberOfDotsToCreate),
                  OPERATIONS(CreateDots, ActiveNextDot));

}  // namespace game
