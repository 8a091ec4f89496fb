#pragma once
// TovekAIBehaviour: the base of the fighter's state behaviours (patrol, reactions, attack, cover, hit, companion,
// flee). The fighter (TovekAI, a sibling component) enables exactly one of them per state through its slots and
// disables the rest; a behaviour starts its work when enabled and resets itself when disabled.
//
// The base takes the sibling fighter at wake and again whenever it is asked for and missing. Enabling invokes
// `onStateEnter`, then OnStateEnter(); disabling runs OnStateExit(), then invokes `onStateExit`. Derived behaviours
// override those two hooks rather than OnEnable/OnDisable, list REFLECT_BASE(TovekAIBehaviour) in their reflection
// (for the two events), and usually call DisableUnlessIn(...) from their OnStart: templates hold behaviours
// enabled, and the fighter's first CheckState enables the right one again.

#include <initializer_list>

#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fighters/TovekAI.h"

namespace game {

class TovekAIBehaviour : public engine::Component {
    SOAK_COMPONENT(TovekAIBehaviour)
public:
    /// Invoked when the behaviour is enabled.
    engine::BoundEvent onStateEnter;
    /// Invoked when the behaviour is disabled.
    engine::BoundEvent onStateExit;

    /// The fighter of this object, or null (taken again from the object when missing, without a warning).
    TovekAI* Fighter();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Runs after onStateEnter when the behaviour is enabled.
    virtual void OnStateEnter() {}
    /// Runs before onStateExit when the behaviour is disabled.
    virtual void OnStateExit() {}

    /// The fighter; when missing it is taken from the object, and when there is none the warning
    /// "No Tovek AI component found in the game object." is logged and null returned.
    TovekAI* RequireFighter();
    /// Disables this behaviour unless the fighter is in one of `states` (or there is no fighter).
    void DisableUnlessIn(std::initializer_list<TovekAI::State> states);

    engine::Ref<TovekAI> tovekAI;
};

}  // namespace game
