#pragma once
// QvDailyRewardSystem: the Home daily reward calendar. Days open one at a time, in order, on the device's UTC
// clock: day 1 on the first run, each later day once more than one claim interval has passed since the last claim;
// staying away two intervals or more restarts the timer instead. Claiming a day sets its reward keys to 1 and shows
// the reward panel. The clock arithmetic lives in DailyRewardTimer.h.
//
// While shown, with internet reachability, a two-frame check re-reads the store: first-run set-up, the opening
// rule, then the buttons (a day is claimable while open, unclaimed and not already owned), the labels ("claimed",
// "already bought") and, while no day can be claimed, the come-back countdown. Without reachability only the
// no-internet panel shows and nothing is read or written.
//
// Store writes: every write is saved at once, and only a change is written (a day already open is not reopened on
// every check). A claim writes its reward keys, "RewardDayClaimed", "DayLocked" and the claim time together, so
// closing the calendar during the claim's frames cannot leave a day claimed without its time. A claim of a day
// without a record, of a locked day or of a claimed day is refused with a log line. An unreadable stored claim time
// counts as no claim: the timer restarts at the check.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class QvRewardPanel;

class QvDailyRewardSystem final : public engine::Component {
    SOAK_COMPONENT(QvDailyRewardSystem)
public:
    /// The unit of the claim interval.
    enum class RewardIn { Hours = 0, Minutes = 1, Seconds = 2 };

    /// One day of the calendar.
    struct RewardDayStr {
        SOAK_RECORD(RewardDayStr)
        /// Editor label; not read.
        std::string name;
        /// 1-based day number.
        int day = 0;
        engine::Ref<engine::Button> claimButton;
        engine::Ref<engine::Text> claimText;
        /// Shown while the day is locked, and for a reward already owned.
        engine::Ref<engine::SceneObject> lockImg;
        /// The reward is owned items: a day whose keys are all set already reads "already bought".
        bool hasPlayerPrefs = false;
        /// Keys set to 1 by the claim.
        std::vector<std::string> playerPrefName;
    };

    /// In day order.
    std::vector<RewardDayStr> days;
    RewardIn rewardIn = RewardIn::Hours;
    int rewardInHours = 24;
    int rewardInMinutes = 1;
    int rewardInSeconds = 0;
    engine::Ref<engine::SceneObject> noInternetPanel;
    engine::Ref<engine::SceneObject> daysHolder;
    engine::Ref<engine::SceneObject> loadingPanel;
    engine::Ref<engine::SceneObject> comeBackHolder;
    /// The Home character display, hidden while the calendar is open.
    engine::Ref<engine::SceneObject> playersHolder;
    engine::Ref<engine::Text> comeBackText;
    engine::Ref<QvRewardPanel> rewardPanel;

    void EnableRewardPanel();
    void DisableRewardPanel();
    void Claim(int day);

    bool RewardInHours() const { return rewardIn == RewardIn::Hours; }
    bool RewardInMinutes() const { return rewardIn == RewardIn::Minutes; }
    bool RewardInSeconds() const { return rewardIn == RewardIn::Seconds; }

    /// Index of the first record of `day`, -1 when none.
    int FindDayIndexById(int day) const;
    bool IsDayAvailable(int day) const { return FindDayIndexById(day) >= 0; }
    static bool IsClaimed(int day);
    /// The day is not open ("DayLocked" + day is 0).
    static bool IsClaimLocked(int day);
    /// The day number of the last record before the first unclaimed one; 0 when the first is unclaimed.
    int LastClaimedDay() const;

    /// The interval of the current unit, in ticks.
    int64_t IntervalTicks() const;
    bool IsChecking() const { return _checkTimeRoutineRunning; }
    bool IsClaiming() const { return _claimingRoutineRunning; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CheckTimeRoutine();
    engine::Routine ClaimRoutine(int day);
    void CheckTime();
    /// First run, then the opening rule; returns the elapsed ticks since the last claim.
    int64_t ApplyOpeningRule();
    void ShowLockStates();
    void ShowOwnedRewards();
    void ShowClaimedDays();
    void ShowComeBack(int64_t elapsed);
    void StopRoutines();

    engine::UtcDateTime _currentTime;
    int64_t _currentTimeInTicks = 0;
    int64_t _rewardTimeInTicks = 0;
    bool _claimingRoutineRunning = false;
    bool _checkTimeRoutineRunning = false;
};

REFLECT_ENUM(QvDailyRewardSystem::RewardIn, Hours, Minutes, Seconds);

}  // namespace game
