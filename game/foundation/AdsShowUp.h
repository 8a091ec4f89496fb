#pragma once
// AdsShowUp: a marker on the objects that stand for an advert slot; it has no behaviour of its own.

#include "engine/core/Component.h"

namespace game {

class AdsShowUp final : public engine::Component {
    SOAK_COMPONENT(AdsShowUp)
};

}  // namespace game
