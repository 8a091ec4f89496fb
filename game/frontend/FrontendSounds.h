#pragma once
// The front end's calls on the scene's sound controller: each plays only when the scene has one.

namespace game {

/// The button-click sound of the scene's SoundAndMusicController, if any.
void PlayFrontendClick();
/// The store-purchase sound of the scene's SoundAndMusicController, if any.
void PlayFrontendPurchase();

}  // namespace game
