// Texts in three languages: the string tables of the build, lookups ("~", missing keys), loading (duplicates,
// broken and missing tables), labels refreshed on a language change, and the per-language pictures and logos.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/LoadingLogo.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/LocalizedImageSetter.h"
#include "game/foundation/LocalizedText.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SceneLoadingAndTextComponents.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::LogLevel;

// These names serve twice: as the file names under assets/text without their extension, and as the
// values stored under the LocalizedFileName key.
constexpr const char* kEnglish = "localizedText_en";
constexpr const char* kChinese = "localizedText_chinese_simplified";
constexpr const char* kVietnamese = "localizedText_vietnamese";

/// Small tables: English and Chinese work, the Vietnamese one is broken; more broken shapes besides.
const engine::test::TempDir& TextContent() {
    // Built on first use, shared by the tests and never deleted, so the folder stays valid for all
    // of them. Tests must treat its files as read-only.
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // MenuScreen is the scene that the start-up step moves on to. Its single marker object
        // lets a test see that it has arrived.
        d->Write("scenes/build.json", R"({ "scenes": ["MenuScreen"] })");
        d->Write("scenes/MenuScreen.json", R"({ "objects": [ { "name": "MenuMarker" } ] })");
        // The extra "version" and "note" fields must not disturb loading. The key "two_lines"
        // exists in this table only, so switching to Chinese leaves its label without a text.
        d->Write("assets/text/localizedText_en.json", R"({ "version": 2, "items": [
            { "key": "title", "value": "Soak" }, { "key": "play", "value": "Play" },
            { "key": "two_lines", "value": "Top~Bottom", "note": "ignored" } ] })");
        d->Write("assets/text/localizedText_chinese_simplified.json", R"({ "items": [
            { "key": "title", "value": "淋湿" }, { "key": "play", "value": "开始" } ] })");
        // The JSON breaks off in the middle of an item, so parsing itself fails.
        d->Write("assets/text/localizedText_vietnamese.json", R"({ "items": [ { "key": "title", )");
        // Holds two faults, a repeated key at index 1 and a numeric key at index 2. The good item
        // comes last to show that loading goes on past both.
        d->Write("assets/text/localizedText_dup.json", R"({ "items": [
            { "key": "play", "value": "First" }, { "key": "play", "value": "Second" },
            { "key": 7, "value": "not a text key" }, { "key": "after", "value": "After" } ] })");
        // Well-formed JSON without an "items" list, which is a different failure from text that
        // cannot be parsed.
        d->Write("assets/text/localizedText_noitems.json", R"({ "entries": [] })");
        d->Write("assets/sprites.json", R"({ "word_en": {}, "word_zh": {}, "word_vi": {} })");
        return d;
    }();
    return *dir;
}

// Packs the folder into options within one expression, because the base class has to receive it in
// the constructor's initialiser list.
engine::test::FixtureOptions WithContent(std::filesystem::path dir) {
    engine::test::FixtureOptions options;
    options.contentDir = std::move(dir);
    return options;
}

/// A scene that shows texts: its manager first, then labels (one with both kinds of text, one inactive).
constexpr const char* kLabelsScene = R"({ "objects": [
    { "name": "Texts", "components": [ { "type": "LocalizationManager" } ] },
    { "name": "Title", "components": [ { "type": "Text" }, { "type": "LocalizedText", "key": "title" } ] },
    { "name": "Both", "components": [ { "type": "Text" }, { "type": "TextMesh" },
                                      { "type": "LocalizedText", "key": "play" } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "Text" },
                                                         { "type": "LocalizedText", "key": "play" } ] },
    { "name": "Missing", "components": [ { "type": "Text" }, { "type": "LocalizedText", "key": "nope" } ] },
    { "name": "Lines", "components": [ { "type": "Text" }, { "type": "LocalizedText", "key": "two_lines" } ] } ] })";

