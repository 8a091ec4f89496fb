#pragma once
// AutoDestroy: destroys its object a given time after it is asked to. Added at run time to throwaway markers.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class AutoDestroy final : public engine::Component {
    SOAK_COMPONENT(AutoDestroy)
public:
    /// Waits `delay` scaled seconds, then destroys this object. The wait ends (and nothing is destroyed) when the
    /// object is deactivated first.
    void DestroyMe(float delay);

private:
    engine::Routine WaitThenDestroy(float delay);
};

}  // namespace game
