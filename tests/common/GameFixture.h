#pragma once
// The fixture of game tests: the engine fixture with every game component registered, so real content loads.

#include "game/GameComponents.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {

class GameFixture : public EngineFixture {
protected:
    GameFixture() { AddRegistration(game::RegisterGameComponents); }
    explicit GameFixture(FixtureOptions options) : EngineFixture(std::move(options)) {
        AddRegistration(game::RegisterGameComponents);
    }
};

}  // namespace engine::test
