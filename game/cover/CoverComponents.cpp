#include "game/cover/CoverComponents.h"

#include "game/cover/ExpressionComponents.h"
#include "game/cover/HitFeedbackComponents.h"

namespace game {

void RegisterCoverComponents(engine::ComponentRegistry& registry) {
    RegisterHitFeedbackComponents(registry);
    RegisterExpressionComponents(registry);
}

}  // namespace game
