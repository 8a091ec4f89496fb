#pragma once
// The coin balance ("TotalCoins"): the one place that changes it. Every grant, spend and reset of the balance goes
// through these, so that the arithmetic cannot overflow an int however large a reward or a stored balance is:
//  - a grant stops at the largest int (a full purse keeps its coins, nothing wraps round to a debt);
//  - taking coins away (a negative grant) stops at 0, and never lowers a balance that an older store already holds
//    below 0;
//  - a spend is refused, changing nothing, when the balance does not cover it.
// None of them flushes the store, raises an event or shows anything: the callers do what each of them does.

namespace game::coins {

/// The current balance.
int Balance();
/// Adds `amount` (negative: takes coins away) within the limits above; returns the new balance.
int Add(int amount);
/// Takes `price` coins when the balance covers it (true); false, and nothing changes, when it does not. A negative
/// price gives coins back, within the limits above.
bool Spend(int price);
/// Replaces the balance (developer and testing presets); a negative value is stored as 0.
void Set(int balance);

}  // namespace game::coins
