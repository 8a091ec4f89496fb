/*
 * Holds an on/off flag and raises its changes, with an optional group limiting what may happen.
 * The setters and the tap go through Set, which applies the group rules; SetRaw is the plain
 * write, which the group also calls on the other members. Membership follows enabling and
 * disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/Reflect.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiReflect.h"

namespace engine {

REFLECT_COMPONENT(Toggle, REFLECT_BASE(Selectable), FIELDS(onValueChanged), SOAK_FIELD_AS("isOn", isOn_),
                  SOAK_FIELD_AS("group", group_), OPERATIONS(SetIsOn, SetIsOnWithoutNotify));

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    // The rules need both the group and this toggle active; otherwise the flag is simply written.
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The group's last toggle on stays on unless the group allows none.
        if (!on && isOn_ && !group->allowSwitchOff) {
            bool othersOn = false;
            for (Toggle* t : group->Toggles()) othersOn = othersOn || (t != this && t->isOn_);
            if (!othersOn) return;
        }
        SetRaw(on, notify);
        // Runs after SetRaw, so this toggle's own change is raised before those of the toggles it
        // turns off.
        if (on) group->NotifyToggleOn(*this, notify);
        return;
    }
    SetRaw(on, notify);
}

void Toggle::SetRaw(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    if (!notify) return;
    onValueChanged.Invoke(OperationArg(on));
    valueChanged.Raise(on);
}

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group) old->Unregister(*this);
    group_ = Ref<ToggleGroup>(group);
    // An inactive toggle only stores the group here; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        // A newcomer that is on wins over the members already there.
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = group_.Get()) group->Register(*this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
