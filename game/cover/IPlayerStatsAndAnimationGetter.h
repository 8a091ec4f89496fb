#pragma once
// IPlayerStatsAndAnimationGetter: how things that hit the cover player (enemy projectiles) reach its health and its
// animation state from the collider they touched. The player's cover controller implements it; each getter fetches
// the sibling component the first time it is asked (or after the old one was destroyed).

namespace game {

class PlayerAnimationController;
class PlayerStats;

class IPlayerStatsAndAnimationGetter {
public:
    virtual ~IPlayerStatsAndAnimationGetter() = default;
    /// The character's animation state machine; null when the character has none.
    virtual PlayerAnimationController* GetPlayerAnimationController() = 0;
    /// The character's health; null when the character has none.
    virtual PlayerStats* GetPlayerStats() = 0;
};

}  // namespace game
