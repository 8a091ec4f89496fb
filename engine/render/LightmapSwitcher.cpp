/*
 * Switches lighting scenarios by index: it checks the index, records it, applies the scenario's
 * ambient colour if it has one, then raises the event. Waking takes the same path.
 */
#include "engine/render/LightmapSwitcher.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine {

REFLECT_RECORD(LightmapSwitcher::Scenario, FIELDS(name, setsAmbient, ambientLight));
REFLECT_COMPONENT(LightmapSwitcher, FIELDS(scenarios, startScenario),
                  OPERATION_AS(SwitchToScenario, bool (Self::*)(int)));

void LightmapSwitcher::OnWake() {
    // Any negative start index is skipped silently; one past the end is logged.
    if (startScenario >= 0) SwitchToScenario(startScenario);
}

bool LightmapSwitcher::SwitchToScenario(int index) {
    if (index < 0 || index >= static_cast<int>(scenarios.size())) {
        Log::Warning("Lighting scenario {} does not exist on {} ({} scenarios)", index, Object().Path(),
                     scenarios.size());
        return false;
    }
    // Recorded before the event, so a listener already reads the new index and count.
    current_ = index;
    ++switches_;
    const Scenario& s = scenarios[static_cast<size_t>(index)];
    if (s.setsAmbient) RenderSettings::SetAmbientLight(s.ambientLight);
    scenarioChanged.Raise(index);
    return true;
}

std::string LightmapSwitcher::CurrentScenarioName() const {
    // Checked again because the public list may have shrunk since the switch.
    if (current_ < 0 || current_ >= static_cast<int>(scenarios.size())) return {};
    return scenarios[static_cast<size_t>(current_)].name;
}

}  // namespace engine
