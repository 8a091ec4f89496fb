#pragma once
// The older front-end screens: the "Garage" character screen, the weapon and water-colour screen, the older level
// screen and its unlock-all offer.

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterOlderScreensComponents(engine::ComponentRegistry& registry);

}  // namespace game
