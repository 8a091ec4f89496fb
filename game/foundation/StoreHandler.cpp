/*
 * Keeps a second group of balance labels current, either through the wallet's change event or
 * directly after its own grant. Both paths end in coinsChanged, which rereads the stored total, so
 * the number passed to it does not matter.
 */
#include "game/foundation/StoreHandler.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Prefs.h"
#include "game/foundation/AnimateText.h"
#include "game/foundation/Coins.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/StoreClickHandler.h"

namespace game {

void StoreHandler::OnWake() {
    Instance = SelfRef<StoreHandler>();
}

void StoreHandler::OnStart() {
    // The event is static and exists without a wallet; the Instance test decides whether to listen
    // at all.
    if (StoreClickHandler::Instance) StoreClickHandler::coinsAddedEvent.Add(this, &StoreHandler::coinsChanged);
    coinsChanged(0);
}

void StoreHandler::addCoins(int numberOfCoins) {
    coins::Add(numberOfCoins);
    if (coinsDonorText) {
        engine::SceneObject& floating = coinsDonorText->Object();
        if (auto* label = floating.GetComponent<engine::Text>()) label->text = "+" + std::to_string(numberOfCoins);
        floating.SetActive(true);
    }
    // This grant raises no coinsAddedEvent, so the labels here are refreshed by a direct call.
    coinsChanged(0);
    engine::Prefs::Save();
}

void StoreHandler::coinsChanged(int /*value*/) {
    const std::string balance = std::to_string(keys::Get(keys::TotalCoins));
    for (const auto& label : coinsText)
        if (label) label->text = balance;
}

REFLECT_COMPONENT(StoreHandler, FIELDS(coinsText, coinsDonorText), OPERATIONS(addCoins, coinsChanged));

}  // namespace game
