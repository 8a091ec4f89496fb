#pragma once
// LevelDotsHandler: the row of progress dots, one per enemy configured along the current level's cover chain (or the
// pending boss level's). The first dot shows as the current target; every enemy death marks the current dot killed
// and the next one current. Dots count configured enemies, so an enemy whose template is missing leaves its dot
// unreached.
//
// Singleton: the last row woken is `Instance`.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DotData;

class LevelDotsHandler final : public engine::Component {
    SOAK_COMPONENT(LevelDotsHandler)
public:
    static inline engine::Ref<LevelDotsHandler> Instance;

    /// Template of one dot; carries a DotData.
    engine::TemplateRef dotPrefab;
    std::vector<engine::Ref<DotData>> _dotDatas;
    int _currentDotIndex = 0;
    int _numberOfDotsToCreate = 0;

    /// Destroys the row's children and creates one dot per configured enemy; the first is current.
    void CreateDots();
    /// The current dot killed, the next one current.
    void ActiveNextDot();
    /// Configured enemies along the cover chain of the current (or pending boss) level; 0 without a level.
    int GetNumberOfDotsToCreate();

protected:
    void OnWake() override;
    void OnStart() override;
};

}  // namespace game