class LocalisationTest : public engine::test::GameFixture {
protected:
    // Derived fixtures pass another content folder. The small tables are built only when no folder
    // is given, since a default argument is evaluated only when it is used.
    explicit LocalisationTest(std::filesystem::path content = TextContent().Path())
        : GameFixture(WithContent(std::move(content))) {
        AddRegistration(engine::RegisterUiComponents);
        AddRegistration(RegisterSceneLoadingAndTextComponents);
    }
    // Reads the Text component only. For an object that also has a TextMesh, that one has to be
    // checked separately.
    std::string Shown(std::string_view path) { return Get<engine::Text>(path).text; }
    // Needs a loaded scene with a manager. It looks up Instance on each call, so it also works
    // after a restart has replaced the manager.
    LocalizationManager& Manager() { return *LocalizationManager::Instance; }
};

/// The real string tables of the build.
class BuildStringTablesTest : public LocalisationTest {
protected:
    BuildStringTablesTest() : LocalisationTest(engine::test::ProjectContentDir()) {}
};

TEST_F(BuildStringTablesTest, EveryTableReadsCleanlyHoldsTheCodeKeysAndIsTranslated) {
    LoadScene(R"({ "objects": [ { "name": "Texts", "components": [ { "type": "LocalizationManager" } ] } ] })");
    const std::vector<std::string> codeKeys = {"select",
                                               "selected",
                                               "already bought",
                                               "claimed",
                                               "come back",
                                               "collect",
                                               "eliminate",
                                               "successfully_unlock_all_weapons_description",
                                               "successfully_levels_unlocked_description",
                                               "good_shot",
                                               "excellent_shot",
                                               "great_shot",
                                               "fantastic_shot"};
    // Language names are written in their own language in every table.
    const std::set<std::string> sameInEveryLanguage = {"english", "chinese", "vietnamese"};

    Manager().LoadLocalizedText(kEnglish);
    // A copy on purpose: the loop below loads other tables into the same member, and a reference
    // would then compare each table with itself.
    const auto english = Manager().localizedText;
    // Stops here if English is empty, because the comparisons below would have nothing to measure
    // the other tables against.
    ASSERT_FALSE(english.empty());
    for (const char* table : {kEnglish, kChinese, kVietnamese}) {
        // Emptied for each table, so that a message is blamed on the table that caused it.
        log.Clear();
        Manager().LoadLocalizedText(table);
        EXPECT_TRUE(log.Lines().empty()) << table << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Equal key sets only show that the tables agree with each other. This loop catches a key
        // that the code asks for and all the tables lack.
        for (const std::string& key : codeKeys)
            EXPECT_NE(Manager().GetLocalizedValue(key), "Localized text not found") << table << ": " << key;
        std::set<std::string> keysHere, keysInEnglish;
        for (const auto& [key, value] : Manager().localizedText) {
            keysHere.insert(key);
            EXPECT_FALSE(value.empty()) << table << ": " << key;
            // The name is turned into a std::string so that the text is compared and not the
            // pointer. English is left out because it would equal itself.
            if (table != std::string(kEnglish) && !sameInEveryLanguage.contains(key)) {
                EXPECT_NE(value, english.at(key)) << table << ": " << key << " is not translated";
            }
        }
        for (const auto& [key, value] : english) keysInEnglish.insert(key);
        // Comparing whole sets finds both a key that a translation lacks and one that it has
        // beyond English.
        EXPECT_EQ(keysHere, keysInEnglish) << table;
    }
}

TEST_F(LocalisationTest, LabelsShowTheirTextsWithLineBreaksAndTheMissingText) {
    LoadScene(kLabelsScene);
    EXPECT_TRUE(Manager().GetIsReady());
    EXPECT_EQ(Shown("/Title"), "Soak");
    EXPECT_EQ(Shown("/Both"), "Play");
    // A label with both kinds of text component fills both of them.
    EXPECT_EQ(Get<engine::TextMesh>("/Both").text, "Play");
    EXPECT_EQ(Shown("/Missing"), "Localized text not found");
    // The "~" becomes a line break when the text is looked up, not when the table is loaded, so
    // the stored entry stays as it was written.
    EXPECT_EQ(Shown("/Lines"), "Top\nBottom");
    EXPECT_EQ(Manager().localizedText.at("two_lines"), "Top~Bottom") << "the table keeps the ~";
    EXPECT_EQ(Manager().GetLocalizedValue("~x~"), "Localized text not found");
}

