/*
 * Enters 31 component types of the foundation into the engine's component registry through one
 * function. The caller passes the registry in by reference, and each type gets one Add call that
 * names it as the template argument. No state is kept here, and no call uses the result of
 * another. The types are grouped by purpose: coins first, then device and platform settings, then
 * interface behaviours.
 */
#include "game/foundation/WalletAndUiComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/foundation/AdOnEnableDisable.h"
#include "game/foundation/AddCoin.h"
#include "game/foundation/AdsShowUp.h"
#include "game/foundation/AnimateText.h"
#include "game/foundation/AnimationHandler.h"
#include "game/foundation/BasicEnableDisable.h"
#include "game/foundation/BlackoutHandler.h"
#include "game/foundation/CoinTrigger.h"
#include "game/foundation/DotData.h"
#include "game/foundation/EnableObjectsWithDelay.h"
#include "game/foundation/Fade.h"
#include "game/foundation/FadeImage.h"
#include "game/foundation/FadeUIImage.h"
#include "game/foundation/FrameLimiter.h"
#include "game/foundation/GetCoinsInfo.h"
#include "game/foundation/Identifier.h"
#include "game/foundation/InternetChecker.h"
#include "game/foundation/MoveUiOnEnable.h"
#include "game/foundation/PlatformObjectDisabler.h"
#include "game/foundation/QvEventTrigger.h"
#include "game/foundation/RandomIcon.h"
#include "game/foundation/RewardHolder.h"
#include "game/foundation/ScreenResolutionHandler.h"
#include "game/foundation/StoreClickHandler.h"
#include "game/foundation/StoreHandler.h"
#include "game/foundation/TargetFrameRate.h"
#include "game/foundation/TextAnimation.h"
#include "game/foundation/TimeStepsHandler.h"
#include "game/foundation/Time_to_hide.h"
#include "game/foundation/TweenPlayOnEnable.h"
#include "game/foundation/Typer.h"

namespace game {

// Adding a component to this group takes two edits: the include that declares its class and one
// Add line below, since the type is passed as a template argument and must be declared first. Each
// type is listed once; keep it that way when moving a line between groups. Identifier, for one, is
// what the add-on lists look up on their toggles to match them to items.
void RegisterWalletAndUiComponents(engine::ComponentRegistry& registry) {
    // Coin wallet and coin displays.
    registry.Add<StoreClickHandler>();
    registry.Add<StoreHandler>();
    registry.Add<GetCoinsInfo>();
    registry.Add<AnimateText>();
    registry.Add<CoinTrigger>();
    registry.Add<AddCoin>();
    registry.Add<RewardHolder>();
    // Screen, frame-rate and platform settings.
    registry.Add<ScreenResolutionHandler>();
    registry.Add<FrameLimiter>();
    registry.Add<TargetFrameRate>();
    registry.Add<TimeStepsHandler>();
    registry.Add<PlatformObjectDisabler>();
    registry.Add<InternetChecker>();
    // Reusable UI behaviours.
    registry.Add<Identifier>();
    registry.Add<FadeUIImage>();
    registry.Add<FadeImage>();
    registry.Add<Fade>();
    registry.Add<MoveUiOnEnable>();
    registry.Add<TextAnimation>();
    registry.Add<Typer>();
    registry.Add<RandomIcon>();
    registry.Add<DotData>();
    registry.Add<TweenPlayOnEnable>();
    registry.Add<EnableObjectsWithDelay>();
    registry.Add<Time_to_hide>();
    registry.Add<AnimationHandler>();
    registry.Add<BlackoutHandler>();
    registry.Add<AdOnEnableDisable>();
    registry.Add<QvEventTrigger>();
    registry.Add<BasicEnableDisable>();
    registry.Add<AdsShowUp>();
}

}  // namespace game
