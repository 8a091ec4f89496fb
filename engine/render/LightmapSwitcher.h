#pragma once
// LightmapSwitcher: switches a scene's baked lighting between stored scenarios by index (each environment of a
// level may bring its own). Headless a scenario is its name and, optionally, the ambient colour it brings; the
// switcher remembers which one is current. An index out of range is refused with a warning and changes nothing.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class LightmapSwitcher final : public Component {
    SOAK_COMPONENT(LightmapSwitcher)
public:
    struct Scenario {
        SOAK_RECORD(Scenario)
        std::string name;
        /// Applied to RenderSettings' ambient light on a switch when `setsAmbient`.
        bool setsAmbient = false;
        Color ambientLight = Color::Gray;
    };

    std::vector<Scenario> scenarios;
    /// The scenario switched to when the component wakes; -1: none.
    int startScenario = -1;

    /// Switches to scenario `index`; false (logged) when there is none.
    bool SwitchToScenario(int index);
    /// -1 before the first switch.
    int CurrentScenario() const { return current_; }
    std::string CurrentScenarioName() const;
    int SwitchCount() const { return switches_; }

    /// Raised after every switch with the new index.
    Event<int> scenarioChanged;

protected:
    void OnWake() override;

private:
    int current_ = -1;
    int switches_ = 0;
};

}  // namespace engine
