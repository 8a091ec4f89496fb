// A waves enemy on a small scene: the health bar as a share of full health, one kill however many shots land, the
// death timeline, and the first wave's pause before attacking.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/EnemySpawnManager.h"
#include "game/waves/LevelManagerWaves.h"
#include "tests/game/waves/WavesTestScene.h"

namespace game::test {
namespace {

using State = EnemyControllerWaves::CharacterStates;

// Checks enemies in two ways: hand-made kids take damage directly, and the spawner's own first
// wave is watched frame by frame. Open() must run before Kid(), since the kid is built from a
// template and its kills go to the loaded level. Kill and active-enemy counts are static, so they
// are read without an instance. Most tests set the spawner's limit to 0 to keep other enemies out,
// and use a killing target of 10 so that no kill ends the level.
class WavesEnemyTest : public engine::test::GameFixture {
protected:
    WavesEnemyTest() : GameFixture(WavesTestOptions()) {}
    // The fields are spliced into the level's JSON after existing ones, so a non-empty string must
    // start with a comma.
    void Open(const std::string& fields) {
        LoadScene(WavesTestScene(WavesTestLevel(fields)));
        Step();
    }
    /// A kid made by hand (no spot) with `health`, facing +z at the origin.
    EnemyControllerWaves& Kid(float health) {
        engine::SceneObject* copy = engine::Instantiate(engine::TemplateRef("kid"));
        auto& kid = *copy->GetComponent<EnemyControllerWaves>();
        kid.health = health;
        // Called after the health is set, so that the bar measures its share against this value
        // and not the template's.
        kid.InIt();
        Step();
        return kid;
    }
    float Fill(EnemyControllerWaves& kid) { return kid.healthImage->FillAmount(); }
};

TEST_F(WavesEnemyTest, HealthBarDropsByTheShareOfFullHealthAndTheLastHitKills) {
    Open(R"(, "maxEnemiesInOneTime": 0, "killingTarget": 10)");
    struct Case {
        float health, hit;
    };
    // Health 100 with hits of 20 takes 5 hits, the bar reading 0.8, 0.6, 0.4 and 0.2 before the
    // last. Health 300 with hits of 100 takes 3. The same hit thus moves the bar by a different
    // share when full health differs.
    for (const Case c : {Case{100, 20}, Case{250, 50}, Case{300, 100}}) {
        EnemyControllerWaves& kid = Kid(c.health);
        const int hits = static_cast<int>(std::ceil(c.health / c.hit));
        for (int i = 1; i < hits; ++i) {
            kid.ReceiveDamage(c.hit);
            EXPECT_NEAR(Fill(kid), 1.0f - i * c.hit / c.health, 1e-5f) << c.health << " hit " << i;
            EXPECT_FALSE(kid.IsDead());
        }
        kid.ReceiveDamage(c.hit);
        EXPECT_TRUE(kid.IsDead()) << c.health;
        EXPECT_EQ(kid.CurrentState(), State::Death);
    }
    EXPECT_EQ(LevelManagerWaves::_killCount, 3);
}

TEST_F(WavesEnemyTest, ShotsLandingTogetherCountOneKill) {
    Open(R"(, "maxEnemiesInOneTime": 0, "killingTarget": 10)");
    EnemyControllerWaves& kid = Kid(100);
    // A kid made by hand is not counted by the spawner, so the count is set here. One death brings
    // it to 0; counting the second shot as well would give -1.
    EnemySpawnManager::_activeEnemiesInScene = 1;
    kid.ReceiveDamage(100);
    kid.ReceiveDamage(100);
    EXPECT_EQ(LevelManagerWaves::_killCount, 1);
    EXPECT_EQ(EnemySpawnManager::_activeEnemiesInScene, 0);
}

TEST_F(WavesEnemyTest, ASoakedEnemyHopsBackThenVanishesAtTwoSeconds) {
    Open(R"(, "maxEnemiesInOneTime": 0, "killingTarget": 10)");
    EnemyControllerWaves& kid = Kid(100);
    // The reference turns false once the enemy is destroyed, so the test can ask about it without
    // touching a dead object.
    engine::Ref<EnemyControllerWaves> ref(&kid);
    const engine::Vec3 from = kid.GetTransform().Position();
    const engine::Vec3 back = from - kid.GetTransform().Forward() * 2.0f;
    kid.ReceiveDamage(100);
    // The checks fall at 0.3, 0.7, 1.9 and 2.1 s after the hit: in the air, landed 2 units behind
    // its start, still present, then gone.
    AdvanceScaled(0.3);
    EXPECT_GT(kid.GetTransform().Position().y, 0.3f) << "mid-hop it is in the air";
    AdvanceScaled(0.4);
    EXPECT_NEAR(engine::math::Distance(kid.GetTransform().Position(), back), 0.0f, 1e-3f);
    AdvanceScaled(1.2);
    EXPECT_TRUE(ref);
    AdvanceScaled(0.2);
    EXPECT_FALSE(ref) << "removed 2 s after its death";
}

TEST_F(WavesEnemyTest, FirstWaveEnemiesAttackHalfOneOrOneAndAHalfSecondsAfterTheyAppear) {
    Open(R"(, "maxEnemiesInOneTime": 6, "killingTarget": 10)");
    std::map<EnemyControllerWaves*, double> appeared, attacked;
    const double start = engine::Time::TimeSinceStart();
    while (engine::Time::TimeSinceStart() - start < 3.0) {
        Step();
        for (EnemyControllerWaves* e : engine().FindObjectsOfType<EnemyControllerWaves>()) {
            // emplace() keeps an existing entry, so calling it each frame records only the first
            // time an enemy is seen, and likewise the first time it attacks.
            appeared.emplace(e, engine::Time::TimeSinceStart());
            if (e->CurrentState() == State::Attacking) attacked.emplace(e, engine::Time::TimeSinceStart());
        }
    }
    ASSERT_EQ(appeared.size(), 6u);
    ASSERT_EQ(attacked.size(), 6u);
    std::set<int> pauses;
    for (auto& [enemy, at] : attacked) {
        const double pause = at - appeared[enemy];
        // Rounding to tenths absorbs the frame length: a pause measured as 0.52 s becomes 5 and
        // counts as half a second.
        const int tenths = static_cast<int>(std::lround(pause * 10));
        EXPECT_TRUE(tenths == 5 || tenths == 10 || tenths == 15) << pause;
        pauses.insert(tenths);
    }
    EXPECT_GT(pauses.size(), 1u) << "the pause is drawn";
}

}  // namespace
}  // namespace game::test
