/*
 * Drives the calendar from the frame update: while the network is reachable, OnUpdate keeps
 * starting a short check routine, and CheckTime first lets ApplyOpeningRule change the store, then
 * redraws the days from it. The drawing passes run in a fixed order, each overriding the one
 * before, and the last reads the buttons they left. Claim replaces the check with its own routine,
 * which writes the store, shows the reward and hides the calendar. Two running flags keep checks
 * from overlapping each other or a claim, so whatever stops the routines must also clear the
 * flags.
 */
#include "game/frontend/QvDailyRewardSystem.h"

#include <string_view>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Network.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SceneShortcuts.h"
#include "game/frontend/DailyRewardTimer.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/QvRewardPanel.h"

namespace game {

namespace {

using engine::Prefs;
using engine::UtcClock;

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

/// Writes and saves an int key, only when it changes.
void WriteInt(const std::string& key, int value) {
    // The HasKey test matters when the value equals what GetInt gives for a missing key: the key
    // is still created.
    if (Prefs::HasKey(key) && Prefs::GetInt(key) == value) return;
    Prefs::SetInt(key, value);
    Prefs::Save();
}

void WriteClaimTicks(int64_t ticks) {
    // Ticks are 64-bit, so they are kept as decimal text, which ApplyOpeningRule reads back
    // through ParseTicks.
    keys::Set(keys::LastSuccessfulRewardClaimTicks, std::to_string(ticks));
    Prefs::Save();
}

bool AllOwned(const QvDailyRewardSystem::RewardDayStr& record) {
    // One key still at 0 makes the day claimable. An empty list returns true, so a record with
    // hasPlayerPrefs set and no keys reads as owned.
    for (const std::string& key : record.playerPrefName) {
        if (Prefs::GetInt(key) == 0) return false;
    }
    return true;
}

}  // namespace

// Only the field of the selected unit counts: with Minutes and rewardInMinutes 1 the interval is
// one minute, whatever rewardInHours holds. A value outside the enum leaves the switch and falls
// back to hours.
int64_t QvDailyRewardSystem::IntervalTicks() const {
    switch (rewardIn) {
        case RewardIn::Hours: return rewardInHours * UtcClock::kTicksPerHour;
        case RewardIn::Minutes: return rewardInMinutes * UtcClock::kTicksPerMinute;
        case RewardIn::Seconds: return rewardInSeconds * UtcClock::kTicksPerSecond;
    }
    engine::Log::Error("QvDailyRewardSystem: unknown interval unit {0}; using hours", static_cast<int>(rewardIn));
    return rewardInHours * UtcClock::kTicksPerHour;
}

void QvDailyRewardSystem::EnableRewardPanel() {
    Object().SetActive(true);
}

void QvDailyRewardSystem::DisableRewardPanel() {
    Object().SetActive(false);
}

void QvDailyRewardSystem::OnEnable() {
    Show(playersHolder, false);
    // Cached for the whole time the calendar is shown; a change to the interval fields takes
    // effect at the next enable.
    _rewardTimeInTicks = IntervalTicks();
    // No day can be pressed until the first check has read the store.
    for (const RewardDayStr& record : days) SetInteractable(record.claimButton, false);
    Show(daysHolder, false);
    Show(loadingPanel, true);
    Show(comeBackHolder, false);
    PlayFrontendPurchase();
}

void QvDailyRewardSystem::OnUpdate() {
    if (engine::Network::IsReachable()) {
        Show(noInternetPanel, false);
        // A new check starts once the previous one has ended, so the countdown and buttons keep
        // refreshing. During a claim none starts, which leaves the claim's own display alone.
        if (!_checkTimeRoutineRunning && !_claimingRoutineRunning) StartRoutine(CheckTimeRoutine());
        return;
    }
    Show(loadingPanel, false);
    Show(comeBackHolder, false);
    Show(daysHolder, false);
    Show(noInternetPanel, true);
}

void QvDailyRewardSystem::OnDisable() {
    Show(playersHolder, true);
    StopRoutines();
}

void QvDailyRewardSystem::OnDestroy() {
    StopRoutines();
}

// A stopped routine never reaches the line that clears its flag. Left true, either flag would keep
// OnUpdate from starting another check.
void QvDailyRewardSystem::StopRoutines() {
    StopAllRoutines();
    _checkTimeRoutineRunning = false;
    _claimingRoutineRunning = false;
}

engine::Routine QvDailyRewardSystem::CheckTimeRoutine() {
    _checkTimeRoutineRunning = true;
    co_await engine::NextFrame();
    CheckTime();
    _checkTimeRoutineRunning = false;
}

void QvDailyRewardSystem::CheckTime() {
    // Must come first: the rule may open a day that ShowLockStates then reads from the store.
    const int64_t elapsed = ApplyOpeningRule();
    Show(loadingPanel, false);
    Show(daysHolder, true);
    ShowLockStates();
    ShowOwnedRewards();
    ShowClaimedDays();
    ShowComeBack(elapsed);
}

int64_t QvDailyRewardSystem::ApplyOpeningRule() {
    _currentTimeInTicks = UtcClock::NowTicks();
    _currentTime = UtcClock::ToDateTime(_currentTimeInTicks);
    const int64_t now = _currentTimeInTicks;
    // The first run also stores the current time as a claim time, so the code below finds a value
    // to measure from although nothing was claimed.
    if (keys::Get(keys::FirstTimeDailyRewardSystem) == 0) {
        WriteInt(std::string(keys::FirstTimeDailyRewardSystem.name), 1);
        WriteInt(keys::DayLocked(1), 1);
        WriteClaimTicks(now);
    }
    const std::string stored = keys::Get(keys::LastSuccessfulRewardClaimTicks);
    const std::optional<int64_t> last = ParseTicks(stored);
    if (!last) {
        engine::Log::Warning("QvDailyRewardSystem: unreadable claim time \"{0}\"; the timer restarts", stored);
        // Returning 0 makes the countdown begin at the full interval, in line with the time just
        // written.
        WriteClaimTicks(now);
        return 0;
    }
    const int64_t elapsed = now - *last;
    // With a 24-hour interval, 30 hours since the last claim opens the next day, while 50 hours
    // only restarts the timer. Days already open stay open, since nothing here writes 0 to their
    // key.
    switch (CalendarStepFor(elapsed, _rewardTimeInTicks)) {
        case CalendarStep::OpenNextDay: {
            // With days 1 and 2 claimed this is day 3. While an open day is still unclaimed, it is
            // that same day again and WriteInt writes nothing. After the last record there is no
            // such day, and the step is skipped.
            const int next = LastClaimedDay() + 1;
            if (IsDayAvailable(next)) WriteInt(keys::DayLocked(next), 1);
            break;
        }
        case CalendarStep::RestartTimer: WriteClaimTicks(now); return 0;
        case CalendarStep::Nothing: break;
    }
    return elapsed;
}

void QvDailyRewardSystem::ShowLockStates() {
    for (const RewardDayStr& record : days) {
        const bool open = !IsClaimLocked(record.day);
        SetInteractable(record.claimButton, open);
        Show(record.lockImg, !open);
    }
}

// Runs after ShowLockStates, because it disables buttons and shows lock images which that pass has
// just set the other way for open days.
void QvDailyRewardSystem::ShowOwnedRewards() {
    for (const RewardDayStr& record : days) {
        if (!record.hasPlayerPrefs || !AllOwned(record)) continue;
        SetInteractable(record.claimButton, false);
        SetLabel(record.claimText, Localized("already bought"));
        Show(record.lockImg, true);
    }
}

// Runs after ShowOwnedRewards: a claim sets the reward keys, so a claimed day may count as owned
// too, and "claimed" has to be the label that stays.
void QvDailyRewardSystem::ShowClaimedDays() {
    for (const RewardDayStr& record : days) {
        if (!IsClaimed(record.day)) continue;
        SetInteractable(record.claimButton, false);
        SetLabel(record.claimText, Localized("claimed"));
    }
}

void QvDailyRewardSystem::ShowComeBack(int64_t elapsed) {
    for (const RewardDayStr& record : days) {
        // The buttons themselves tell whether a day can be claimed, so this pass is valid only
        // after the other three.
        if (record.claimButton && record.claimButton->Interactable()) {
            Show(comeBackHolder, false);
            return;
        }
    }
    Show(comeBackHolder, true);
    // The time left is the interval minus the elapsed ticks: 20 hours into a 24-hour interval
    // leaves 4 hours.
    SetLabel(comeBackText, Localized("come back") + ": " + ComeBackCountdown(_rewardTimeInTicks - elapsed));
}

void QvDailyRewardSystem::Claim(int day) {
    const int index = FindDayIndexById(day);
    if (index < 0 || IsClaimLocked(day) || IsClaimed(day)) {
        engine::Log::Warning("QvDailyRewardSystem: day {0} cannot be claimed", day);
        return;
    }
    // Cancels a check that is still waiting for its frame. The flag is set after this call, which
    // clears it, and before the routine starts.
    StopRoutines();
    _claimingRoutineRunning = true;
    StartRoutine(ClaimRoutine(day));
}

engine::Routine QvDailyRewardSystem::ClaimRoutine(int day) {
    // The index is valid because Claim has already found the record. The keys are copied, so the
    // routine does not depend on `days` across its waits.
    const std::vector<std::string> rewardKeys = days[FindDayIndexById(day)].playerPrefName;
    for (const std::string& key : rewardKeys) {
        Prefs::SetInt(key, 1);
        engine::Log::Info("{0}--{1}", key, Prefs::GetInt(key));
    }
    // The claim time is that of the last check; a claim before any check in this run takes the time now.
    const int64_t claimTicks = _currentTimeInTicks != 0 ? _currentTimeInTicks : UtcClock::NowTicks();
    // All the claim's writes come before the first co_await, so disabling the calendar, which
    // stops the routine, cannot split them.
    Prefs::SetInt(keys::RewardDayClaimed(day), 1);
    Prefs::SetInt(keys::DayLocked(day), 1);
    keys::Set(keys::LastSuccessfulRewardClaimTicks, std::to_string(claimTicks));
    Prefs::Save();
    // Waits one frame per reward key: three keys take three frames, none takes no wait.
    for (size_t i = 0; i < rewardKeys.size(); ++i) co_await engine::NextFrame();
    ShowClaimedDays();
    if (rewardPanel) rewardPanel->EnableRewardPanel(day);
    co_await engine::NextFrame();
    // Cleared before the object is deactivated, as that leads to OnDisable, which stops this
    // routine.
    _claimingRoutineRunning = false;
    Object().SetActive(false);
}

int QvDailyRewardSystem::FindDayIndexById(int day) const {
    for (size_t i = 0; i < days.size(); ++i) {
        if (days[i].day == day) return static_cast<int>(i);
    }
    return -1;
}

bool QvDailyRewardSystem::IsClaimed(int day) {
    // Exactly 1 counts as claimed, whereas a day is open for any value other than 0.
    return Prefs::GetInt(keys::RewardDayClaimed(day)) == 1;
}

bool QvDailyRewardSystem::IsClaimLocked(int day) {
    return Prefs::GetInt(keys::DayLocked(day)) == 0;
}

int QvDailyRewardSystem::LastClaimedDay() const {
    int last = 0;
    for (const RewardDayStr& record : days) {
        // Stops at the first gap: with days 1, 2 and 4 claimed the result is 2, so day 3 is the
        // next to open. This relies on `days` being in day order.
        if (!IsClaimed(record.day)) break;
        last = record.day;
    }
    return last;
}

// Day numbers start at 1 because LastClaimedDay uses 0 for "none claimed", and adding 1 then gives
// the first day.
REFLECT_RECORD(QvDailyRewardSystem::RewardDayStr,
               FIELDS(name, day, claimButton, claimText, lockImg, hasPlayerPrefs, playerPrefName),
               RULES(AtLeast(day, 1)));

REFLECT_COMPONENT(QvDailyRewardSystem,
                  FIELDS(days, rewardIn, rewardInHours, rewardInMinutes, rewardInSeconds, noInternetPanel, daysHolder,
                         loadingPanel, comeBackHolder, playersHolder, comeBackText, rewardPanel),
                  RULES(AtLeast(rewardInHours, 0), AtLeast(rewardInMinutes, 0), AtLeast(rewardInSeconds, 0)),
                  OPERATIONS(EnableRewardPanel, DisableRewardPanel, Claim));

}  // namespace game