TEST_F(LocalisationTest, LanguageChangeRefreshesEveryLabelInactiveOnesIncluded) {
    LoadScene(kLabelsScene);
    Step();
    // No frame is run after this call, so the labels must be refreshed within the load itself.
    Manager().LoadLocalizedText(kChinese);
    EXPECT_EQ(Shown("/Title"), "淋湿");
    EXPECT_EQ(Get<engine::TextMesh>("/Both").text, "开始");
    EXPECT_EQ(Shown("/Hidden"), "开始") << "refreshed while inactive";
    // A key that the current table lacks gives the missing text. There is no fallback to English
    // for single keys.
    EXPECT_EQ(Shown("/Lines"), "Localized text not found");
    EXPECT_EQ(keys::Get(keys::LocalizedFileName), kChinese);

    // Activation must not bring back the text of the earlier language.
    Object("/Hidden").SetActive(true);
    Step();
    EXPECT_EQ(Shown("/Hidden"), "开始");

    LocalizedText& label = Get<LocalizedText>("/Title");
    label.key = "play";
    // Needed after changing the key by hand: it looks up the new key and writes the text into the
    // label.
    label.updateLocalizedText();
    EXPECT_EQ(Shown("/Title"), "开始");
}

TEST_F(LocalisationTest, FreshInstallLoadsEnglishAndTheNextSceneLoadsTheChosenTable) {
    EXPECT_FALSE(engine::Prefs::HasKey(keys::LocalizedFileName));
    LoadScene(kLabelsScene);
    EXPECT_EQ(Shown("/Title"), "Soak");
    Manager().LoadLocalizedText(kChinese);

    // Restarts with the store kept, so the next manager finds the stored table name and loads
    // Chinese without being told again.
    Restart(true);
    LoadScene(kLabelsScene);
    EXPECT_EQ(Shown("/Title"), "淋湿");
}

TEST_F(LocalisationTest, DuplicateKeyKeepsTheFirstTextAndTheLoadFinishes) {
    // Has to come before the scene, because the manager reads the stored name while the scene
    // loads.
    keys::Set(keys::LocalizedFileName, "localizedText_dup");
    LoadScene(R"({ "objects": [
        { "name": "Texts", "components": [ { "type": "LocalizationManager" } ] },
        { "name": "Boot", "components": [ { "type": "StartupManager" } ] },
        { "name": "Label", "components": [ { "type": "Text" }, { "type": "LocalizedText", "key": "after" } ] } ] })");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "duplicate key \"play\""));
    // Items are counted from 0, so the numeric key in the third item is reported as item 2.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "item 2 has no text \"key\""));
    EXPECT_EQ(Manager().GetLocalizedValue("play"), "First");
    EXPECT_EQ(Manager().GetLocalizedValue("after"), "After") << "items after the duplicate are loaded";
    EXPECT_EQ(Shown("/Label"), "After");
    EXPECT_TRUE(Manager().GetIsReady());

    Step(3);
    EXPECT_NE(engine().Find("MenuMarker"), nullptr) << "the start-up step does not wait forever";
}

TEST_F(LocalisationTest, BrokenOrMissingTableFallsBackToEnglish) {
    // Three ways to be unusable: JSON that is cut short, a table without "items", and a file that
    // does not exist.
    for (const char* table : {kVietnamese, "localizedText_noitems", "localizedText_gone"}) {
        // Starts each round with an empty store and without the previous manager, so no table from
        // an earlier round can stand in for the fallback.
        Restart(false);
        keys::Set(keys::LocalizedFileName, table);
        log.Clear();
        LoadScene(kLabelsScene);
        EXPECT_TRUE(log.Contains(LogLevel::Error, table)) << table;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("String table \"") + table + "\" is unusable"))
            << table;
        EXPECT_EQ(Shown("/Title"), "Soak") << table;
        EXPECT_TRUE(Manager().GetIsReady()) << table;
        // The fallback does not overwrite the stored name, so the same table is tried again on the
        // next start.
        EXPECT_EQ(keys::Get(keys::LocalizedFileName), table) << "the player's choice is kept";
    }
}

