// The coin balance's limits, the coin wallet of the menus (grants, spends, the change text and the coin-change
// event), the balance labels, the floating change text, the two coin pick-ups of the levels and the floating reward
// text.

#include <climits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/foundation/AddCoin.h"
#include "game/foundation/AnimateText.h"
#include "game/foundation/CoinTrigger.h"
#include "game/foundation/Coins.h"
#include "game/foundation/GetCoinsInfo.h"
#include "game/foundation/IRewardInfoSpawner.h"
#include "game/foundation/RewardHolder.h"
#include "game/foundation/StoreClickHandler.h"
#include "game/foundation/StoreHandler.h"
#include "game/foundation/WalletAndUiComponents.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::Text;

/// A spawner of floating texts as the cover mode provides one: a camera, and a record of the holders it forgot.
class FakeRewardSpawner final : public engine::Component, public IRewardInfoSpawner {
    SOAK_COMPONENT(FakeRewardSpawner)
public:
    // Filled from the scene JSON by path ("@/Cam" in kRewardScene). A test sets it to null to push
    // the holder on to its fallback camera.
    engine::Ref<engine::Camera> MainCam;
    // Names rather than object pointers, so that a test can still read the record once the holder
    // itself has been destroyed.
    std::vector<std::string> removed;

    // Null when MainCam is unset; the SpawnerCamera hook of RewardHolderTest passes that null on
    // unchanged.
    engine::Camera* RewardCamera() const override { return MainCam.Get(); }
    // Records and hides, but does not destroy. When a test then finds "/Reward" gone even from a
    // search that includes inactive objects, that destruction did not come from this fake.
    void RemoveRewardHolder(engine::SceneObject* go) override {
        removed.push_back(go->Name());
        go->SetActive(false);
    }
};

}  // namespace

// Stands outside the unnamed namespace, which is closed before it and reopened after it. Listing
// MainCam as a field is what lets the scene JSON set it.
REFLECT_COMPONENT(FakeRewardSpawner, FIELDS(MainCam));

namespace {

/// Templates of the level coins: the pick-up particles and a replacement coin.
const engine::test::TempDir& CoinContent() {
    // Built once, on the first call, and then shared by every fixture. The object is held by a
    // pointer that is not deleted, so the folder is not torn down between tests and the path
    // handed out stays valid.
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("templates/sparkle.json", R"({ "object": { "name": "Sparkle" } })");
        // No scale is given here. The level test expects the clone to end at (2, 2, 2), which is
        // the scale of the coin that was picked up and not anything written in this template.
        d->Write("templates/coin.json", R"({ "object": { "name": "Coin", "components": [
            { "type": "MeshRenderer" }, { "type": "BoxCollider", "isTrigger": true }, { "type": "CoinTrigger" } ] } })");
        return d;
    }();
    return *dir;
}

// A free function, because the options must exist before the GameFixture base is constructed:
// CoinsTest calls it in its initialiser list.
engine::test::FixtureOptions WithCoinContent() {
    engine::test::FixtureOptions options;
    options.contentDir = CoinContent().Path();
    return options;
}

/// The scene's sound controller with the three sources the wallet and the coins use.
constexpr const char* kSounds = R"(
    { "name": "Sounds", "components": [ { "type": "SoundAndMusicController", "buttonClick": "@/Sounds/Click",
        "CoinPick": "@/Sounds/Coin", "StoreItemPurchaseSound": "@/Sounds/Purchase" } ],
      "children": [
        { "name": "Click", "components": [ { "type": "AudioSource", "clip": "clip:click", "playOnAwake": false } ] },
        { "name": "Coin", "components": [ { "type": "AudioSource", "clip": "clip:coin", "playOnAwake": false } ] },
        { "name": "Purchase", "components": [ { "type": "AudioSource", "clip": "clip:purchase",
                                                "playOnAwake": false } ] } ] })";

