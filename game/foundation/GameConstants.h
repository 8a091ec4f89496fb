#pragma once
// Names shared by the older screens: preference keys and scene names. The key names come from the key table
// (PrefKeys.h) so there is one spelling of each; the rest are scene names or names that are never stored.

#include <string_view>

#include "game/foundation/PrefKeys.h"

namespace game {

class GameConstants {
public:
    // Scene names. The main menu scene is "Home".
    static constexpr std::string_view Final = "Final";
    static constexpr std::string_view Garage = "Garage";
    static constexpr std::string_view MainMenu = "Home";
    static constexpr std::string_view Gameplay = "Gameplay";
    static constexpr std::string_view LevelSelection = "LevelSelection";

    // Keys of the store (see PrefKeys.h).
    static constexpr std::string_view LevelCoins = keys::LevelCoins.name;
    static constexpr std::string_view LevelEvent = keys::LevelEvent.name;
    static constexpr std::string_view Level_Complete = keys::LevelComplete.name;
    static constexpr std::string_view Music = keys::Music.name;
    static constexpr std::string_view Sound = keys::Sound.name;
    static constexpr std::string_view TotalCoins = keys::TotalCoins.name;
    static constexpr std::string_view TotalScore = keys::TotalScore.name;
    static constexpr std::string_view TotalLevels = keys::TotalLevels.name;
    static constexpr std::string_view SelectedLevel = keys::SelectedLevel.name;
    static constexpr std::string_view SelectedPlayer = keys::SelectedPlayer.name;
    static constexpr std::string_view SelectedWeapon = keys::SelectedWeapon.name;
    static constexpr std::string_view SelectedLanguage = keys::SelectedLanguage.name;
    static constexpr std::string_view UnlockedAllLevels = keys::UnlockedAllLevels.name;
    static constexpr std::string_view LocalizedFileName = keys::LocalizedFileName.name;
    static constexpr std::string_view UnlockedAllWeapons = keys::UnlockedAllWeapons.name;
    static constexpr std::string_view UnlockedLevelsCount = keys::UnlockedLevelsCount.name;
    static constexpr std::string_view Rcc_Controls_help = keys::RccControlsHelp.name;
    static constexpr std::string_view Slide_Controls_help = keys::SlideControlsHelp.name;
    static constexpr std::string_view Ground_Texture = keys::GroundTexture.name;
    static constexpr std::string_view Water_Color = keys::WaterColor.name;
    static constexpr std::string_view First_time_grenade_help = keys::FirstTimeGrenadeHelp.name;
    static constexpr std::string_view Slide_level_help = keys::SlideLevelHelp.name;
    static constexpr std::string_view Rate_Us_Start = keys::RateUsDialogueStart.name;
    static constexpr std::string_view Mode_Selection = keys::ModeSelection.name;
    static constexpr std::string_view Cover_Mode_Selected_Level = keys::CoverModeSelectedLevel.name;
    static constexpr std::string_view CasualMode_UnlockedLevelsCount = keys::CasualModeUnlockedLevelsCount.name;

    // Names that are never stored.
    static constexpr std::string_view LevelScore = "LevelScore";
    static constexpr std::string_view LevelStars = "LevelStars";
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view FirstTime = "FirstTime";
    static constexpr std::string_view TotalStars = "TotalStars";
    static constexpr std::string_view Rfps_Controls_help = "RFPS_CONTROLS_HELP";
    static constexpr std::string_view First_time_fire_help = "FIRST_TIME_FIRE_HELP";
    static constexpr std::string_view under_water_help = "UNDER_WATER_HELP";
    static constexpr std::string_view Above_water_help = "ABOVE_WATER_HELP";
    static constexpr std::string_view Rate_Us_Dialoge = "RATE_US_DIALOGUE";

    /// Number of cover levels of the older level list.
    static constexpr int Cover_Mode_Total_Levels = 7;
    static constexpr int rewardedCheckFirstTime = 0;

    // Carried for the older screens; nothing reads them.
    static inline int rateUsCheck = -1;
    static inline bool FirstPersonCamPerspective = false;
};

}  // namespace game
