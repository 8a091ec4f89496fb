/*
 * Keeps the list of member toggles and turns the others off when one goes on. Toggles register and
 * unregister themselves and report through NotifyToggleOn; the group answers with SetRaw, which
 * skips the group rules and so does not lead back here by itself.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/ui/Toggle.h"

namespace engine {

REFLECT_COMPONENT(ToggleGroup, FIELDS(allowSwitchOff), OPERATIONS(SetAllTogglesOff));

// Builds a new list without the dead references, so a handler that joins or leaves the group does
// not disturb a caller's loop.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.Get()) out.push_back(toggle);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) t->SetRaw(false, notify);
}

void ToggleGroup::OnStart() {
    if (allowSwitchOff) return;
    std::vector<Toggle*> members = Toggles();
    if (members.empty()) return;
    // With members off, on, on, the second stays on and the third is turned off.
    if (Toggle* first = FirstActiveToggle())
        NotifyToggleOn(*first, true);
    else
        members.front()->SetRaw(true, true);
}

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    // SetGroup and OnEnable can both register the same toggle; a repeat keeps its first place in
    // the order.
    for (const Ref<Toggle>& t : toggles_)
        if (t.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : Toggles())
        if (t != &toggle) t->SetRaw(false, notify);
}

}  // namespace engine
