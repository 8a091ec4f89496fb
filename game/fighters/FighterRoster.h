#pragma once
// Every fighter that exists on this thread, so that a fighter about to call others into its fight can first ask
// whether any fighter could answer at all (one without an enemy of its own that accepts calls), and skip the sphere
// search around it when none could: in a running fight everyone already has an enemy, and the search every frame
// would find no one to call. Each fighter holds a RosterEntry for its lifetime; engines live on one thread each, so
// the roster is per thread (fighters of another engine on the same thread only make the answer more often yes).

#include <span>

#include "engine/content/LayerMask.h"
#include "engine/core/Math.h"

namespace game {

class TovekAI;

/// Keeps its fighter on the roster while it lives. Not copyable: a copy would not know its own fighter.
class RosterEntry {
public:
    explicit RosterEntry(TovekAI& fighter);
    ~RosterEntry();
    RosterEntry(const RosterEntry&) = delete;
    RosterEntry& operator=(const RosterEntry&) = delete;

private:
    TovekAI& fighter_;
};

/// The fighters alive on this thread, in the order they were made.
std::span<TovekAI* const> FightersOnRoster();

/// Whether a call from `caller` that searches a sphere (`center`, `radius`) on `layers` could turn any fighter into
/// the fight: one other than the caller with no enemy, that took its last enemy no later than the caller did,
/// accepts calls from others and has a collider on its own object, on one of `layers`, near enough to be found.
bool AnyFighterAnswersCallFrom(const TovekAI& caller, engine::Vec3 center, float radius, engine::LayerMask layers);

}  // namespace game
