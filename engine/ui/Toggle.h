#pragma once
// Toggle: an on/off switch, optionally one of a ToggleGroup.
//
// Changing the value (a tap, or SetIsOn from code) raises the change: first onValueChanged's content calls (the
// new value is the dynamic argument of calls marked "dynamic"), then the run-time event `valueChanged`. Setting the
// value it already has raises nothing; SetIsOnWithoutNotify never raises.
//
// In a group (see ToggleGroup.h): turning a toggle on turns the group's other toggles off (each raising its own
// change when notifying); a tap on the one that is on does nothing unless the group allows switching off; turning a
// toggle off from code is honoured, except that when it is the group's only toggle on and the group does not allow
// switching off, it stays on.

#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
    SOAK_COMPONENT(Toggle)
public:
    /// Content calls run on every change; calls marked "dynamic" receive the new value.
    BoundEvent onValueChanged;
    /// Run-time listeners, raised after onValueChanged with the new value.
    Event<bool> valueChanged;

    bool IsOn() const { return isOn_; }
    /// Sets the value and raises the change when it changed (the group rules apply).
    void SetIsOn(bool on);
    /// Sets the value without raising anything (the group rules still apply, silently).
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* Group() const;
    /// Joins `group` (null: none), leaving the previous one.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    /// Changes the value with no group rule (the group uses it to turn the others off).
    void SetRaw(bool on, bool notify);

    bool isOn_ = true;        // content name "isOn"
    Ref<ToggleGroup> group_;  // content name "group"
};

}  // namespace engine