/// A menu with its wallet, a second label set and a floating change text that starts hidden.
constexpr const char* kMenu = R"(
    { "name": "Wallet", "components": [ { "type": "StoreClickHandler",
        "coinsText": ["@/Balance", "@/Header"], "Coins_dnor_Text": "@/Change",
        "notEnoughCoinsDialog": "@/NotEnough", "videoDialog": "@/Video" } ] },
    { "name": "Balance", "components": [ { "type": "Text" } ] },
    { "name": "Header", "components": [ { "type": "Text" } ] },
    { "name": "Change", "active": false, "components": [ { "type": "Text" },
        { "type": "AnimateText", "alphaValue": 1.0, "moveSpeed": 100 } ] },
    { "name": "NotEnough", "active": false },
    { "name": "Video", "active": false },
    { "name": "Shop", "components": [ { "type": "StoreHandler", "coinsText": ["@/ShopBalance"],
                                        "coinsDonorText": "@/Donor" } ] },
    { "name": "ShopBalance", "components": [ { "type": "Text" } ] },
    { "name": "Donor", "active": false, "components": [ { "type": "Text" }, { "type": "AnimateText" } ] })";

// Joins fragments into one scene document. A fragment may hold several objects, already separated
// by commas inside, as kMenu does. The comma goes before each fragment but the first, since JSON
// allows none after the last: Scene({a, b}) gives { "objects": [ a,b] }.
std::string Scene(std::initializer_list<const char*> parts) {
    std::string json = R"({ "objects": [ )";
    bool first = true;
    for (const char* part : parts) {
        if (!first) json += ",";
        json += part;
        first = false;
    }
    return json + "] }";
}

// Shared base of the coin tests. The state under test lives outside the scene: the balance is the
// preference "TotalCoins", and the wallet's event and the camera hooks are static, so the
// destructor resets the statics that a later test would otherwise inherit.
class CoinsTest : public engine::test::GameFixture {
protected:
    CoinsTest() : GameFixture(WithCoinContent()) {
        AddRegistration(RegisterWalletAndUiComponents);
        AddRegistration([](engine::ComponentRegistry& r) { r.Add<FakeRewardSpawner>(); });
        // These names must match the "clip:" references in kSounds and the strings given to Heard,
        // or the sound counts would look for a clip that no source plays.
        for (const char* clip : {"click", "coin", "purchase"})
            engine().Assets().RegisterAsset<engine::AudioClip>(clip, engine::AudioClip::Create(0.5f));
    }
    ~CoinsTest() override {
        StoreClickHandler::coinsAddedEvent.Clear();  // tests add listeners that do not outlive them
        // The hooks are static and would outlast the test that set them. A later holder would then
        // be placed by the camera of a test that is over.
        RewardHolder::SpawnerCamera = nullptr;
        RewardHolder::StoryCamera = nullptr;
    }

    /// Loads the menu with a balance of `coins` and runs its first frame (the handlers start).
    StoreClickHandler& LoadMenu(int coins) {
        // Written before the scene loads, because the labels take their first text from the stored
        // balance when the handlers start.
        Prefs::SetInt("TotalCoins", coins);
        LoadScene(Scene({kSounds, kMenu}));
        Step();
        // Drops whatever played while loading, so that Heard counts just the sounds the test
        // itself causes.
        engine::AudioSystem::Current().ClearPlays();
        return *StoreClickHandler::Instance;
    }
    // Reads the stored preference directly instead of going through the coins functions, so a test
    // checks what was really written.
    int Balance() { return Prefs::GetInt("TotalCoins"); }
    std::string Shown(std::string_view path) { return Get<Text>(path).text; }
    int Heard(std::string_view clip) { return engine::AudioSystem::Current().AudibleCount(clip); }
    // Compare it with a value taken after LoadMenu, as the tests do. The bare number also includes
    // any save made before the step being tested.
    int Saves() { return engine().Store().SaveCount(); }
};

/// Records the changes the wallet's event carries.
struct ChangeLog {
    // Kept in order of arrival, so comparing the whole vector also catches a change that was
    // reported twice.
    std::vector<int> changes;
    void OnChange(int change) { changes.push_back(change); }
};

