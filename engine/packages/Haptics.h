#pragma once
// Haptics: short vibration pulses of the device. Headless every pulse is counted by kind (for tests), unless
// haptics are switched off. Counts live with the current engine.

#include <string_view>

namespace engine {

enum class HapticType { LightImpact, MediumImpact, HeavyImpact, Selection, Success, Warning, Failure };

class Haptics {
public:
    static void Play(HapticType type);
    static void LightImpact() { Play(HapticType::LightImpact); }
    static void MediumImpact() { Play(HapticType::MediumImpact); }
    static void HeavyImpact() { Play(HapticType::HeavyImpact); }

    static int Count(HapticType type);
    static int TotalCount();
    static void ResetCounts();
    /// Off: pulses are ignored (not counted). On by default.
    static bool Enabled();
    static void SetEnabled(bool enabled);
};

}  // namespace engine
