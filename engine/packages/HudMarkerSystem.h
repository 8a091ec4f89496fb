#pragma once
// HudMarkerSystem: the HUD navigation-marker system (minimap, compass bar, radar and on-screen indicators) that
// shows HudMarker elements around the player. Headless nothing is drawn: it keeps its settings and its element list.
// The current system is the active one enabled last; markers register with it when they are enabled, and a system
// that is enabled adopts every enabled marker of the loaded scenes. The element list may also be read and handed
// to another system (the game moves the HUD between the on-foot player and a vehicle).

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class HudMarker;

class HudMarkerSystem final : public Component {
    SOAK_COMPONENT(HudMarkerSystem)
public:
    bool useMinimap = true;
    bool useCompassBar = true;
    bool useRadar = true;
    bool useIndicators = true;
    /// Units around the player controller that the radar shows. [> 0]
    float radarRadius = 50.0f;
    Ref<Camera> playerCamera;
    /// The transform markers are measured from.
    Ref<Transform> playerController;
    std::vector<Ref<HudMarker>> elements;

    /// The current system (null when none is active).
    static HudMarkerSystem* Current();

    void AddElement(HudMarker* marker);
    void RemoveElement(HudMarker* marker);
    /// Live elements, in list order.
    std::vector<HudMarker*> Elements() const;
    void SetElements(const std::vector<HudMarker*>& markers);

protected:
    void OnEnable() override;

private:
    uint64_t activation_ = 0;
};

}  // namespace engine
