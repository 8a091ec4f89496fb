/*
 * Compares the stored balance with the shown one every frame, so an unchanged balance costs no
 * text conversion.
 */
#include "game/foundation/GetCoinsInfo.h"

#include <string>

#include "engine/content/Reflect.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void GetCoinsInfo::OnWake() {
    // A label set in the scene wins; the lookup only fills an empty one.
    if (!coinsText) coinsText = GetComponent<engine::Text>();
}

void GetCoinsInfo::OnUpdate() {
    coinPref = keys::Get(keys::TotalCoins);
    if (coinPref == currentCoins) return;
    currentCoins = coinPref;
    if (coinsText) coinsText->text = std::to_string(currentCoins);
}

REFLECT_COMPONENT(GetCoinsInfo, FIELDS(coinsText));

}  // namespace game