TEST_F(CoinsTest, TheBalanceStopsAtTheLargestIntAndAtZeroAndASpendItCannotCoverChangesNothing) {
    struct Case {
        const char* name;
        int balance;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each row
        // has to carry its numbers as literals.
        int (*change)();  // returns what the call returned (a spend: 1 taken, 0 refused)
        int returned;
        int after;
    };
    // The edges are where plain int arithmetic would overflow. INT_MAX - 10 plus 50 is 40 too many
    // and must stop at INT_MAX. Spending INT_MIN refunds 2147483648, one more than an int holds,
    // and must also stop there. A stored balance of -20 is left alone by a grant of -5, neither
    // lowered to -25 nor lifted to 0, while a grant of 50 counts from -20 and gives 30.
    const std::vector<Case> cases = {
        {"grant", 100, [] { return coins::Add(50); }, 150, 150},
        {"grant past the largest int", INT_MAX - 10, [] { return coins::Add(50); }, INT_MAX, INT_MAX},
        {"grant to a full purse", INT_MAX, [] { return coins::Add(1); }, INT_MAX, INT_MAX},
        {"largest grant from nothing", 0, [] { return coins::Add(INT_MAX); }, INT_MAX, INT_MAX},
        {"negative grant stops at 0", 30, [] { return coins::Add(-50); }, 0, 0},
        {"smallest int from a full purse", INT_MAX, [] { return coins::Add(INT_MIN); }, 0, 0},
        {"older negative balance is not lowered", -20, [] { return coins::Add(-5); }, -20, -20},
        {"older negative balance takes a grant", -20, [] { return coins::Add(50); }, 30, 30},
        {"spend", 100, [] { return int{coins::Spend(30)}; }, 1, 70},
        {"spend of the whole balance", INT_MAX, [] { return int{coins::Spend(INT_MAX)}; }, 1, 0},
        {"spend beyond the balance", 10, [] { return int{coins::Spend(30)}; }, 0, 10},
        {"negative price refunds up to the largest int", INT_MAX - 1, [] { return int{coins::Spend(-5)}; }, 1, INT_MAX},
        {"smallest int price", 0, [] { return int{coins::Spend(INT_MIN)}; }, 1, INT_MAX},
        {"preset", 5,
         [] {
             // This row has no result to judge, so the lambda returns a fixed 0 to match its
             // "returned" column; the check that counts is the balance left behind.
             coins::Set(999999);
             return 0;
         },
         0, 999999},
        {"negative preset", 5,
         [] {
             coins::Set(-1);
             return 0;
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded through Prefs and not coins::Set, because Set turns a negative number into 0 and
        // the rows that start at -20 could not be prepared with it.
        Prefs::SetInt("TotalCoins", c.balance);
        // The call has to run before the balance is read, so the two checks are separate
        // statements in this order.
        EXPECT_EQ(c.change(), c.returned);
        EXPECT_EQ(Balance(), c.after);
    }
}

TEST_F(CoinsTest, WalletAndShopGrantsNearTheLargestIntFillThePurseAndReportTheirGrantAsBefore) {
    StoreClickHandler& wallet = LoadMenu(INT_MAX - 100);
    ChangeLog listener;
    // Subscribed after LoadMenu on purpose: a wallet that takes over drops the listeners of the
    // event before it, so one added earlier could be lost.
    StoreClickHandler::coinsAddedEvent.Add(&listener, &ChangeLog::OnChange);
    wallet.addPurchasedCoins(250);
    EXPECT_EQ(Balance(), INT_MAX);
    // Just 100 of the 250 coins fit under the limit, yet the event carries the amount granted and
    // not the amount by which the balance rose.
    EXPECT_EQ(listener.changes, std::vector<int>{250});
    EXPECT_EQ(Shown("/Balance"), std::to_string(INT_MAX));

    // The shop's grant is a bound operation: content may pass any number, a negative one too.
    EXPECT_TRUE(Get<StoreHandler>("/Shop").CallOperation("addCoins", 1));
    EXPECT_EQ(Balance(), INT_MAX);
    // INT_MAX plus INT_MIN is -1, which is below the floor, so the purse ends at 0.
    EXPECT_TRUE(Get<StoreHandler>("/Shop").CallOperation("addCoins", INT_MIN));
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(Shown("/ShopBalance"), "0");
}

TEST_F(CoinsTest, PurchasedCoinsAreAddedAndFlushedAtOnceAndTheChangeTextFollowsHalfASecondLater) {
    StoreClickHandler& wallet = LoadMenu(100);
    EXPECT_EQ(Shown("/Balance"), "100");
    ChangeLog listener;
    StoreClickHandler::coinsAddedEvent.Add(&listener, &ChangeLog::OnChange);
    // Taken after the menu has loaded, so that the later comparison with saves + 1 demands exactly
    // one flush from the purchase.
    const int saves = Saves();

    wallet.addPurchasedCoins(250);
    EXPECT_EQ(Balance(), 350);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(listener.changes, std::vector<int>{250});
    EXPECT_EQ(Heard("purchase"), 1);
    EXPECT_EQ(Shown("/Balance"), "350") << "the wallet's own labels listen to its event";
    EXPECT_EQ(Shown("/Header"), "350");
    EXPECT_EQ(Shown("/ShopBalance"), "350") << "the shop's labels listen too";

    // The two advances bracket the delay: at 0.45 s the text must still be hidden, and at 0.55 s
    // it must be showing. Its opacity starts at 1.0 and takes about a second to fade, so it is
    // still up when checked.
    AdvanceScaled(0.45);
    EXPECT_FALSE(Object("/Change").ActiveSelf());
    AdvanceScaled(0.1);
    EXPECT_TRUE(Object("/Change").ActiveSelf());
    EXPECT_EQ(Shown("/Change"), "250+");
}

TEST_F(CoinsTest, ChangeTextPutsThePlusAfterGainsAndShowsOtherChangesAsTheirNumber) {
    struct Case {
        int change;
        const char* text;
    };
    // 1, 0 and -1 are the values around the switch between the two forms: 1 gets the plus, while 0
    // and -1 are printed as they are. The plus comes last here, unlike the shop's own text, which
    // puts it first ("+25").
    for (const Case& c : std::vector<Case>{{250, "250+"}, {1, "1+"}, {0, "0"}, {-30, "-30"}, {-1, "-1"}}) {
        SCOPED_TRACE(c.change);
        EXPECT_EQ(StoreClickHandler::ChangeText(c.change), c.text);
    }
}

TEST_F(CoinsTest, ASpendIsTakenWithoutAFlushAndShowsItsNegativeChange) {
    StoreClickHandler& wallet = LoadMenu(100);
    ChangeLog listener;
    StoreClickHandler::coinsAddedEvent.Add(&listener, &ChangeLog::OnChange);
    const int saves = Saves();

    EXPECT_TRUE(wallet.decreaseCoins(30));
    EXPECT_EQ(Balance(), 70);
    EXPECT_EQ(listener.changes, std::vector<int>{-30});
    EXPECT_EQ(Shown("/Balance"), "70");
    AdvanceScaled(0.55);
    EXPECT_EQ(Shown("/Change"), "-30");
    EXPECT_EQ(Saves(), saves) << "spends are not flushed";

    // The boundary of the refusal: a price equal to the balance must pass, so the comparison may
    // refuse only a price that is strictly larger.
    EXPECT_TRUE(wallet.decreaseCoins(70)) << "spending the whole balance is allowed";
    EXPECT_EQ(Balance(), 0);
}

TEST_F(CoinsTest, ASpendLargerThanTheBalanceChangesNothingAndSaysSo) {
    LoadMenu(10);
    ChangeLog listener;
    StoreClickHandler::coinsAddedEvent.Add(&listener, &ChangeLog::OnChange);

    // As a button would: the bound operation with its argument.
    EXPECT_TRUE(Get<StoreClickHandler>("/Wallet").CallOperation("decreaseCoins", 30));
    EXPECT_EQ(Balance(), 10);
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_TRUE(Object("/NotEnough").ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot spend 30 coins with a balance of 10"));

    // The wallet is stricter than the function beneath it. coins::Spend takes a negative price as
    // a refund, as the table test shows, so the wallet has to turn it away before calling that.
    EXPECT_FALSE(StoreClickHandler::Instance->decreaseCoins(-5)) << "a negative spend would be a grant";
    EXPECT_EQ(Balance(), 10);
    // Longer than the half second after which a change text would appear, so a text that was
    // wrongly scheduled by either call would be visible by now.
    AdvanceScaled(0.6);
    EXPECT_FALSE(Object("/Change").ActiveSelf()) << "no change text for a refused spend";
}

TEST_F(CoinsTest, TheShopsOwnGrantShowsPlusFirstRefreshesItsLabelsAndFlushes) {
    LoadMenu(5);
    const int saves = Saves();
    // The shop redraws its own labels directly. The wallet's labels are redrawn by the event,
    // which this grant does not raise, so "/Balance" keeps its old 5 below while "/ShopBalance"
    // shows 30.
    StoreHandler::Instance->addCoins(25);
    EXPECT_EQ(Balance(), 30);
    EXPECT_EQ(Shown("/Donor"), "+25");
    EXPECT_TRUE(Object("/Donor").ActiveSelf());
    EXPECT_EQ(Shown("/ShopBalance"), "30");
    EXPECT_EQ(Shown("/Balance"), "5") << "the shop's grant raises no event";
    EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(CoinsTest, DialogButtonsOpenAndCloseTheirDialogsWithTheClickSound) {
    StoreClickHandler& wallet = LoadMenu(0);
    wallet.showNotEnoughCoinsDialog();
    EXPECT_TRUE(Object("/NotEnough").ActiveSelf());
    wallet.hideNotEnoughCoinsDialog();
    EXPECT_FALSE(Object("/NotEnough").ActiveSelf());
    // One click is expected for the pair of calls above, not one for each.
    EXPECT_EQ(Heard("click"), 1);
    wallet.ShowPurchaseDialogIOS();
    EXPECT_TRUE(Object("/Video").ActiveSelf());
}

TEST_F(CoinsTest, ANewerWalletReplacesTheOlderOneAndItsEvent) {
    LoadMenu(40);
    // Kept only to compare addresses. The object it points to is destroyed during this test, so it
    // must not be dereferenced after the second scene has loaded.
    StoreClickHandler* first = StoreClickHandler::Instance.Get();
    ChangeLog listener;
    StoreClickHandler::coinsAddedEvent.Add(&listener, &ChangeLog::OnChange);

    // This scene joins the first one instead of replacing it: "/ShopBalance" is still read further
    // down. So the older wallet has to be removed by the newer one and not by the load.
    LoadScene(R"({ "objects": [ { "name": "Wallet2", "components": [ { "type": "StoreClickHandler",
                                    "coinsText": ["@/Label2"] } ] },
                                { "name": "Label2", "components": [ { "type": "Text" } ] } ] })",
              "Second");
    EXPECT_NE(StoreClickHandler::Instance.Get(), first);
    // The instance has already changed hands when the load returns, but the older object's removal
    // and the new label's first text are checked only after a frame.
    Step();
    EXPECT_EQ(engine().Find("/Wallet", true), nullptr) << "the older wallet's object is destroyed";
    EXPECT_EQ(Shown("/Label2"), "40");

    StoreClickHandler::Instance->addPurchasedCoins(10);
    EXPECT_TRUE(listener.changes.empty()) << "listeners of the older event are dropped";
    EXPECT_EQ(Shown("/ShopBalance"), "40") << "the shop listened to the older event";
    EXPECT_EQ(Shown("/Label2"), "50");
}

