/*
 * Hands out destination spots by index, with two kinds of bookkeeping. Ordinary spots hold their
 * own filled state, and the empty and filled lists are rebuilt from it at each query. Boss spots
 * are moved between a free and a filled list instead. In both cases the caller first asks for an
 * index and then claims it, and the index holds just while the list behind it is unchanged.
 */
#include "game/waves/DestinationPointsManager.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/waves/WavesSpots.h"

namespace game {

void DestinationPointsManager::OnWake() {
    instance = this;
    // The lists are component fields and may arrive with loaded content. The empty and filled ones
    // stay bare until the first sort, so a claim made before it gets null.
    _emptyDestinationPoints.clear();
    _filledDestinationPoints.clear();
    _destinationPoints.clear();
    _bossDestinationPoints.clear();
    _filledBossDestinationPoints.clear();
    for (DestinationPoint* spot : GetEngine().FindObjectsOfType<DestinationPoint>())
        _destinationPoints.emplace_back(spot);
    for (BossDestinationPoint* spot : GetEngine().FindObjectsOfType<BossDestinationPoint>())
        _bossDestinationPoints.emplace_back(spot);
}

void DestinationPointsManager::SortAllDestinationPoints() {
    _emptyDestinationPoints.clear();
    _filledDestinationPoints.clear();
    for (const auto& spot : _destinationPoints) {
        // Spots that no longer exist are left out of both lists.
        if (!spot) continue;
        (spot->IsEmpty() ? _emptyDestinationPoints : _filledDestinationPoints).push_back(spot);
    }
}

std::optional<int> DestinationPointsManager::GetEmptyDestinationPointIndex() {
    SortAllDestinationPoints();
    // No empty spot is reported as no value, which also keeps the random draw from getting an
    // empty range.
    if (_emptyDestinationPoints.empty()) return std::nullopt;
    return engine::Random::Range(0, static_cast<int>(_emptyDestinationPoints.size()));
}

bool DestinationPointsManager::AreEmptySlotsAvailable() {
    SortAllDestinationPoints();
    return !_emptyDestinationPoints.empty();
}

DestinationPoint* DestinationPointsManager::AllotEmptySpawnPoint(int index) {
    // The index is read against the list as last sorted. With A, B and C empty, 1 means B; once A
    // is filled and the lists are sorted again, 1 means C.
    if (index < 0 || index >= static_cast<int>(_emptyDestinationPoints.size())) return nullptr;
    DestinationPoint* spot = _emptyDestinationPoints[index].Get();
    if (spot) spot->FillPoint();
    // Sorting rebuilds the list the spot was read from, hence the pointer taken beforehand;
    // afterwards the lists reflect the claim.
    SortAllDestinationPoints();
    return spot;
}

// The index counts in the free boss list itself, so no sort is needed first.
std::optional<int> DestinationPointsManager::GetBossDestionationIndex() const {
    if (_bossDestinationPoints.empty()) return std::nullopt;
    return engine::Random::Range(0, static_cast<int>(_bossDestinationPoints.size()));
}

void DestinationPointsManager::ManageAllocationBossDestinationPoints(int index) {
    engine::Log::Info("ManageAllocationBossDestinationPoints{}", index);
    if (index < 0 || index >= static_cast<int>(_bossDestinationPoints.size())) return;
    // A copy, not a reference: the erase below shifts later elements down, and a reference would
    // then name the next spot.
    engine::Ref<BossDestinationPoint> spot = _bossDestinationPoints[index];
    _bossDestinationPoints.erase(_bossDestinationPoints.begin() + index);
    _filledBossDestinationPoints.push_back(spot);
    // Nothing is returned, so this field is where the caller finds the spot it got.
    CurrentBossDestionationSpot = spot;
}

void DestinationPointsManager::ManageDe_AllocationBossDestinationPoints(BossDestinationPoint* bossDest) {
    if (!bossDest) return;
    const engine::Ref<BossDestinationPoint> spot(bossDest);
    // The spot returns at the end of the list, so the order changes with use. Release a spot once
    // per claim, as no check for duplicates is made here.
    _bossDestinationPoints.push_back(spot);
    std::erase(_filledBossDestinationPoints, spot);
}

REFLECT_COMPONENT(DestinationPointsManager,
                  FIELDS(_emptyDestinationPoints, _filledDestinationPoints, _destinationPoints, _bossDestinationPoints,
                         _filledBossDestinationPoints, CurrentBossDestionationSpot),
                  OPERATIONS(SortAllDestinationPoints, ManageAllocationBossDestinationPoints));

}  // namespace game
