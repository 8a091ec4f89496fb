#pragma once
// BreakableController: the break objective of one story level. Each explosion of an explosive prop counts one
// break (praise, n/N lowered); when the count reaches `totalBreakble` the level completes 2 s later. Breaks after
// that are refused by the endings (a level ends once).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BreakableController final : public engine::Component {
    SOAK_COMPONENT(BreakableController)
public:
    static inline engine::Ref<BreakableController> Instance;

    /// Explosions that complete the level. [>= 1]
    int totalBreakble = 1;
    int _counter = 0;

    void BreakableCount();

protected:
    void OnStart() override;
};

}  // namespace game