TEST_F(CoinsTest, APollingLabelWritesTheBalanceOnItsFirstFrameAndThenOnlyWhenItChanges) {
    struct Case {
        const char* name;
        bool written;
        int coins;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{"fresh install", false, 0, "0"}, {"saved balance", true, 42, "42"}}) {
        SCOPED_TRACE(c.name);
        // Clears the balance left by the row before. Without this the "fresh install" case would
        // not be one, as it needs the key to be absent and not merely 0.
        Prefs::DeleteAll();
        if (c.written) Prefs::SetInt("TotalCoins", c.coins);
        // The label starts as "coins", which neither row expects, so a match proves that the
        // component wrote on its first frame even when the balance is 0.
        LoadScene(R"({ "objects": [ { "name": "Label", "components": [ { "type": "Text", "text": "coins" },
                                                                         { "type": "GetCoinsInfo" } ] } ] })",
                  c.name);
        Step();
        EXPECT_EQ(Shown("/Label"), c.shown);

        // A foreign text works as a marker: if it survives a frame, the component did not write
        // during that frame.
        Get<Text>("/Label").text = "scribbled";
        Step();
        EXPECT_EQ(Shown("/Label"), "scribbled") << "an unchanged balance is not rewritten";
        // A real change must overwrite the marker: 0 becomes 7 in the first row and 42 becomes 49
        // in the second.
        Prefs::SetInt("TotalCoins", c.coins + 7);
        Step();
        EXPECT_EQ(Shown("/Label"), std::to_string(c.coins + 7));
        // The next row loads another object at the same path, "/Label". This one has to be gone by
        // then, and the Step lets the destruction take effect, or the lookup could find the old
        // label.
        engine::Destroy(Object("/Label"));
        Step();
    }
}

