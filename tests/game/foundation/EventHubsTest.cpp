// The two event hubs: multicast semantics as listeners use them, and which hub a scene's listeners reach.

#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "game/foundation/GameplayEvents.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "tests/common/GameFixture.h"

namespace game {

/// Listens to both hubs the way the scene controllers do: adds in OnEnable, removes in OnDisable.
class HubListener final : public engine::Component {
    SOAK_COMPONENT(HubListener)
public:
    // Static, so the record outlives the listener and its scene and can still be read after a
    // reload. It also outlives a whole test, which is why the fixture's constructor empties it.
    static inline std::vector<std::string> calls;

    void OpponentDied() { calls.push_back(Object().Name() + ":OpponentDied"); }
    // The id is joined with no separator, so RegenerateEnemy(4) heard by the object "Battle" is
    // recorded as "Battle:RegenerateEnemy4".
    void RegenerateEnemy(int id) { calls.push_back(Object().Name() + ":RegenerateEnemy" + std::to_string(id)); }
    void QuestInIt() { calls.push_back(Object().Name() + ":QuestInIt"); }

protected:
    void OnEnable() override {
        // Each hub is looked up on its own because a scene may hold just one of them. A hub that
        // is missing at this moment is not tried again until the next enable.
        if (StoryGameplayEvents::Instance) {
            StoryGameplayEvents::Instance->OnOpponentDied.Add(this, &HubListener::OpponentDied);
            StoryGameplayEvents::Instance->OnRegenerateEnemy.Add(this, &HubListener::RegenerateEnemy);
        }
        if (GameplayEvents::Instance) GameplayEvents::Instance->OnQuestInIt.Add(this, &HubListener::QuestInIt);
    }
    void OnDisable() override {
        // Checked again here because the hub may already be gone when a whole scene is torn down.
        // Each Remove names the same object and method as its Add, since that pair identifies the
        // registration.
        if (StoryGameplayEvents::Instance) {
            StoryGameplayEvents::Instance->OnOpponentDied.Remove(this, &HubListener::OpponentDied);
            StoryGameplayEvents::Instance->OnRegenerateEnemy.Remove(this, &HubListener::RegenerateEnemy);
        }
        if (GameplayEvents::Instance) GameplayEvents::Instance->OnQuestInIt.Remove(this, &HubListener::QuestInIt);
    }
};
REFLECT_COMPONENT(HubListener);

namespace {

class EventHubsTest : public engine::test::GameFixture {
protected:
    EventHubsTest() {
        // The scene loader can create "HubListener" from JSON only once the type is registered, so
        // this has to happen before any LoadScene call.
        AddRegistration([](engine::ComponentRegistry& r) { r.Add<HubListener>(); });
        HubListener::calls.clear();
    }
};

// A hub first, then its listener: the hub's wake comes before the listener's enable within the scene.
constexpr const char* kArenaScene = R"({ "objects": [
    { "name": "Hub", "components": [ { "type": "StoryGameplayEvents" } ] },
    { "name": "Battle", "components": [ { "type": "HubListener" } ] } ] })";

TEST_F(EventHubsTest, RaisingWithNoListenerDoesNothing) {
    LoadScene(R"({ "objects": [ { "name": "Hubs", "components": [
        { "type": "GameplayEvents" }, { "type": "StoryGameplayEvents" } ] } ] })");
    GameplayEvents::Instance->QuestInIt();
    GameplayEvents::Instance->UpdateQuestAmount(GoalType::Kill8);
    StoryGameplayEvents::Instance->PlayDeathVFX(nullptr);
    StoryGameplayEvents::Instance->RegenerateTeam(3);
    // With nobody subscribed there is no call to record, so the evidence is an empty log: raising
    // an event without listeners is not reported as a problem.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventHubsTest, DuplicateRegistrationRunsTwiceAndOneRemoveLeavesOne) {
    LoadScene(kArenaScene);
    StoryGameplayEvents& hub = *StoryGameplayEvents::Instance;
    HubListener& listener = Get<HubListener>("/Battle");
    // The first registration was made by OnEnable while the scene loaded, so the hub now holds the
    // same object and method twice.
    hub.OnOpponentDied.Add(&listener, &HubListener::OpponentDied);  // the second registration

    hub.OpponentDied();
    EXPECT_EQ(HubListener::calls, (std::vector<std::string>{"Battle:OpponentDied", "Battle:OpponentDied"}));

    HubListener::calls.clear();
    // Takes away one of the two registrations, not both, so the next raise is heard exactly once.
    hub.OnOpponentDied.Remove(&listener, &HubListener::OpponentDied);
    hub.OpponentDied();
    EXPECT_EQ(HubListener::calls, (std::vector<std::string>{"Battle:OpponentDied"}));

    HubListener::calls.clear();
    // Deactivating runs OnDisable, which removes the last registration. The count has gone from
    // two to one to none.
    Object("/Battle").SetActive(false);
    hub.OnOpponentDied.Remove(&listener, &HubListener::OpponentDied);  // never added any more: harmless
    hub.OpponentDied();
    EXPECT_TRUE(HubListener::calls.empty());
}

