#pragma once
// The fixture of game tests: the engine fixture with every game component registered, so real content loads.

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/GameComponents.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {

class GameFixture : public EngineFixture {
protected:
    GameFixture() { AddRegistration(game::RegisterGameComponents); }
    explicit GameFixture(FixtureOptions options) : EngineFixture(std::move(options)) {
        AddRegistration(game::RegisterGameComponents);
    }

    /// Starts the game from "Boot" as a player does and steps until "Home" is the active scene (ten seconds of
    /// frames at most; a failed expectation when it never comes).
    void StepFromBootToHome() {
        engine::Scenes::Load("Boot");
        for (int i = 0; i < 60 * 10 && !HomeIsActive(); ++i) Step();
        ASSERT_TRUE(HomeIsActive());
    }
    static bool HomeIsActive() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene && scene->Name() == "Home";
    }
};

}  // namespace engine::test
