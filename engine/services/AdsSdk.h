#pragma once
// AdsSdk: the stand-in for the mobile-ads SDK and its consent SDK. It behaves like a network: every load, show and
// consent request is answered asynchronously. The answer is made on the SDK's own worker thread (std::thread) and
// posted to the main thread through Engine::MainThread(), so every callback and advert event the game sees runs on
// the main thread, at the drain of the next frame (phase 1), or later when the outcome has a latency (real seconds).
//
// Outcomes come from configuration (content/services/ads.json, read when the SDK is created; see Configure) and
// from tests: a default outcome per format, and queued outcomes taken first-in first-out by the next loads and shows.
// Defaults: every load fills; interstitial and app-open shows close, rewarded shows earn the reward and close;
// consent is not required; one adapter "DefaultAdapter" is ready.
//
// A callback given together with an owner (a component or object) is dropped, with a log line, when the owner has
// been destroyed by the time the answer arrives. Adverts are shared_ptr handles: a destroyed advert raises nothing,
// and an advert outliving the engine ignores every call.
//
// The adverts: InterstitialAd, RewardedAd, AppOpenAd (FullScreenAd.h), BannerView, NativeOverlayAd; consent:
// ConsentInformation, ConsentForm. What the SDK did is recorded (Records()) for tests; the recent records only, so
// that a long run does not grow (see kRecordLimit).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/AdTypes.h"
#include "engine/services/ConsentTypes.h"

namespace engine::ads {

class AdsSdk final : public EngineModule {
public:
    explicit AdsSdk(Engine& engine);
    ~AdsSdk() override;

    /// The current engine's SDK (created on first use).
    static AdsSdk& Current();

    // --- Start-up ---
    /// Starts the SDK; `onInitialized` gets the adapter states (next frame). A second call answers again.
    void Initialize(std::function<void(const InitializationStatus&)> onInitialized,
                    const EngineObject* owner = nullptr);
    bool IsInitialized() const { return initialized_; }

    // --- Scripting (configuration and tests) ---
    void SetAdapters(InitializationStatus adapters) { adapters_ = std::move(adapters); }
    void SetDefaultLoad(AdFormat format, LoadOutcome outcome);
    void QueueLoad(AdFormat format, LoadOutcome outcome);
    void SetDefaultShow(AdFormat format, ShowOutcome outcome);
    void QueueShow(AdFormat format, ShowOutcome outcome);
    ConsentScript& Consent() { return consentScript_; }
    /// Reads a configuration text:
    ///   {"adapters": {"Name": "ready" | "notReady"},
    ///    "loads": {"<format>": {"fill": b, "canShow": b, "nullAnswer": b, "errorCode": n, "errorMessage": s,
    ///                           "latency": seconds}},
    ///    "shows": {"<format>": {"result": "closed" | "rewarded" | "failed", "rewardType": s, "rewardAmount": n,
    ///                           "errorCode": n, "errorMessage": s, "click": b, "latency": seconds}},
    ///    "consent": {"status": s, "statusAfterForm": s, "updateError": s, "formError": s, "canRequestAds": b,
    ///                "latency": seconds}}
    /// <format> is a FormatName; statuses are ConsentStatusName values with a lower-case first letter also accepted.
    /// False (with `error`) when the text is not valid; nothing is changed then.
    bool Configure(std::string_view json, std::string* error = nullptr);

    // --- Records ---
    struct Record {
        AdFormat format;
        std::string adUnitId;
        /// "load", "loaded", "load-failed", "show", "opened", "impression", "paid", "clicked", "reward", "closed",
        /// "show-failed", "destroyed"; banners also "shown" and "hidden" (visibility changes).
        std::string event;
        uint64_t frame = 0;
    };
    /// Records kept: at least the last kRecordLimit; once twice as many are held, the older half is dropped.
    static constexpr std::size_t kRecordLimit = 256;
    /// In order, within the limit above.
    const std::vector<Record>& Records() const { return records_; }
    int Count(AdFormat format, std::string_view event) const;
    void ClearRecords() { records_.clear(); }
    /// The thread that makes the answers (for tests of the hand-off).
    std::thread::id WorkerThreadId() const;
    /// Consent requests seen, with their parameters (tests check the debug settings).
    const std::vector<ConsentRequestParameters>& ConsentRequests() const { return consentRequests_; }
    int ConsentFormsShown() const { return consentFormsShown_; }

    // --- Consent state (ConsentInformation reads and writes it) ---
    ConsentStatus GetConsentStatus() const { return consentStatus_; }
    void SetConsentStatus(ConsentStatus status) { consentStatus_ = status; }
    bool CanRequestAds() const;
    void NoteConsentRequest(const ConsentRequestParameters& parameters) { consentRequests_.push_back(parameters); }
    void NoteConsentForm() { ++consentFormsShown_; }

    // --- Used by the advert classes ---
    LoadOutcome TakeLoad(AdFormat format);
    ShowOutcome TakeShow(AdFormat format);
    void AddRecord(AdFormat format, std::string_view adUnitId, std::string_view event);
    /// Hands `answer` to the worker thread, which posts it to the main thread; it runs at the first frame whose
    /// real time is at least now + `latencySeconds` (never in this frame). With an owner, the answer is dropped
    /// (logged with `what`) if the owner is gone by then.
    void Deliver(std::function<void()> answer, double latencySeconds, const EngineObject* owner = nullptr,
                 std::string_view what = {});
    /// A token that adverts keep: it reads empty once the SDK is gone.
    std::weak_ptr<AdsSdk*> Link() const { return link_; }
    std::string NextResponseId();

private:
    class Worker;
    struct Script {
        LoadOutcome defaultLoad;
        ShowOutcome defaultShow;
        std::deque<LoadOutcome> loads;
        std::deque<ShowOutcome> shows;
    };
    Script& ScriptOf(AdFormat format);
    void LoadConfigFile();

    Engine& engine_;
    std::unique_ptr<Worker> worker_;
    std::shared_ptr<AdsSdk*> link_;
    Script scripts_[5];
    InitializationStatus adapters_;
    ConsentScript consentScript_;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    std::vector<ConsentRequestParameters> consentRequests_;
    int consentFormsShown_ = 0;
    bool initialized_ = false;
    std::vector<Record> records_;
    uint64_t responseCounter_ = 0;
};

}  // namespace engine::ads