TEST_F(LocalisationTest, SecondManagerDestroysItsObjectButStillLoads) {
    LoadScene(kLabelsScene);
    LocalizationManager* first = LocalizationManager::Instance.Get();
    // Makes the copy load Chinese while the first manager holds English, so the checks below can
    // tell which manager answered.
    keys::Set(keys::LocalizedFileName, kChinese);
    // Loaded beside the first scene and not in its place, so the old labels and their manager are
    // still there.
    LoadScene(R"({ "objects": [ { "name": "Copy", "components": [ { "type": "LocalizationManager" } ] } ] })",
              "Second");
    EXPECT_TRUE(log.Contains("Instance Destroyed"));
    // Must be read before the next frame, while the copy still exists.
    EXPECT_EQ(Get<LocalizationManager>("/Copy").GetLocalizedValue("title"), "淋湿") << "the copy still loads";
    EXPECT_EQ(Shown("/Title"), "Soak") << "labels read the live manager";
    Step();
    EXPECT_EQ(engine().Find("Copy"), nullptr);
    EXPECT_EQ(LocalizationManager::Instance.Get(), first);
}

TEST_F(LocalisationTest, PicturesAndLogosFollowTheStoredLanguage) {
    // The setter starts inactive so that a language can be stored before it is first enabled. Its
    // second entry has no target image and must not stop the first from being applied.
    LoadScene(R"({ "objects": [
        { "name": "Word", "components": [ { "type": "Image" } ] },
        { "name": "Pictures", "active": false, "components": [ { "type": "LocalizedImageSetter", "imageData": [
            { "imageToSet": "@/Word", "englishSprite": "sprite:word_en", "chineseSprite": "sprite:word_zh",
              "vietnameseSprite": "sprite:word_vi" }, { "englishSprite": "sprite:word_en" } ] } ] } ] })");
    struct Case {
        int language;
        const char* sprite;
    };
    // 7 is outside the known languages and falls back to the English picture.
    for (const Case& c : {Case{0, "word_en"}, Case{1, "word_zh"}, Case{2, "word_vi"}, Case{7, "word_en"}}) {
        keys::Set(keys::SelectedLanguage, c.language);
        // The picture is chosen on enabling, so each round stores the language first, then
        // activates the object and switches it off again at the end.
        Object("/Pictures").SetActive(true);
        EXPECT_EQ(Get<engine::Image>("/Word").SpriteName(), c.sprite) << "language " << c.language;
        Object("/Pictures").SetActive(false);
    }

    constexpr const char* kLogoScene = R"({ "objects": [
        { "name": "Logo0", "active": false }, { "name": "Logo1", "active": false }, { "name": "Logo2", "active": false },
        { "name": "Boot", "components": [ { "type": "LoadingLogo", "logo": ["@/Logo0", "@/Logo1", "@/Logo2"] } ] } ] })";
    // 1 shows the logo at index 1. 5 is past the end of the list and shows no logo at all, unlike
    // the pictures, which fall back to English.
    for (int language : {1, 5}) {
        Restart(false);
        keys::Set(keys::SelectedLanguage, language);
        LoadScene(kLogoScene);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Object("/Logo" + std::to_string(i)).ActiveSelf(), i == language) << language << " logo " << i;
    }
}

/// A build without any string table.
class NoStringTablesTest : public LocalisationTest {
protected:
    // Empty() is static because it is called before the base class is constructed.
    NoStringTablesTest() : LocalisationTest(Empty().Path()) {}
    static const engine::test::TempDir& Empty() {
        static const engine::test::TempDir* dir = new engine::test::TempDir();
        return *dir;
    }
};

TEST_F(NoStringTablesTest, LabelsShowTheirKeysWhenNoTableCanBeRead) {
    LoadScene(kLabelsScene);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No string table could be read"));
    // Without any table the label shows its own key. The "not found" text is for a key that is
    // missing from a loaded table.
    EXPECT_EQ(Shown("/Title"), "title");
    // Being ready means that loading has ended, not that it succeeded. Otherwise code that waits
    // for the manager would hang in a build without tables.
    EXPECT_TRUE(Manager().GetIsReady());
}

}  // namespace
}  // namespace game
