#pragma once
// CoverStoryHooks: how a cover section played inside a story level reports to that level. The story level sets them
// when it starts a cover section and clears them when it goes. While the selected game mode is the story mode, the
// last cover's clearing calls `levelCompleted` (with the cover chain's 4 s) and the cover player's death calls
// `levelFailed` (5 s, or 1.5 s when the current target is unarmed), in place of the cover mode's own level manager and
// result panels, and every cover enemy's death calls `opponentDied`. Unset, a story-mode cover section logs that no
// story result listens.

#include <functional>

namespace game::CoverStoryHooks {

inline std::function<void(float delay)> levelCompleted;
inline std::function<void(float delay)> levelFailed;
inline std::function<void()> opponentDied;

}  // namespace game::CoverStoryHooks
