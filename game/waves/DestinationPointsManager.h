#pragma once
// DestinationPointsManager: the registry of the running level's standing spots. When it wakes it collects every
// DestinationPoint and BossDestinationPoint of the active scenery (so the level's scenery must be active first);
// regular spots are handed out at random among the free ones and freed by the enemy that held them, boss spots move
// between a free and an occupied list.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BossDestinationPoint;
class DestinationPoint;

class DestinationPointsManager final : public engine::Component {
    SOAK_COMPONENT(DestinationPointsManager)
public:
    static inline engine::Ref<DestinationPointsManager> instance;

    std::vector<engine::Ref<DestinationPoint>> _emptyDestinationPoints;
    std::vector<engine::Ref<DestinationPoint>> _filledDestinationPoints;
    std::vector<engine::Ref<DestinationPoint>> _destinationPoints;
    /// Free boss spots.
    std::vector<engine::Ref<BossDestinationPoint>> _bossDestinationPoints;
    std::vector<engine::Ref<BossDestinationPoint>> _filledBossDestinationPoints;
    /// The boss spot handed out last.
    engine::Ref<BossDestinationPoint> CurrentBossDestionationSpot;

    /// Rebuilds the free and filled lists from `_destinationPoints`, in its order.
    void SortAllDestinationPoints();
    /// A uniform random index into the free spots; none when every spot is taken.
    std::optional<int> GetEmptyDestinationPointIndex();
    bool AreEmptySlotsAvailable();
    /// Marks the free spot at `index` filled and returns it; null for an index outside the free list.
    DestinationPoint* AllotEmptySpawnPoint(int index);
    /// A uniform random index into the free boss spots; none when all are taken.
    std::optional<int> GetBossDestionationIndex() const;
    void ManageAllocationBossDestinationPoints(int index);
    void ManageDe_AllocationBossDestinationPoints(BossDestinationPoint* bossDest);

protected:
    void OnWake() override;
    void OnStart() override { SortAllDestinationPoints(); }
};

}  // namespace game
