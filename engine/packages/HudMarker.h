#pragma once
// HudMarker: an element shown by the HUD marker system (a navigation marker over an agent, a goal...). It is
// visible while its component is enabled, its object active and a system is current; the radar shows it only
// within the system's radar radius of the player controller.

#include <string>

#include "engine/core/Component.h"

namespace engine {

class HudMarkerSystem;

class HudMarker final : public Component {
    SOAK_COMPONENT(HudMarker)
public:
    /// The picture (sprite name) of the marker.
    std::string icon;
    bool showInRadar = true;
    bool showIndicator = true;
    bool showInCompass = true;
    bool showInMinimap = true;

    bool IsVisible() const;
    bool IsInRadarRange() const;
    /// Distance to the system's player controller (infinite when there is none).
    float DistanceToPlayer() const;

protected:
    void OnEnable() override;
};

}  // namespace engine
