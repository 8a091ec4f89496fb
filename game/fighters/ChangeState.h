#pragma once
// ChangeState: a demo key switch for the fighter on the same object: E sends it to "normal", R to "alert" (which
// also revives a dead fighter).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TovekAI;

class ChangeState final : public engine::Component {
    SOAK_COMPONENT(ChangeState)
public:
    /// The fighter on the same object, taken at start.
    engine::Ref<TovekAI> tovek;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