TEST_F(CoinsTest, TheChangeTextRisesAndFadesOverItsLifetimeAndPlaysAgainFromTheStart) {
    LoadScene(R"({ "objects": [ { "name": "Floating", "transform": { "position": [10, 20, 0] },
        "components": [ { "type": "Text" }, { "type": "AnimateText", "alphaValue": 0.5, "moveSpeed": 60 } ] } ] })");
    engine::SceneObject& floating = Object("/Floating");
    Step();  // starts, then its first frame
    Step(14);
    const float risen = floating.GetTransform().Position().y - 20.0f;
    // The first Step already moves the text, so 15 frames of 1/60 s have passed: 60 units a second
    // for 0.25 s is 15 units. The opacity falls by 1 a second over the same time, from 0.5 to
    // 0.25.
    EXPECT_NEAR(risen, 60.0f * 15.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(Get<Text>("/Floating").Alpha(), 0.5f - 15.0f / 60.0f, 1e-4f);

    // Brings the total to about 0.55 s, just past the 0.5 s that an opacity of 0.5 lasts.
    Advance(0.3);
    EXPECT_FALSE(floating.ActiveSelf()) << "gone once its opacity dropped below 0";
    // Hiding also puts the position and the starting opacity back. Without that, a second showing
    // would begin where the first one ended and with no opacity left.
    EXPECT_EQ(floating.GetTransform().Position(), (engine::Vec3{10.0f, 20.0f, 0.0f}));
    EXPECT_FLOAT_EQ(Get<AnimateText>("/Floating").alphaValue, 0.5f);

    floating.SetActive(true);
    Step();
    EXPECT_GT(floating.GetTransform().Position().y, 20.0f);
    EXPECT_TRUE(floating.ActiveSelf());
}

