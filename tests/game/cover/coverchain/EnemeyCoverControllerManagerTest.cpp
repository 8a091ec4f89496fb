// The scene's list of cover enemies and the level's last enemy.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/cover/EnemeyCoverControllerManager.h"
#include "game/cover/EnemyCoverController.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// The enemies are inactive so that only the test registers them.
constexpr const char* kScene = R"({ "objects": [
    { "name": "First", "components": [ { "type": "EnemeyCoverControllerManager" } ] },
    { "name": "Registry", "components": [ { "type": "EnemeyCoverControllerManager" } ] },
    { "name": "A", "active": false, "components": [ { "type": "EnemyCoverController" } ] },
    { "name": "B", "active": false, "components": [ { "type": "EnemyCoverController" } ] },
    { "name": "C", "active": false, "components": [ { "type": "EnemyCoverController" } ] } ] })";

// Checks a registry that lists cover enemies once each and finds the one marked as the level's
// last. The scene holds two registries and three inactive enemies; B and C are marked before any
// test registers them, A never is. The lookup remembers its answer, so the tests vary the order of
// marking, death, unregistering and destruction.
class EnemeyCoverControllerManagerTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kScene);
        a = &Get<EnemyCoverController>("/A");
        b = &Get<EnemyCoverController>("/B");
        c = &Get<EnemyCoverController>("/C");
        b->SetIsLastEnemyOnLastCover();
        c->SetIsLastEnemyOnLastCover();
    }
    EnemeyCoverControllerManager& Registry() { return Get<EnemeyCoverControllerManager>("/Registry"); }
    EnemyCoverController* a = nullptr;
    EnemyCoverController* b = nullptr;
    EnemyCoverController* c = nullptr;
};

// Both managers set the shared instance as they wake; Registry comes after First in the scene, so
// it replaces it.
TEST_F(EnemeyCoverControllerManagerTest, TheLastToWakeIsTheInstance) {
    EXPECT_EQ(EnemeyCoverControllerManager::Instance.Get(), &Registry());
}

TEST_F(EnemeyCoverControllerManagerTest, RegistersOnceAndUnregistersWhatIsListed) {
    Registry().Register(a);
    Registry().Register(b);
    Registry().Register(a);
    ASSERT_EQ(Registry().allCoverEneimes.size(), 2u);
    // C was never registered, so this must leave the list alone; only the next call removes an
    // entry.
    Registry().UnRegister(c);
    Registry().UnRegister(a);
    ASSERT_EQ(Registry().allCoverEneimes.size(), 1u);
    EXPECT_EQ(Registry().allCoverEneimes[0].Get(), b);
}

TEST_F(EnemeyCoverControllerManagerTest, TheLastEnemyIsTheFirstMarkedOneUntilItIsGone) {
    EXPECT_EQ(Registry().GetLastCoverEnemy(), nullptr) << "nothing registered yet";
    Registry().Register(a);
    EXPECT_EQ(Registry().GetLastCoverEnemy(), nullptr) << "no marked enemy";
    Registry().Register(b);
    Registry().Register(c);
    // B and C are both marked, so registration order decides.
    EXPECT_EQ(Registry().GetLastCoverEnemy(), b);

    b->isDead = true;
    EXPECT_EQ(Registry().GetLastCoverEnemy(), b) << "dead but still listed: still the answer";
    Registry().UnRegister(b);
    EXPECT_EQ(Registry().GetLastCoverEnemy(), c) << "the dead cache gives way to the next marked enemy";

    c->isDead = true;
    engine::Destroy(Object("/C"));
    // The destruction needs a frame to take effect. C is never unregistered, so the lookup itself
    // has to pass over the destroyed entry; the pointer c must not be used after this.
    Step();
    EXPECT_EQ(Registry().GetLastCoverEnemy(), nullptr) << "a destroyed enemy is no answer";
}

}  // namespace
}  // namespace game
