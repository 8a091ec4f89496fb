#pragma once
// AllAdsManager: the per-scene banner component. Its flags act once, when it wakes: show an interstitial (when the
// ads service holds one; otherwise the service logs its not-ready line) and hide the banner. Its operations are
// bound to buttons and forward to the ads service; each does nothing while there is no ads service in the run.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AllAdsManager final : public engine::Component {
    SOAK_COMPONENT(AllAdsManager)
public:
    /// The first banner component woken in the run (never cleared).
    static inline engine::Ref<AllAdsManager> instance;

    /// Show an interstitial when the scene starts.
    bool showAdmobInterStitial = false;
    /// Carried for the scenes that set it; it has no effect (banners are shown by the banner operations).
    bool showBanner = false;
    /// Hide the banner, if there is one, when the scene starts.
    bool hideBanner = false;
    /// Carried for the scenes that set them; not read.
    bool isEditorOnlyBanner = false;
    engine::Ref<engine::SceneObject> streamingObj;

    /// No effect.
    void AdmobBannerShow();
    void AdmobBannerDestroy();
    void AdmobBannerSetTop();
    void AdmobBannerSetBottom();
    /// Loads the banner at the ads service's configured position.
    void LoadAdmobBanner();
    /// No effect.
    void RateMyApp();

protected:
    void OnWake() override;
};

}  // namespace game
