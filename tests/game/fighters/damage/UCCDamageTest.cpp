// A fighter's health: what its damage reports to the scene's hub, by team flag, and that a death counts once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/fighters/UCCDamage.h"
#include "game/foundation/Identifier.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

// Checks how a fighter's health turns shots into events. Hub listeners and the fighter's own death
// event append to one shared list, so a single comparison covers which events fired, their order
// and their ids. A test builds the arena, adds the hub when it needs one, spawns a fighter with
// health and runs a frame, then sets the team flag and shoots. The flags must be set before the
// killing shot, because that shot decides what is reported. Hits are counted separately, which
// shows where death falls among them.
class UCCDamageTest : public test::FighterFixture {
protected:
    /// A hub whose every event, and the fighter's death event, land in `events` by name.
    StoryGameplayEvents& AddRecordingHub() {
        auto& hub = *engine().CreateObject("Hub").AddComponent<StoryGameplayEvents>();
        hub.OnOpponentDied.Add(this, std::function<void()>([this] { events.push_back("OpponentDied"); }));
        hub.OnPlayDeathVFX.Add(this, std::function<void(engine::Transform*)>([this](engine::Transform* at) {
                                   // A null transform is recorded as the bare name, so an effect
                                   // raised without a point cannot pass for one raised at "Point".
                                   events.push_back(at ? "PlayDeathVFX " + at->Object().Name() : "PlayDeathVFX");
                               }));
        hub.OnAddPlayerTeamCount.Add(this, std::function<void()>([this] { events.push_back("AddPlayerTeamCount"); }));
        hub.OnAddEnemyTeamCount.Add(this, std::function<void()>([this] { events.push_back("AddEnemyTeamCount"); }));
        hub.OnUpdateWaveEnemy.Add(this, std::function<void()>([this] { events.push_back("UpdateWaveEnemy"); }));
        hub.OnRegenerateEnemy.Add(this, std::function<void(int)>([this](int id) {
                                      // The id goes into the text, so comparing the list also
                                      // proves that the fighter's own Identifier value was passed
                                      // on.
                                      events.push_back("RegenerateEnemy " + std::to_string(id));
                                  }));
        hub.OnRegenerateTeam.Add(this, std::function<void(int)>([this](int id) {
                                     events.push_back("RegenerateTeam " + std::to_string(id));
                                 }));
        return hub;
    }

    /// A fighter in the arena with a health (and an Identifier `id` unless negative), started.
    UCCDamage& SpawnWithHealth(int id = 3) {
        TovekAI& ai = SpawnFighter();
        // A negative id leaves the component out altogether, which is how the last test gets a
        // fighter that cannot be named for respawning.
        if (id >= 0) ai.Object().AddComponent<Identifier>()->id = id;
        auto& health = *ai.Object().AddComponent<UCCDamage>();
        health.hitEvent.AddListener(this, [this] { ++hits; });
        health.deathEvent.AddListener(this, [this] {
            events.push_back("deathEvent");
            // Copies the hit count at the moment of death. A value of 20 after 20 shots means the
            // killing shot raised its hit event before the death event.
            hitsAtDeath = hits;
        });
        Step();
        return health;
    }

    // Does not stop at death: shots beyond the killing one still reach Damage, and the first test
    // relies on that to look for a second report.
    static void Shoot(UCCDamage& health, int shots, float damage = 5.0f) {
        for (int i = 0; i < shots; ++i) health.Damage(damage);
    }

    std::vector<std::string> events;
    int hits = 0;
    // Starts at -1, a count no death can record, so a death event that never came is not mistaken
    // for a death at zero hits.
    int hitsAtDeath = -1;
};

struct FlagCase {
    const char* name;
    bool teamEnemy, companion, waveEnemy, deathVFX;
    std::vector<std::string> expected;
    // Expected IsAlive after the shots. It is separate from HasDied: the unflagged fighter has
    // died by HasDied and still answers true to IsAlive.
    bool aliveAfter;
};

