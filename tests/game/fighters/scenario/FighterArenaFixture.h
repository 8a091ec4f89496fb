#pragma once
// The fixture of the fighter scenario tests: the shipped "FighterArena" scene with the shipped fighter templates
// placed in it, and a count of the deaths the scene's hub hears. A test that needs fighter behaviours skips itself
// while their component types are not registered (the fighters then have nothing to fight with).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/fighters/TovekAI.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "tests/common/GameFixture.h"

namespace game::scenario {

class FighterArenaFixture : public engine::test::GameFixture {
protected:
    void SetUp() override {
        engine().Scenes().Load("FighterArena");
        Step(1);
        ASSERT_TRUE(StoryGameplayEvents::Instance) << "the arena has no hub";
        StoryGameplayEvents::Instance->OnOpponentDied.Add(this, [this] { ++deathsHeard; });
    }
    void TearDown() override {
        if (StoryGameplayEvents::Instance) StoryGameplayEvents::Instance->OnOpponentDied.RemoveAll(this);
        GameFixture::TearDown();
    }

    /// The first of `types` the game does not register, or empty when all are.
    std::string Missing(std::initializer_list<std::string_view> types) {
        for (std::string_view type : types)
            if (!engine().Registry().Find(type)) return std::string(type);
        return {};
    }

    /// An instance of the fighter template `name` standing at `position`, facing `yaw` degrees about the vertical.
    TovekAI& Place(const std::string& name, engine::Vec3 position, float yaw) {
        engine::SceneObject* fighter =
            engine::Instantiate(engine::TemplateRef(name), position, engine::math::Euler({0.0f, yaw, 0.0f}));
        if (!fighter || !fighter->GetComponent<TovekAI>()) throw std::runtime_error("no fighter from " + name);
        return *fighter->GetComponent<TovekAI>();
    }

    /// Steps frames until `done` holds or `seconds` of scaled time have passed; true when it holds.
    template <class F>
    bool RunUntil(F&& done, double seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }

    int deathsHeard = 0;
};

}  // namespace game::scenario
