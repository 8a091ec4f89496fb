#pragma once
// SetWayPointToPosition: keeps the first waypoint of the fighter on this object at the object's position every
// frame, so a waypoint patrol goes back to where the fighter has been moved (by a location move, a push, a script).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TovekAI;

class SetWayPointToPosition final : public engine::Component {
    SOAK_COMPONENT(SetWayPointToPosition)
public:
    /// The fighter on this object; taken at start.
    engine::Ref<TovekAI> tovekAI;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