// Each row sets the flags and lists the exact report. A row with two flags shows that the team
// enemy flag wins over the companion flag and that only one branch reports.
TEST_F(UCCDamageTest, FirstDeathReportsOnceByFlag) {
    const std::vector<FlagCase> cases = {
        {"team enemy",
         true,
         false,
         false,
         false,
         {"deathEvent", "OpponentDied", "AddPlayerTeamCount", "RegenerateEnemy 3"},
         false},
        {"companion",
         false,
         true,
         false,
         false,
         {"deathEvent", "OpponentDied", "AddEnemyTeamCount", "RegenerateTeam 3"},
         false},
        {"wave enemy",
         false,
         false,
         true,
         false,
         {"deathEvent", "OpponentDied", "UpdateWaveEnemy", "RegenerateEnemy 3"},
         false},
        {"team enemy first of two flags",
         true,
         true,
         false,
         false,
         {"deathEvent", "OpponentDied", "AddPlayerTeamCount", "RegenerateEnemy 3"},
         false},
        {"unflagged", false, false, false, false, {"deathEvent", "OpponentDied"}, true},
        {"death effect",
         true,
         false,
         false,
         true,
         {"deathEvent", "OpponentDied", "PlayDeathVFX Point", "AddPlayerTeamCount", "RegenerateEnemy 3"},
         false},
    };
    BuildArena();
    AddRecordingHub();
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The hub and its listeners live through the whole loop, so the list and the counter must
        // be emptied or a case would see the events of the one before.
        events.clear();
        hits = 0;
        UCCDamage& health = SpawnWithHealth();
        health.isTeamBattleEnemy = c.teamEnemy;
        health.isCompanion = c.companion;
        health.isWaveEnemy = c.waveEnemy;
        health.useDeathVFX = c.deathVFX;
        // The point is set in every case, so the missing PlayDeathVFX entry in the other rows
        // comes from the flag and not from a missing point.
        health.deathVFXPoint = &engine().CreateObject("Point", &health.Object()).GetTransform();

        Shoot(health, 21);  // the default gun: 100 health dies on the 20th shot of 5
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(hitsAtDeath, 20);
        // The 21st shot, fired after death, still raises the hit event but adds nothing to the
        // event list.
        EXPECT_EQ(hits, 21);
        // 100 - 21 * 5 = -5: health goes on falling after death and is not held at zero.
        EXPECT_FLOAT_EQ(health.CurrentHealth(), -5.0f);
        EXPECT_TRUE(health.HasDied());
        EXPECT_EQ(health.IsAlive(), c.aliveAfter);
    }
}

// Turning the component off and on again works as a respawn: it refills the health and clears the
// death, so the next one is reported in full.
TEST_F(UCCDamageTest, EnableRefillsAndArmsTheNextDeath) {
    BuildArena();
    AddRecordingHub();
    UCCDamage& health = SpawnWithHealth();
    health.isTeamBattleEnemy = true;
    Shoot(health, 20);
    ASSERT_FALSE(health.IsAlive());

    health.SetEnabled(false);
    // Changed while disabled, so the 40 can reach the current health only through the refill on
    // enabling.
    health.maxHealth = 40.0f;
    health.SetEnabled(true);
    EXPECT_TRUE(health.IsAlive());
    EXPECT_FALSE(health.HasDied());
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 40.0f);
    EXPECT_FLOAT_EQ(health.MaxHealth(), 40.0f);

    events.clear();
    // 8 * 5 = 40 is exactly the new maximum, so the last of these shots kills. The same four
    // events must come again, which needs the died mark cleared.
    Shoot(health, 8);
    EXPECT_EQ(events,
              (std::vector<std::string>{"deathEvent", "OpponentDied", "AddPlayerTeamCount", "RegenerateEnemy 3"}));
}

// OnImpact with a position, a force and three null arguments must cost the plain amount, 100 - 30
// = 70, and raise one hit event.
TEST_F(UCCDamageTest, ImpactEntryDamagesLikeTheGun) {
    BuildArena();
    UCCDamage& health = SpawnWithHealth();
    health.OnImpact(30.0f, {1, 2, 3}, {0, 0, 1}, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 70.0f);
    EXPECT_EQ(hits, 1);
}

// Two gaps in turn: first no hub in the scene, then a hub but no Identifier. In both the death
// itself must still go through.
TEST_F(UCCDamageTest, DeathWithoutHubOrIdentifierIsLoggedNotFatal) {
    BuildArena();
    UCCDamage& lone = SpawnWithHealth(-1);
    // A wave enemy would normally report to the hub, so the list holding only the fighter's own
    // event shows that the hub part was skipped.
    lone.isWaveEnemy = true;
    Shoot(lone, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"deathEvent"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no StoryGameplayEvents in the scene"));
    EXPECT_FALSE(lone.IsAlive());

    // Added only now, because the first half needs a scene without a hub.
    AddRecordingHub();
    events.clear();
    UCCDamage& unnamed = SpawnWithHealth(-1);
    unnamed.isCompanion = true;
    Shoot(unnamed, 20);
    // The team count is still reported. Only RegenerateTeam is left out, since there is no id to
    // send with it.
    EXPECT_EQ(events, (std::vector<std::string>{"deathEvent", "OpponentDied", "AddEnemyTeamCount"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no Identifier on the fighter; it is not respawned"));
}

}  // namespace
}  // namespace game
