/*
 * Keeps the balance in one stored integer. Add and Spend both write through Change, which applies
 * the limits, while Set applies its own lower limit.
 */
#include "game/foundation/Coins.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/foundation/PrefKeys.h"

namespace game::coins {
namespace {

/// Writes `balance + change`, worked out in 64 bits, within [min(0, balance), largest int].
int Change(int balance, int64_t change) {
    // A balance of 50 changed by -80 gives 0; a stored -20 changed by -5 has the floor -20 and
    // stays there.
    const int64_t lowest = std::min<int64_t>(balance, 0);
    const int64_t next = std::clamp<int64_t>(balance + change, lowest, std::numeric_limits<int>::max());
    keys::Set(keys::TotalCoins, static_cast<int>(next));
    return static_cast<int>(next);
}

}  // namespace

int Balance() {
    return keys::Get(keys::TotalCoins);
}

int Add(int amount) {
    return Change(Balance(), amount);
}

bool Spend(int price) {
    const int balance = Balance();
    if (balance < price) return false;
    // Widened before the minus sign, because the smallest int has no positive counterpart in 32
    // bits.
    Change(balance, -static_cast<int64_t>(price));
    return true;
}

void Set(int balance) {
    keys::Set(keys::TotalCoins, std::max(balance, 0));
}

}  // namespace game::coins
