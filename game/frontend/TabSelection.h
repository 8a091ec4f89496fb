#pragma once
// TabSelection: the four tabs of the character panel: the character list and the glasses, hair and eye lists.
// Opening an add-on tab shows its list (and its buy-all controls while the kind is not all unlocked) and points the
// add-on purchases at it; opening the character tab leaves no add-on tab open. Only the add-on tabs the model on
// display can wear are shown (CheckAddonsOnPlayer, a moment after the start, and open to the scene).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class AddonPurchases;
class EyesSelection;
class GlassesSelection;
class HairSelection;

class TabSelection final : public engine::Component {
    SOAK_COMPONENT(TabSelection)
public:
    /// The tab buttons; each one's first child is its active-state marker.
    engine::Ref<engine::SceneObject> playerTab;
    engine::Ref<engine::SceneObject> glassesTab;
    engine::Ref<engine::SceneObject> hairTab;
    engine::Ref<engine::SceneObject> eyesTab;
    engine::Ref<engine::SceneObject> playerSelection;
    engine::Ref<engine::SceneObject> glassesSelection;
    std::vector<engine::Ref<engine::SceneObject>> glassesSelectionObjectToEnable;
    engine::Ref<engine::SceneObject> hairSelection;
    std::vector<engine::Ref<engine::SceneObject>> hairSelectionObjectToEnable;
    engine::Ref<engine::SceneObject> eyesSelection;
    std::vector<engine::Ref<engine::SceneObject>> eyesSelectionObjectToEnable;
    engine::Ref<AddonPurchases> addonPurchases;
    /// Found on their panels when the tabs wake.
    engine::Ref<GlassesSelection> glassesSelectionComponent;
    engine::Ref<HairSelection> hairSelectionComponent;
    engine::Ref<EyesSelection> eyesSelectionComponent;

    void EnablePlayerTab();
    void EnableGlassesTab();
    void EnableHairTab();
    void EnableEyesTab();
    void CheckAddonsOnPlayer();

protected:
    void OnWake() override;
    void OnStart() override;

private:
    void DisableAllTabs();
    engine::Routine OpenFirstTab();
};

}  // namespace game
