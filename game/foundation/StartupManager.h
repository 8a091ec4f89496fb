#pragma once
// StartupManager: a start-up step that waits, frame by frame from its start, until the string table is ready and
// then loads "MenuScreen" by name in single mode.

#include "engine/core/Component.h"

namespace game {

class StartupManager final : public engine::Component {
    SOAK_COMPONENT(StartupManager)
protected:
    void OnStart() override;

private:
    engine::Routine WaitForTextsThenLoad();
};

}  // namespace game
