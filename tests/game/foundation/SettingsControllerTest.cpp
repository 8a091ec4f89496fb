// The settings dialog: opening and closing, the music and sound switches, the language choice, and what the dialog
// does when it is enabled.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/SettingsController.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/foundation/SoundManager.h"
#include "tests/game/foundation/SoundFixture.h"

namespace game {
namespace {

using engine::AudioSource;
using engine::Prefs;
using engine::UiInput;

// Loads a home scene with the settings dialog and drives it by taps on its buttons. Sounds and
// saves are counted through the sound fixture.
class SettingsControllerTest : public test::SoundFixture {
protected:
    /// Home's settings button opens the dialog, whose root sits under its own camera-rendered canvas.
    void LoadHome() {
        // The dialog starts inactive, so its enabling code runs only when a test opens it. The
        // switch buttons show the current state and pass the opposite: MusicOn is visible while
        // music is on, and pressing it sends false. The speaker's volume of 0.6 is the base value
        // that the sound setting scales.
        LoadScene(R"({ "objects": [ )" + ControllerObject() + R"(,
        { "name": "HomeCanvas", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "SettingsButton", "components": [ { "type": "Button", "onClick": [
                { "target": "@/DialogCanvas/Dialog:SettingsController", "operation": "SettingsButtonPressed" } ] } ] } ] },
        { "name": "DialogCanvas", "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceCamera" } ],
          "children": [
            { "name": "Dialog", "active": false, "components": [ { "type": "SettingsController",
                "musicOnBtn": "@/DialogCanvas/Dialog/MusicOn", "musicOffBtn": "@/DialogCanvas/Dialog/MusicOff",
                "soundOnBtn": "@/DialogCanvas/Dialog/SoundOn", "soundOffBtn": "@/DialogCanvas/Dialog/SoundOff",
                "languageToggles": [ "@/DialogCanvas/Dialog/English", "@/DialogCanvas/Dialog/Chinese",
                                     "@/DialogCanvas/Dialog/Vietnamese" ],
                "settingButton": "@/HomeCanvas/SettingsButton" } ],
              "children": [
                { "name": "MusicOn", "components": [ { "type": "Button", "onClick": [ { "target":
                    "@/DialogCanvas/Dialog:SettingsController", "operation": "MusicButtonPressed", "argument": false } ] } ] },
                { "name": "MusicOff", "components": [ { "type": "Button", "onClick": [ { "target":
                    "@/DialogCanvas/Dialog:SettingsController", "operation": "MusicButtonPressed", "argument": true } ] } ] },
                { "name": "SoundOn", "components": [ { "type": "Button", "onClick": [ { "target":
                    "@/DialogCanvas/Dialog:SettingsController", "operation": "SoundButtonPressed", "argument": false } ] } ] },
                { "name": "SoundOff", "components": [ { "type": "Button", "onClick": [ { "target":
                    "@/DialogCanvas/Dialog:SettingsController", "operation": "SoundButtonPressed", "argument": true } ] } ] },
                { "name": "Close", "components": [ { "type": "Button", "onClick": [ { "target":
                    "@/DialogCanvas/Dialog:SettingsController", "operation": "CloseSettingsDialog" } ] } ] },
                { "name": "English", "components": [ { "type": "Toggle", "isOn": false } ] },
                { "name": "Chinese", "components": [ { "type": "Toggle", "isOn": false } ] },
                { "name": "Vietnamese", "components": [ { "type": "Toggle", "isOn": false } ] } ] } ] },
        { "name": "Speaker", "components": [ { "type": "AudioSource", "volume": 0.6, "playOnAwake": false },
                                             { "type": "AudioSourceSetter" } ] } ] })");
        Step();
        // Drops whatever was heard during loading, so each test counts clicks from zero.
        ClearHeard();
    }
    // A failed assertion here leaves only this helper, not the calling test, which goes on with
    // its next line.
    void Tap(std::string_view path) { ASSERT_TRUE(UiInput::Tap(path)) << path; }
    // Looks at the button's own flag, so the answer does not depend on the dialog being open.
    bool Shown(std::string_view name) { return Object("/DialogCanvas/Dialog/" + std::string(name)).ActiveSelf(); }
    engine::RenderMode DialogCanvasMode() { return Get<engine::Canvas>("/DialogCanvas").renderMode; }
    // The order matches the language ids 0, 1 and 2 and the order of languageToggles in the scene.
    std::vector<bool> LanguageToggles() {
        std::vector<bool> on;
        for (const char* name : {"English", "Chinese", "Vietnamese"})
            on.push_back(Get<engine::Toggle>("/DialogCanvas/Dialog/" + std::string(name)).IsOn());
        return on;
    }
    SettingsController& Dialog() { return Get<SettingsController>("/DialogCanvas/Dialog"); }
};

