/*
 * Runs the settings dialog: it turns button presses into stored preferences and pushes each change
 * on to the volumes, the scene's music and the string table. Enabling the dialog reads the stored
 * values and sends music and sound through the same handlers a press uses, so the buttons, the
 * store and the audio agree from the start. The handlers click first, then store, flush and update
 * what is shown. The sound controller and the localisation manager are optional, and their steps
 * are skipped while they are absent.
 */
#include "game/foundation/SettingsController.h"

#include <array>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/foundation/SoundManager.h"

namespace game {

namespace {

/// String tables by language id.
constexpr std::array<std::string_view, 3> kStringTables = {"localizedText_en", "localizedText_chinese_simplified",
                                                           "localizedText_vietnamese"};

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::optional<std::string_view> SettingsController::StringTableFor(int languageId) {
    // Checked before the cast to size_t, which would turn -1 into a huge index. With three tables,
    // ids 0 to 2 pass and 3 gives nullopt.
    if (languageId < 0 || languageId >= static_cast<int>(kStringTables.size())) return std::nullopt;
    return kStringTables[static_cast<size_t>(languageId)];
}

int SettingsController::FirstTimeLanguage() {
    return keys::Get(keys::FirstTimeLanguage);
}
void SettingsController::SetFirstTimeLanguage(int value) {
    keys::Set(keys::FirstTimeLanguage, value);
}

void SettingsController::OnEnable() {
    // Must come before SelectedLanguage is read below, so that the first run already sees language
    // 0.
    if (FirstTimeLanguage() == 0) {
        keys::Set(keys::SelectedLanguage, 0);
        SetFirstTimeLanguage(1);
    }
    const int music = keys::Get(keys::Music);
    const int sound = keys::Get(keys::Sound);
    // InitToggles compares against langSelected, so this has to be set first.
    langSelected = keys::Get(keys::SelectedLanguage);
    InitToggles();
    // Only a stored 1 counts as on; any other value is treated as off and written back as 0.
    MusicButtonPressed(music == 1);
    SoundButtonPressed(sound == 1);
}

void SettingsController::ClickUnlessFromSettingButton() {
    // With no settingButton set, this test is skipped and the click is played.
    if (settingButton && engine::EventSystem::Current().SelectedObject() == settingButton.Get()) return;
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
}

void SettingsController::SetDialogCanvasMode(bool overlay) {
    // Only the direct parent is searched. Without a canvas there the mode stays as it was, and the
    // callers still show or hide the dialog.
    engine::SceneObject* parent = Object().Parent();
    engine::Canvas* canvas = parent ? parent->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) {
        engine::Log::Warning("SettingsController on {}: no canvas on the parent object", Object().Path());
        return;
    }
    canvas->renderMode = overlay ? engine::RenderMode::ScreenSpaceOverlay : engine::RenderMode::ScreenSpaceCamera;
}

void SettingsController::SettingsButtonPressed() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
    // Set before the object is activated, so the dialog's canvas is already an overlay when
    // OnEnable runs.
    SetDialogCanvasMode(true);
    Object().SetActive(true);
}

void SettingsController::CloseSettingsDialog() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
    SetDialogCanvasMode(false);
    Object().SetActive(false);
}

void SettingsController::MusicButtonPressed(bool MusicStatus) {
    ClickUnlessFromSettingButton();
    SoundManager::SetMusicVolume(MusicStatus ? 1.0f : 0.0f);
    keys::Set(keys::Music, MusicStatus ? 1 : 0);
    // One flush covers both the volume factor and the flag written just above.
    engine::Prefs::Save();
    SetShown(musicOffBtn, !MusicStatus);
    SetShown(musicOnBtn, MusicStatus);
    if (SoundAndMusicController::Instance) {
        if (MusicStatus)
            SoundAndMusicController::Instance->PlayMusic();
        else
            SoundAndMusicController::Instance->MuteMusic();
    }
}

void SettingsController::SoundButtonPressed(bool SoundStatus) {
    // Runs before the new flag is stored, and the click itself obeys the old one: switching sound
    // off is still heard, while switching it on from off is silent.
    ClickUnlessFromSettingButton();
    // Unlike music, no source needs switching here, because SoundAndMusicController reads the
    // Sound flag each time it starts an effect.
    SoundManager::SetSoundVolume(SoundStatus ? 1.0f : 0.0f);
    keys::Set(keys::Sound, SoundStatus ? 1 : 0);
    engine::Prefs::Save();
    SetShown(soundOffBtn, !SoundStatus);
    SetShown(soundOnBtn, SoundStatus);
}

void SettingsController::LanguageChanged(int selectedLang) {
    ClickUnlessFromSettingButton();
    const std::optional<std::string_view> table = StringTableFor(selectedLang);
    // Leaves before anything is stored, so an id such as 3 changes neither the preference nor the
    // loaded texts.
    if (!table) {
        engine::Log::Warning("SettingsController: language id {} has no string table; keeping language {}",
                             selectedLang, keys::Get(keys::SelectedLanguage));
        return;
    }
    keys::Set(keys::SelectedLanguage, selectedLang);
    engine::Prefs::Save();
    if (LocalizationManager::Instance) LocalizationManager::Instance->LoadLocalizedText(std::string(*table));
}

void SettingsController::InitToggles() {
    // The index is the language id, so an unset entry is skipped without shifting the ones after
    // it. With langSelected 2 and three toggles, only the last is on.
    for (size_t i = 0; i < languageToggles.size(); ++i)
        if (engine::Toggle* toggle = languageToggles[i].Get())
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == langSelected);
}

REFLECT_COMPONENT(SettingsController,
                  FIELDS(musicOnBtn, musicOffBtn, soundOnBtn, soundOffBtn, languageToggles, settingButton,
                         langSelected),
                  OPERATIONS(SettingsButtonPressed, CloseSettingsDialog, MusicButtonPressed, SoundButtonPressed,
                             LanguageChanged, InitToggles));

}  // namespace game
