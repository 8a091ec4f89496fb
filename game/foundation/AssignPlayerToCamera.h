#pragma once
// AssignPlayerToCamera: a marker on cameras listing the players they may follow; no behaviour of its own.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class AssignPlayerToCamera final : public engine::Component {
    SOAK_COMPONENT(AssignPlayerToCamera)
public:
    std::vector<engine::Ref<engine::SceneObject>> players;
};

}  // namespace game