TEST_F(SettingsControllerTest, OpeningWithTheSettingsButtonClicksOnceAndWritesTheSettingsBackSilently) {
    LoadHome();
    // Saves are compared as differences, because loading the scene may already have caused some.
    const int savesBefore = Saves();
    Tap("/HomeCanvas/SettingsButton");

    // One click in total, so the two settings that are written back during opening must add none
    // of their own.
    EXPECT_EQ(Heard("click"), 1);
    EXPECT_TRUE(Object("/DialogCanvas/Dialog").ActiveSelf());
    EXPECT_EQ(DialogCanvasMode(), engine::RenderMode::ScreenSpaceOverlay);
    // First opening ever: English is chosen once.
    EXPECT_EQ(Prefs::GetInt("SelectedLanguage", -1), 0);
    // Marks the first-time choice as made, so that later openings leave the stored language alone.
    EXPECT_EQ(Prefs::GetInt("FirstTimeLanguage"), 1);
    EXPECT_EQ(LanguageToggles(), (std::vector<bool>{true, false, false}));
    // The stored (default) settings are written back with their factors and flushed, and the switches follow.
    EXPECT_EQ(Prefs::GetInt("Music", -1), 1);
    // The fallback of -1 tells a value that was really written from one that is missing.
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 1);
    EXPECT_EQ(SoundManager::MusicVolume(), 1.0f);
    EXPECT_EQ(SoundManager::SoundVolume(), 1.0f);
    // Two flushes for the whole opening, the first-time language included.
    EXPECT_EQ(Saves(), savesBefore + 2);
    EXPECT_TRUE(Shown("MusicOn"));
    EXPECT_FALSE(Shown("MusicOff"));
    EXPECT_TRUE(Shown("SoundOn"));
    EXPECT_FALSE(Shown("SoundOff"));
    EXPECT_TRUE(Get<AudioSource>("/Sounds/Music").IsPlaying());

    Tap("/DialogCanvas/Dialog/Close");
    EXPECT_EQ(Heard("click"), 2);
    EXPECT_FALSE(Object("/DialogCanvas/Dialog").ActiveSelf());
    // Closing undoes the change to overlay rendering that opening made.
    EXPECT_EQ(DialogCanvasMode(), engine::RenderMode::ScreenSpaceCamera);
}

TEST_F(SettingsControllerTest, SoundOffSilencesClicksAndScaledSources) {
    LoadHome();
    Tap("/HomeCanvas/SettingsButton");
    // The speaker's volume is brought up to date by a frame. At full sound the factor is 1, so 0.6
    // stays 0.6.
    Step();
    EXPECT_FLOAT_EQ(Get<AudioSource>("/Speaker").volume, 0.6f);
    ClearHeard();
    const int savesBefore = Saves();

    // The visible SoundOn button sends false, which turns the sound off.
    Tap("/DialogCanvas/Dialog/SoundOn");
    EXPECT_EQ(Heard("click"), 1) << "the click comes before the switch";
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    // The factor is stored as well as the switch; the fallback of -1 rules out a missing entry.
    EXPECT_EQ(Prefs::GetFloat("soundVolume", -1.0f), 0.0f);
    EXPECT_EQ(Saves(), savesBefore + 1);
    EXPECT_TRUE(Shown("SoundOff"));
    EXPECT_FALSE(Shown("SoundOn"));

    Tap("/DialogCanvas/Dialog/Close");
    Step();
    // Still 1 from the tap before: closing the dialog with the sound off adds no click.
    EXPECT_EQ(Heard("click"), 1);
    // 0.6 times a factor of 0 gives 0, again after one frame.
    EXPECT_EQ(Get<AudioSource>("/Speaker").volume, 0.0f);

    // Opening is silent because the sound is off, and so is the SoundOff tap, because its click is
    // tried before the switch. The count therefore stays at 1 until the direct call below raises
    // it to 2.
    Tap("/HomeCanvas/SettingsButton");
    Tap("/DialogCanvas/Dialog/SoundOff");
    EXPECT_EQ(Prefs::GetInt("Sound"), 1);
    SoundAndMusicController::Instance->PlayButtonClickSound();
    EXPECT_EQ(Heard("click"), 2);
}