/// A level coin that comes back, a player whose hitbox hangs under an object tagged "PlayerCol", and a stranger.
constexpr const char* kCoinLevel = R"({ "objects": [ )"
                                   R"(
    { "name": "Coin", "transform": { "scale": [2, 2, 2] }, "components": [
        { "type": "MeshRenderer" }, { "type": "BoxCollider", "isTrigger": true },
        { "type": "CoinTrigger", "hasRotation": true, "speed": 90, "coinParticles": "template:sparkle",
          "hasGenerateCoin": true, "coinPrefab": "template:coin", "delay": 5 } ] },
    { "name": "Player", "tag": "PlayerCol", "transform": { "position": [10, 0, 0] }, "children": [
        { "name": "Hitbox", "components": [ { "type": "BoxCollider" },
                                            { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] } ] },
    { "name": "Stranger", "transform": { "position": [-10, 0, 0] }, "children": [
        { "name": "Hitbox", "components": [ { "type": "BoxCollider" },
                                            { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] } ] },
)";

TEST_F(CoinsTest, ALevelCoinIsPickedOnceByThePlayerAndComesBackGrowingFromNothing) {
    LoadScene(std::string(kCoinLevel) + kSounds + "] }");
    Step();
    engine::AudioSystem::Current().ClearPlays();
    engine::Transform& coin = Object("/Coin").GetTransform();
    AdvanceScaled(1.0);
    // 90 degrees a second is 1.5 degrees a frame. The Step before the one-second advance counts
    // too, so 61 frames give 91.5.
    EXPECT_NEAR(coin.LocalEulerAngles().y, 91.5f, 1.0f) << "spins at its speed";

    Object("/Stranger").GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(Balance(), 0) << "a collider without a \"PlayerCol\" parent is ignored";
    EXPECT_TRUE(Get<engine::BoxCollider>("/Coin").Enabled());
    // Moved away before the player arrives, so that the pick-up below can only be the player's
    // doing.
    Object("/Stranger").GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});

    Object("/Player").GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // Stops on the frame in which the coin is counted, so pickedAt is the time of the pick-up
    // itself and not of the move. The limit of 10 frames keeps a coin that is not picked from
    // hanging the test.
    for (int frame = 0; frame < 10 && Balance() == 0; ++frame) Step();
    const double pickedAt = engine::Time::TimeSinceStart();
    // Moves to a time measured from the pick-up by advancing just the part that has not passed
    // yet. The ten frames stepped below take about 0.17 s, so advanceTo(2.45) then advances about
    // 2.28 s. The times passed in must increase from call to call.
    const auto advanceTo = [&](double sincePickUp) {
        AdvanceScaled(sincePickUp - (engine::Time::TimeSinceStart() - pickedAt));
    };
    EXPECT_EQ(Balance(), 1);
    EXPECT_EQ(Heard("coin"), 1);
    EXPECT_FALSE(Get<engine::MeshRenderer>("/Coin").Enabled());
    EXPECT_FALSE(Get<engine::BoxCollider>("/Coin").Enabled());
    ASSERT_NE(engine().Find("Sparkle(Clone)"), nullptr);

    // The player leaves and comes back so that there is a fresh contact; staying inside the coin
    // would not show whether it can be picked a second time.
    Object("/Player").GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Step(5);
    Object("/Player").GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(Balance(), 1) << "the switched-off collider cannot be picked again";

    advanceTo(2.45);
    EXPECT_NE(engine().Find("Sparkle(Clone)"), nullptr);
    advanceTo(2.55);
    EXPECT_EQ(engine().Find("Sparkle(Clone)"), nullptr) << "the particles live 2.5 s";

    advanceTo(4.95);
    EXPECT_EQ(engine().Find("Coin(Clone)"), nullptr);
    // Only just after the 5 s delay, to catch the new coin while it is still small. By 5.4 s it
    // must have reached its full scale of 2.
    advanceTo(5.02);
    engine::SceneObject* fresh = engine().Find("Coin(Clone)");
    ASSERT_NE(fresh, nullptr) << "the replacement comes `delay` seconds after the pick-up";
    EXPECT_LT(fresh->GetTransform().LocalScale().x, 0.5f);
    advanceTo(5.4);
    EXPECT_EQ(fresh->GetTransform().LocalScale(), (engine::Vec3{2.0f, 2.0f, 2.0f}));
    // The picked coin is still there, switched off, beside its replacement. The paths keep them
    // apart: "/Coin" is the old object and "Coin(Clone)" the new one.
    EXPECT_NE(engine().Find("/Coin", true), nullptr);
    advanceTo(5.55);
    EXPECT_EQ(engine().Find("/Coin", true), nullptr) << "the picked coin goes 0.5 s after its replacement";
}

