/*
 * Fills the component registry it is given by passing it to one registration function per game
 * subsystem, foundation first and story last; a new subsystem's types reach the registry through
 * this function only once its call is added.
 */
#include "game/GameComponents.h"

#include "game/ads/AdsComponents.h"
#include "game/arena/ArenaComponents.h"
#include "game/cover/CoverComponents.h"
#include "game/fighters/FightersComponents.h"
#include "game/foundation/FoundationComponents.h"
#include "game/frontend/FrontendComponents.h"
#include "game/story/StoryComponents.h"
#include "game/waves/WavesComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterFoundationComponents(registry);
    RegisterAdsComponents(registry);
    RegisterFrontendComponents(registry);
    RegisterCoverComponents(registry);
    RegisterFightersComponents(registry);
    RegisterArenaComponents(registry);
    RegisterWavesComponents(registry);
    RegisterStoryComponents(registry);
}

}  // namespace game