TEST_F(SettingsControllerTest, MusicOffMutesTheScenesMusicAndOnPlaysItAgain) {
    LoadHome();
    Tap("/HomeCanvas/SettingsButton");
    const int savesBefore = Saves();

    Tap("/DialogCanvas/Dialog/MusicOn");
    EXPECT_EQ(Prefs::GetInt("Music", -1), 0);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
    EXPECT_EQ(Saves(), savesBefore + 1);
    // The music source is disabled, not just turned down, so turning music on again has to enable
    // it and start playback.
    EXPECT_FALSE(Get<AudioSource>("/Sounds/Music").Enabled());
    EXPECT_TRUE(Shown("MusicOff"));
    EXPECT_FALSE(Shown("MusicOn"));

    Tap("/DialogCanvas/Dialog/MusicOff");
    EXPECT_EQ(Prefs::GetInt("Music"), 1);
    EXPECT_EQ(SoundManager::MusicVolume(), 1.0f);
    // Playing again, not merely enabled.
    EXPECT_TRUE(Get<AudioSource>("/Sounds/Music").IsPlaying());
}

TEST_F(SettingsControllerTest, EnablingAppliesTheStoredSettingsAndClicksWhenNotOpenedByItsButton) {
    // Stored before the scene is loaded. With the first-time mark already set, opening must keep
    // language 2 instead of choosing English.
    Prefs::SetInt("FirstTimeLanguage", 1);
    Prefs::SetInt("SelectedLanguage", 2);
    Prefs::SetInt("Music", 0);
    LoadHome();
    // Activated directly instead of by a tap, so the settings button is not the selected object.
    // The music and sound write-backs then each click, which gives two.
    Object("/DialogCanvas/Dialog").SetActive(true);

    EXPECT_EQ(Heard("click"), 2) << "the two write-backs click when the settings button is not the selection";
    EXPECT_EQ(Prefs::GetInt("SelectedLanguage"), 2) << "the first-time language is set only once";
    EXPECT_EQ(Dialog().langSelected, 2);
    EXPECT_EQ(LanguageToggles(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Shown("MusicOff"));
    // The stored 0 for music is applied on opening, without a press on the switch.
    EXPECT_FALSE(Get<AudioSource>("/Sounds/Music").Enabled());
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
}

TEST_F(SettingsControllerTest, OnlyLanguageIdsWithAStringTableAreStoredAndLoaded) {
    LoadHome();
    // Added before the dialog is used, so that a language change has something to load its string
    // table.
    engine().CreateObject("Texts").AddComponent<LocalizationManager>();
    Tap("/HomeCanvas/SettingsButton");
    struct Case {
        int id;
        int stored;         // "SelectedLanguage" afterwards
        const char* table;  // the string table loaded last
        bool accepted;
    };
    // The order matters: after 1 and 2 are accepted, the ids 5, 3 and -1 must leave language 2 and
    // its table in place. The final 0 shows that the lowest id is valid while -1 is not.
    const std::vector<Case> table = {
        {1, 1, "localizedText_chinese_simplified", true}, {2, 2, "localizedText_vietnamese", true},
        {5, 2, "localizedText_vietnamese", false},        {3, 2, "localizedText_vietnamese", false},
        {-1, 2, "localizedText_vietnamese", false},       {0, 0, "localizedText_en", true},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.id);
        // Cleared for each row, so a warning from an earlier id cannot count for this one.
        log.Clear();
        const int savesBefore = Saves();
        Dialog().LanguageChanged(row.id);
        // The fallback of -9 matches no row, so a missing entry cannot pass.
        EXPECT_EQ(Prefs::GetInt("SelectedLanguage", -9), row.stored);
        EXPECT_EQ(Prefs::GetString("LocalizedFileName"), row.table);
        // An accepted id costs one flush; a refused one must not write anything.
        EXPECT_EQ(Saves(), savesBefore + (row.accepted ? 1 : 0));
        // Checked both ways: a refused id must be named in a warning, and an accepted one must not
        // be.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "language id " + std::to_string(row.id)), !row.accepted);
    }
}

TEST_F(SettingsControllerTest, StringTablesByLanguageId) {
    EXPECT_EQ(SettingsController::StringTableFor(0), "localizedText_en");
    EXPECT_EQ(SettingsController::StringTableFor(1), "localizedText_chinese_simplified");
    EXPECT_EQ(SettingsController::StringTableFor(2), "localizedText_vietnamese");
    // Ids without a table give an empty result instead of falling back to English, which is how a
    // caller can tell that an id is to be refused.
    EXPECT_FALSE(SettingsController::StringTableFor(3));
    EXPECT_FALSE(SettingsController::StringTableFor(-1));
}

}  // namespace
}  // namespace game
