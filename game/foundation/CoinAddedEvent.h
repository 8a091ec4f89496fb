#pragma once
// CoinAddedEvent: the menus' coin-change event. Its one argument is the signed change of the balance (+250 for a
// grant, -30 for a spend). Listeners are (object, handler) pairs called in the order they were added; see
// engine/core/Event.h for duplicates, removal and raising over a snapshot.

#include "engine/core/Event.h"

namespace game {

class CoinAddedEvent final : public engine::Event<int> {};

}  // namespace game
