/*
 * Gives the registry the ads service, the analytics service, the scene banner component and the ad
 * test panel, one Add per type.
 */
#include "game/ads/AdsComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AllAdsManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/ExampleAd.h"

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Add<AdmobManager>();
    registry.Add<AnalyticsManager>();
    registry.Add<AllAdsManager>();
    registry.Add<ExampleAd>();
}

}  // namespace game
