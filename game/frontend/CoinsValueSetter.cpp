/*
 * Writes a whole-number price into the linked label, or does nothing when no label is linked.
 */
#include "game/frontend/CoinsValueSetter.h"

#include "engine/content/Reflect.h"

namespace game {

void CoinsValueSetter::SetCoinsValue(int coinsValue) {
    if (coinsText) coinsText->text = std::to_string(coinsValue);
}

REFLECT_COMPONENT(CoinsValueSetter, FIELDS(coinsText), OPERATIONS(SetCoinsValue));

}  // namespace game
