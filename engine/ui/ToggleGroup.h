#pragma once
// ToggleGroup: keeps at most one of its toggles on, and (unless allowSwitchOff) exactly one once any is on.
// Its members are the toggles naming it that are active and enabled. When it starts without allowSwitchOff, it
// keeps the first member that is on (turning later ones off) or, when none is on, turns the first member on; both
// raise the toggles' changes. See Toggle.h for what taps and code may do.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
    SOAK_COMPONENT(ToggleGroup)
public:
    /// Whether tapping the toggle that is on may turn it off (leaving none on).
    bool allowSwitchOff = false;

    /// Member toggles in the order they joined.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    /// The first member that is on, or null.
    Toggle* FirstActiveToggle() const;
    /// Turns every member off (ignoring allowSwitchOff), raising their changes when `notify`.
    void SetAllTogglesOff(bool notify = true);

protected:
    void OnStart() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// `toggle` was turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
