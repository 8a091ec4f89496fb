#pragma once
// The autoplay roads, one per mode. Each boots from the first scene, goes from Home into its mode through the real
// widgets, plays it as a player would and prints a line per scene change and per result, then the totals; each
// returns the process exit code (0 when the mode was played to the end asked for).

namespace soak {

class AutoplayDriver;
struct AutoplayOptions;

/// The cover mode (see CoverAutoplay.cpp).
int RunCoverAutoplay(AutoplayDriver& driver, const AutoplayOptions& options);
/// The team battle (see TeamAutoplay.cpp).
int RunTeamAutoplay(AutoplayDriver& driver, const AutoplayOptions& options);
/// The enemy-wave challenge from the Home quest panel (see EnemyWaveAutoplay.cpp).
int RunEnemyWaveAutoplay(AutoplayDriver& driver, const AutoplayOptions& options);
/// The waves mode (see WavesAutoplay.cpp).
int RunWavesAutoplay(AutoplayDriver& driver, const AutoplayOptions& options);
/// The story mode (see StoryAutoplay.cpp).
int RunStoryAutoplay(AutoplayDriver& driver, const AutoplayOptions& options);
/// The older story levels from Home's "Play" (see OlderAutoplay.cpp).
int RunOlderAutoplay(AutoplayDriver& driver, const AutoplayOptions& options);

}  // namespace soak