TEST_F(CoinsTest, APopUpCoinJumpsAndCountsItsValueTwoSecondsLater) {
    Prefs::SetInt("TotalCoins", 3);
    LoadScene(R"({ "objects": [ { "name": "Pop", "components": [
        { "type": "Rigidbody", "mass": 2 }, { "type": "BoxCollider" }, { "type": "MeshRenderer" },
        { "type": "AddCoin", "speed": 8, "coinValue": 5, "particle": "template:sparkle" } ] } ] })");
    // Read straight after loading, before any frame in which gravity could slow the jump: 8 N s
    // divided by 2 kg is 4 m/s.
    EXPECT_NEAR(Get<engine::Rigidbody>("/Pop").Velocity().y, 4.0f, 1e-4f) << "an upward impulse of 8 N s on 2 kg";

    // 1.95 s and then 2.05 s lie on either side of the two-second delay. The balance must go from
    // 3 to 8 between them, and not at the moment the coin appears.
    AdvanceScaled(1.95);
    EXPECT_EQ(Balance(), 3);
    AdvanceScaled(0.1);
    EXPECT_EQ(Balance(), 8);
    EXPECT_NE(engine().Find("Sparkle(Clone)"), nullptr);
    EXPECT_EQ(engine().Find("/Pop", true), nullptr);
}

/// A canvas text with three label variants, made by a spawner with a camera ten units behind the origin.
constexpr const char* kRewardScene = R"({ "objects": [
    { "name": "Cam", "transform": { "position": [0, 0, -10] }, "components": [ { "type": "Camera" } ] },
    { "name": "Spawner", "components": [ { "type": "FakeRewardSpawner", "MainCam": "@/Cam" } ] },
    { "name": "Reward", "active": false, "components": [ { "type": "RewardHolder", "destroyAfter": 2,
        "rewardText": ["@/Reward/A", "@/Reward/B", "@/Reward/C"] } ],
      "children": [ { "name": "A", "components": [ { "type": "Text" } ] },
                    { "name": "B", "components": [ { "type": "Text" } ] },
                    { "name": "C", "components": [ { "type": "Text" } ] } ] } ] })";

