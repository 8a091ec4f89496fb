/*
 * Keeps one pulse counter per haptic type and an on/off switch in a state object that every call
 * fetches through PerEngine, so the class needs no instance.
 */
#include "engine/packages/Haptics.h"

#include <array>

#include "engine/services/PerEngine.h"

namespace engine {
namespace {
struct HapticState {
    // Indexed by the HapticType value, so a new enumerator needs another slot here.
    std::array<int, 7> counts{};
    bool enabled = true;
};
HapticState& S() {
    return detail::PerEngine<HapticState>();
}
}  // namespace

void Haptics::Play(HapticType type) {
    if (S().enabled) ++S().counts[static_cast<size_t>(type)];
}
int Haptics::Count(HapticType type) {
    return S().counts[static_cast<size_t>(type)];
}
int Haptics::TotalCount() {
    int n = 0;
    for (int c : S().counts) n += c;
    return n;
}
void Haptics::ResetCounts() {
    S().counts.fill(0);
}
bool Haptics::Enabled() {
    return S().enabled;
}
void Haptics::SetEnabled(bool enabled) {
    S().enabled = enabled;
}

}  // namespace engine
