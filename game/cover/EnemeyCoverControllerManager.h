#pragma once
// EnemeyCoverControllerManager: the list of the scene's living cover enemies (each registers when it starts and
// unregisters when it is disabled) and the answer to "which enemy ends the level" for the player's weapon and the
// kill camera. One per scene; the last one to wake is the Instance.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class EnemyCoverController;

class EnemeyCoverControllerManager final : public engine::Component {
    SOAK_COMPONENT(EnemeyCoverControllerManager)
public:
    static inline engine::Ref<EnemeyCoverControllerManager> Instance;

    /// Registered enemies, in registration order.
    std::vector<engine::Ref<EnemyCoverController>> allCoverEneimes;
    /// Cache of GetLastCoverEnemy.
    engine::Ref<EnemyCoverController> lastCoverEnemy;

    /// Adds the enemy unless it is already listed.
    void Register(EnemyCoverController* enemy);
    /// Removes the enemy if listed.
    void UnRegister(EnemyCoverController* enemy);
    /// The cached last enemy while it is set and not dead; else the first listed enemy marked as the last of the
    /// level, dead or not (it becomes the cache); else null (also before anything registered).
    EnemyCoverController* GetLastCoverEnemy();

protected:
    void OnWake() override;
};

}  // namespace game