// Adds the floating reward scene to the coin fixture. The holder starts inactive, so a test can
// prepare hooks and random numbers first and then call Spawn; the base destructor clears the hooks
// again.
class RewardHolderTest : public CoinsTest {
protected:
    void SetUp() override {
        LoadScene(kRewardScene);
        // Looks the spawner up on every call instead of capturing it, so a test that changes
        // MainCam later is obeyed. Without a spawner it gives null, the same answer as a spawner
        // without a camera.
        RewardHolder::SpawnerCamera = [] {
            auto* spawner = engine::Engine::Current().FindObjectOfType<FakeRewardSpawner>();
            return spawner ? spawner->RewardCamera() : nullptr;
        };
    }
    /// What the spawner does: placement, manager and text while inactive, then activation.
    RewardHolder& Spawn(engine::Vec3 at) {
        RewardHolder& holder = Get<RewardHolder>("/Reward");
        holder.SetPlacementPosition(at);
        holder.SetManager(&Get<FakeRewardSpawner>("/Spawner"));
        holder.SetText("-1");
        // No frame is stepped after this. The tests read the position and the chosen label as soon
        // as Spawn returns, so activation itself must settle both.
        Object("/Reward").SetActive(true);
        return holder;
    }
};

TEST_F(RewardHolderTest, ShowsOneRandomLabelOverItsWorldPointAndRemovesItselfAfterItsLifetime) {
    // Must be set before Spawn, because activation draws the number. 0.5 of three labels is 1.5,
    // which falls on index 1, the label B.
    engine::Random::Script({0.5f});  // the middle of three labels
    RewardHolder& holder = Spawn({1.0f, 2.0f, 0.0f});
    // Worked out with the scene's own camera and not written as numbers, so the check does not
    // depend on the size of the screen.
    const engine::Vec3 screen = Get<engine::Camera>("/Cam").WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    EXPECT_EQ(Object("/Reward").GetTransform().Position(), screen);
    EXPECT_FALSE(Object("/Reward/A").ActiveSelf());
    EXPECT_TRUE(Object("/Reward/B").ActiveSelf());
    EXPECT_FALSE(Object("/Reward/C").ActiveSelf());
    EXPECT_EQ(holder.currentRewardText.Get(), &Get<Text>("/Reward/B"));
    EXPECT_EQ(Get<Text>("/Reward/C").text, "-1") << "every label carries the text";

    // 1.9 s and then 2.1 s bracket the holder's destroyAfter of 2 s.
    AdvanceScaled(1.9);
    EXPECT_NE(engine().Find("/Reward", true), nullptr);
    AdvanceScaled(0.2);
    EXPECT_EQ(Get<FakeRewardSpawner>("/Spawner").removed, std::vector<std::string>{"Reward"});
    EXPECT_EQ(engine().Find("/Reward", true), nullptr);
}

TEST_F(RewardHolderTest, AHolderHiddenBeforeItsTimeIsNotRemoved) {
    Spawn({0.0f, 0.0f, 0.0f});
    AdvanceScaled(1.0);
    Object("/Reward").SetActive(false);
    // Three seconds in all, well past the two-second lifetime. The removal has to be called off by
    // the hiding and not merely put back by it.
    AdvanceScaled(2.0);
    EXPECT_TRUE(Get<FakeRewardSpawner>("/Spawner").removed.empty());
    EXPECT_NE(engine().Find("/Reward", true), nullptr);
}

TEST_F(RewardHolderTest, FallsBackOnTheStoryCameraAndStaysPutWithoutAnyCamera) {
    // The spawner's hook now answers null, which is what makes the holder turn to the story
    // camera.
    Get<FakeRewardSpawner>("/Spawner").MainCam = nullptr;
    RewardHolder::StoryCamera = [] { return engine::Engine::Current().Find("/Cam")->GetComponent<engine::Camera>(); };
    Spawn({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(Object("/Reward").GetTransform().Position(),
              Get<engine::Camera>("/Cam").WorldToScreenPoint({0.0f, 1.0f, 0.0f}));

    // Hidden first because Spawn works by activating the holder, and activating one that is
    // already active would start nothing.
    Object("/Reward").SetActive(false);
    RewardHolder::StoryCamera = nullptr;
    // The holder has its own camera reference as well. It is cleared so that a camera from the
    // first showing cannot serve the second.
    Get<RewardHolder>("/Reward").mainCam = nullptr;
    // A known start that differs from the (3, 3, 0) asked for next, so staying put can be told
    // apart from being placed.
    Object("/Reward").GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Spawn({3.0f, 3.0f, 0.0f});
    EXPECT_EQ(Object("/Reward").GetTransform().Position(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no camera to place the text"));
}

}  // namespace
}  // namespace game