TEST_F(EventHubsTest, ReloadingAnArenaSceneGivesItsListenersTheNewScenesHub) {
    LoadScene(kArenaScene, "TeamBattle", true);
    // Kept only to compare addresses. The next load destroys this hub, so the pointer must not be
    // dereferenced afterwards.
    StoryGameplayEvents* firstHub = StoryGameplayEvents::Instance.Get();
    LoadScene(kArenaScene, "TeamBattle", true);  // the old scene's listener removes itself while its hub goes away
    Step();
    ASSERT_TRUE(StoryGameplayEvents::Instance);
    EXPECT_NE(StoryGameplayEvents::Instance.Get(), firstHub);
    EXPECT_EQ(StoryGameplayEvents::Instance.Get(), &Get<StoryGameplayEvents>("/Hub"));

    StoryGameplayEvents::Instance->RegenerateEnemy(4);
    // A single entry shows two things: the new listener subscribed to the new hub, and the old
    // listener no longer hears anything.
    EXPECT_EQ(HubListener::calls, (std::vector<std::string>{"Battle:RegenerateEnemy4"}));
}

TEST_F(EventHubsTest, TheFirstHubOfASceneStaysItsHub) {
    LoadScene(R"({ "objects": [
        { "name": "Hub", "components": [ { "type": "StoryGameplayEvents" } ] },
        { "name": "SecondHub", "components": [ { "type": "StoryGameplayEvents" } ] } ] })");
    // Destruction is deferred, so a frame has to pass before finding the second hub proves that it
    // was kept.
    Step();
    EXPECT_EQ(StoryGameplayEvents::Instance.Get(), &Get<StoryGameplayEvents>("/Hub"));
    EXPECT_NE(engine().Find("SecondHub"), nullptr) << "a second story hub is not destroyed";
}

TEST_F(EventHubsTest, ALaterGameplayHubDestroysItselfAndListenersKeepTheFirst) {
    LoadScene(R"({ "objects": [ { "name": "Events", "components": [ { "type": "GameplayEvents" } ] } ] })", "Boot");
    GameplayEvents* first = GameplayEvents::Instance.Get();
    // The late hub stands before the panel, so it wakes first. Had it taken over Instance, the
    // panel would have subscribed to a hub that is about to vanish.
    LoadScene(R"({ "objects": [
        { "name": "LateEvents", "components": [ { "type": "GameplayEvents" } ] },
        { "name": "QuestPanel", "components": [ { "type": "HubListener" } ] } ] })",
              "Home", true);
    Step();
    EXPECT_EQ(engine().Find("LateEvents"), nullptr);
    EXPECT_EQ(GameplayEvents::Instance.Get(), first);

    GameplayEvents::Instance->QuestInIt();
    // The event was raised on the first hub, so this entry proves that the panel registered there
    // and not on the late copy.
    EXPECT_EQ(HubListener::calls, (std::vector<std::string>{"QuestPanel:QuestInIt"}));

    // The hub outlives the panel's scene; the panel removed itself when it went.
    HubListener::calls.clear();
    LoadScene(R"({ "objects": [] })", "Gameplay", true);
    Step();
    ASSERT_EQ(GameplayEvents::Instance.Get(), first);
    // Checks the registration itself, not just the silence after a raise: an entry left behind
    // would still point at the destroyed panel.
    EXPECT_EQ(first->OnQuestInIt.Count(), 0u);
    first->QuestInIt();
    EXPECT_TRUE(HubListener::calls.empty());
}

}  // namespace
}  // namespace game
