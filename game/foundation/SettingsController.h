#pragma once
// SettingsController: the settings dialog (music and sound toggles, the language choice). It sits on the dialog's
// root object; the parent of that object holds the dialog's canvas.
//
// Every action plays the click sound first, except that a change made while the event system's selected object is
// `settingButton` is silent: opening the dialog with that button clicks once (SettingsButtonPressed), and the
// write-back the dialog does when it is enabled stays quiet.
//
// When enabled: the first time ever, the language is set to English; then the stored music, sound and language
// settings are read and applied again (written back with their volume factors and flushed, and the on/off buttons,
// the music source and the language toggles follow them).
//
// Languages: the ids of the string tables (StringTableFor). A language id without a table is refused with a
// warning: the stored language and the texts stay as they are.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle.h uses the group type inline

namespace game {

class SettingsController final : public engine::Component {
    SOAK_COMPONENT(SettingsController)
public:
    /// Shown while music is on.
    engine::Ref<engine::SceneObject> musicOnBtn;
    /// Shown while music is off.
    engine::Ref<engine::SceneObject> musicOffBtn;
    engine::Ref<engine::SceneObject> soundOnBtn;
    engine::Ref<engine::SceneObject> soundOffBtn;
    /// One toggle per language; the index is the language id.
    std::vector<engine::Ref<engine::Toggle>> languageToggles;
    /// The button that opens the dialog.
    engine::Ref<engine::SceneObject> settingButton;
    /// The language id read when the dialog was enabled.
    int langSelected = 0;

    /// The string table of a language id: 0 English, 1 simplified Chinese, 2 Vietnamese; none for other ids.
    static std::optional<std::string_view> StringTableFor(int languageId);

    /// 1 once the dialog has set the language for the first time.
    static int FirstTimeLanguage();
    static void SetFirstTimeLanguage(int value);

    /// Shows the dialog, its canvas drawn as a screen overlay.
    void SettingsButtonPressed();
    /// Hides the dialog, its canvas back to camera rendering.
    void CloseSettingsDialog();
    void MusicButtonPressed(bool MusicStatus);
    void SoundButtonPressed(bool SoundStatus);
    /// Stores a language id with a string table, flushes, and loads that table into the scene's localisation.
    void LanguageChanged(int selectedLang);
    /// Toggle i on exactly when i is `langSelected` (without running the toggles' change events).
    void InitToggles();

protected:
    void OnEnable() override;

private:
    /// The click sound, unless the selected UI object is the settings button.
    void ClickUnlessFromSettingButton();
    void SetDialogCanvasMode(bool overlay);
};

}  // namespace game
