/*
 * Plays the part of an ad network by handing scripted outcomes back asynchronously. An outcome
 * comes from a per-format queue or, when that is empty, from the format's default, which Configure
 * can change. Deliver wraps an answer in its owner check and passes it to the worker, which posts
 * it to the main thread; there it is posted again until it is due. The worker only makes that
 * first post, so the answers themselves run on the main thread. A shared link token tells late
 * answers whether the SDK still exists.
 */
#include "engine/services/AdsSdk.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine::ads {

// ---- Value types ----

std::string_view FormatName(AdFormat format) {
    // These names are also the keys Configure accepts, through FormatFromName, so changing one
    // changes the configuration format.
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appOpen";
        case AdFormat::NativeOverlay: return "nativeOverlay";
    }
    return "banner";
}

std::string_view PositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    return "Top";
}

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

std::string AdError::ToString() const {
    return fmt::format("Code: {}, Message: {}, Domain: {}", code, message, domain);
}

std::string ResponseInfo::ToString() const {
    return fmt::format("{{ ResponseId: {}, Adapter: {} }}", responseId, adapter);
}

// Divides the width by 6.4, drops the fraction, then clamps to 50..90: 320 gives 50, 400 gives 62
// and 600 gives 90 (from 93). A width below 1 counts as 1.
AdSize AdSize::AnchoredAdaptive(int width) {
    const int w = width < 1 ? 1 : width;
    int h = static_cast<int>(static_cast<float>(w) / 6.4f);
    h = h < 50 ? 50 : (h > 90 ? 90 : h);
    return {w, h, true};
}

// ---- The worker thread ----

/// Runs jobs on its own thread, one at a time; RunAndWait returns once the job has run.
class AdsSdk::Worker {
public:
    Worker() : thread_([this] { Run(); }) {}
    // Sets the flag under the lock so that the worker cannot miss it between testing its condition
    // and going to sleep, then joins. Jobs still queued are run first, because Run leaves only
    // once the queue is empty.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    // Blocks the caller until the job has run, so it must not be called from the worker itself,
    // which would wait for its own job. An exception from the job stays in the future, as wait()
    // does not rethrow it.
    void RunAndWait(std::function<void()> job) {
        std::packaged_task<void()> task(std::move(job));
        std::future<void> done = task.get_future();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(task));
        }
        wake_.notify_one();
        done.wait();
    }
    std::thread::id Id() const { return thread_.get_id(); }

private:
    void Run() {
        for (;;) {
            std::packaged_task<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                task = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs outside the lock, so other jobs can be queued meanwhile.
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    bool stop_ = false;
    // Declared last so that the mutex, queue and flag exist before the thread starts using them.
    std::thread thread_;
};

// ---- The SDK ----

namespace {

// Posts a check that runs the job once real time reaches `due` and otherwise posts itself again.
// With `due` at 10.5, a frame at 10.4 posts again and one at 10.5 runs the job. The shared pointer
// lets each repost pass on the same job without copying the function.
void ScheduleOnMain(Engine& engine, double due, std::shared_ptr<std::function<void()>> job) {
    engine.MainThread().Post([&engine, due, job] {
        if (engine.GetClock().realtimeSinceStartup + 1e-9 < due) {
            ScheduleOnMain(engine, due, job);  // not due yet: look again at the next frame
            return;
        }
        (*job)();
    });
}

}  // namespace

AdsSdk::AdsSdk(Engine& engine) : engine_(engine), link_(std::make_shared<AdsSdk*>(this)) {
    adapters_["DefaultAdapter"] = {AdapterState::Ready, "Ready"};
    ScriptOf(AdFormat::Rewarded).defaultShow.result = ShowResult::RewardedThenClosed;
    // Loaded last so that the file's values replace the built-in defaults set above.
    LoadConfigFile();
}

AdsSdk::~AdsSdk() {
    // Expires the token first, so that whatever checks it from here on finds the SDK gone; then
    // the worker is joined.
    link_.reset();
    worker_.reset();
}

AdsSdk& AdsSdk::Current() {
    return Engine::Current().Module<AdsSdk>();
}

AdsSdk::Script& AdsSdk::ScriptOf(AdFormat format) {
    // The enumerator is the index, so a new format needs a larger scripts_ array, matching bounds
    // in Configure and an entry in FormatFromName.
    return scripts_[static_cast<int>(format)];
}

void AdsSdk::SetDefaultLoad(AdFormat format, LoadOutcome outcome) {
    ScriptOf(format).defaultLoad = std::move(outcome);
}
void AdsSdk::QueueLoad(AdFormat format, LoadOutcome outcome) {
    ScriptOf(format).loads.push_back(std::move(outcome));
}
void AdsSdk::SetDefaultShow(AdFormat format, ShowOutcome outcome) {
    ScriptOf(format).defaultShow = std::move(outcome);
}
void AdsSdk::QueueShow(AdFormat format, ShowOutcome outcome) {
    ScriptOf(format).shows.push_back(std::move(outcome));
}

LoadOutcome AdsSdk::TakeLoad(AdFormat format) {
    Script& s = ScriptOf(format);
    if (s.loads.empty()) return s.defaultLoad;
    LoadOutcome outcome = std::move(s.loads.front());
    s.loads.pop_front();
    return outcome;
}

ShowOutcome AdsSdk::TakeShow(AdFormat format) {
    Script& s = ScriptOf(format);
    if (s.shows.empty()) return s.defaultShow;
    ShowOutcome outcome = std::move(s.shows.front());
    s.shows.pop_front();
    return outcome;
}

bool AdsSdk::CanRequestAds() const {
    // A scripted answer, true or false, overrides the one derived from the status. Without it,
    // Unknown and Required both refuse.
    if (consentScript_.canRequestAds) return *consentScript_.canRequestAds;
    return consentStatus_ == ConsentStatus::NotRequired || consentStatus_ == ConsentStatus::Obtained;
}

void AdsSdk::AddRecord(AdFormat format, std::string_view adUnitId, std::string_view event) {
    // Drops records in blocks rather than one per call: at 512 held, the oldest 256 go and the new
    // one becomes the 257th.
    if (records_.size() >= 2 * kRecordLimit)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(kRecordLimit));
    records_.push_back({format, std::string(adUnitId), std::string(event), engine_.GetClock().frameCount});
}

int AdsSdk::Count(AdFormat format, std::string_view event) const {
    int n = 0;
    for (const Record& r : records_)
        if (r.format == format && r.event == event) ++n;
    return n;
}

std::thread::id AdsSdk::WorkerThreadId() const {
    return worker_ ? worker_->Id() : std::thread::id{};
}

std::string AdsSdk::NextResponseId() {
    return fmt::format("response-{}", ++responseCounter_);
}

void AdsSdk::Deliver(std::function<void()> answer, double latencySeconds, const EngineObject* owner,
                     std::string_view what) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    // Kept apart from the reference, because an empty reference alone cannot tell a request
    // without an owner from one whose owner was destroyed.
    const bool hasOwner = owner != nullptr;
    Ref<EngineObject> ownerRef(const_cast<EngineObject*>(owner));
    auto job = std::make_shared<std::function<void()>>([hasOwner, ownerRef, what = std::string(what),
                                                        answer = std::move(answer)] {
        // Checked when the answer is due, not when it is requested, so an owner destroyed during
        // the latency is caught.
        if (hasOwner && !ownerRef) {
            Log::Info("Ads: dropped the answer to {}: its listener was destroyed", what.empty() ? "a request" : what);
            return;
        }
        answer();
    });
    // A latency of zero or less is due at once, which still means the next drain of the main
    // thread's queue.
    const double due = engine_.GetClock().realtimeSinceStartup + (latencySeconds > 0.0 ? latencySeconds : 0.0);
    Engine& engine = engine_;
    // The answer is made on the worker: it posts it to the main thread; the main thread never runs it in this frame
    // because the queue is drained at the start of the next one.
    worker_->RunAndWait([&engine, due, job] { ScheduleOnMain(engine, due, job); });
}

void AdsSdk::Initialize(std::function<void(const InitializationStatus&)> onInitialized, const EngineObject* owner) {
    Log::Info("Ads SDK: starting");
    // A copy, so a later SetAdapters does not change an answer already on its way.
    InitializationStatus status = adapters_;
    std::weak_ptr<AdsSdk*> link = link_;
    Deliver(
        [link, status, onInitialized = std::move(onInitialized)] {
            // The SDK may be gone when the answer runs. The flag is set before the callback so
            // that the callback sees IsInitialized() true.
            auto alive = link.lock();
            if (!alive) return;
            (*alive)->initialized_ = true;
            if (onInitialized) onInitialized(status);
        },
        0.0, owner, "the SDK start-up");
}

// ---- Configuration ----

namespace {

std::optional<AdFormat> FormatFromName(std::string_view name) {
    for (AdFormat f :
         {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::NativeOverlay})
        if (FormatName(f) == name) return f;
    return std::nullopt;
}

std::optional<ConsentStatus> StatusFromName(std::string name) {
    // Only the first letter is raised, so "notRequired" matches and "notrequired" does not. The
    // cast keeps the argument of toupper in its valid range.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    for (ConsentStatus s :
         {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
        if (ConsentStatusName(s) == name) return s;
    return std::nullopt;
}

}  // namespace

// Validates the whole text first and commits at the end. Loads, shows and consent are merged
// member by member over the current values, while "adapters" replaces the whole map. The consent
// part changes the script only, not the current consent status.
bool AdsSdk::Configure(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    // Work on copies so that a bad file changes nothing.
    InitializationStatus adapters = adapters_;
    Script scripts[5];
    for (int i = 0; i < 5; ++i) {
        scripts[i].defaultLoad = scripts_[i].defaultLoad;
        scripts[i].defaultShow = scripts_[i].defaultShow;
    }
    ConsentScript consent = consentScript_;
    // get() and value() throw on a wrong type, and value() also on something that is not an
    // object; both end in the handler below.
    try {
        if (auto it = json.find("adapters"); it != json.end()) {
            adapters.clear();
            for (const auto& [name, state] : it->items()) {
                const std::string s = state.get<std::string>();
                if (s != "ready" && s != "notReady")
                    return fail("/adapters/" + name + ": expected \"ready\" or \"notReady\"");
                adapters[name] = {s == "ready" ? AdapterState::Ready : AdapterState::NotReady, s};
            }
        }
        if (auto it = json.find("loads"); it != json.end()) {
            for (const auto& [name, value] : it->items()) {
                const auto format = FormatFromName(name);
                if (!format) return fail("/loads/" + name + ": unknown ad format");
                LoadOutcome& o = scripts[static_cast<int>(*format)].defaultLoad;
                // Each current value is its own fallback, so {"fill": false} changes `fill` alone.
                o.fill = value.value("fill", o.fill);
                o.canShow = value.value("canShow", o.canShow);
                o.nullAnswer = value.value("nullAnswer", o.nullAnswer);
                o.error.code = value.value("errorCode", o.error.code);
                o.error.message = value.value("errorMessage", o.error.message);
                o.latencySeconds = value.value("latency", o.latencySeconds);
            }
        }
        if (auto it = json.find("shows"); it != json.end()) {
            for (const auto& [name, value] : it->items()) {
                const auto format = FormatFromName(name);
                if (!format) return fail("/shows/" + name + ": unknown ad format");
                ShowOutcome& o = scripts[static_cast<int>(*format)].defaultShow;
                if (auto r = value.find("result"); r != value.end()) {
                    const std::string result = r->get<std::string>();
                    if (result == "closed")
                        o.result = ShowResult::Closed;
                    else if (result == "rewarded")
                        o.result = ShowResult::RewardedThenClosed;
                    else if (result == "failed")
                        o.result = ShowResult::FailedToShow;
                    else
                        return fail("/shows/" + name + "/result: expected \"closed\", \"rewarded\" or \"failed\"");
                }
                o.reward.type = value.value("rewardType", o.reward.type);
                o.reward.amount = value.value("rewardAmount", o.reward.amount);
                o.error.code = value.value("errorCode", o.error.code);
                o.error.message = value.value("errorMessage", o.error.message);
                o.click = value.value("click", o.click);
                o.latencySeconds = value.value("latency", o.latencySeconds);
            }
        }
        if (auto it = json.find("consent"); it != json.end()) {
            const nlohmann::json& c = *it;
            // True when the key is absent, leaving the status as it was; false for a name that is
            // not a known status.
            auto status = [&](const char* key, ConsentStatus& out) -> bool {
                auto s = c.find(key);
                if (s == c.end()) return true;
                const auto parsed = StatusFromName(s->get<std::string>());
                if (!parsed) return false;
                out = *parsed;
                return true;
            };
            if (!status("status", consent.statusAfterUpdate)) return fail("/consent/status: unknown consent status");
            if (!status("statusAfterForm", consent.statusAfterForm))
                return fail("/consent/statusAfterForm: unknown consent status");
            if (auto e = c.find("updateError"); e != c.end()) consent.updateError = FormError{1, e->get<std::string>()};
            if (auto e = c.find("formError"); e != c.end()) consent.formError = FormError{2, e->get<std::string>()};
            // Setting this, even to false, makes CanRequestAds ignore the consent status.
            if (auto e = c.find("canRequestAds"); e != c.end()) consent.canRequestAds = e->get<bool>();
            consent.latencySeconds = c.value("latency", consent.latencySeconds);
        }
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("wrong value type: ") + e.what());
    }
    // Nothing is rejected from here on. Only the defaults are copied back, so outcomes already
    // queued stay in place.
    adapters_ = std::move(adapters);
    for (int i = 0; i < 5; ++i) {
        scripts_[i].defaultLoad = scripts[i].defaultLoad;
        scripts_[i].defaultShow = scripts[i].defaultShow;
    }
    consentScript_ = consent;
    return true;
}

void AdsSdk::LoadConfigFile() {
    // Having no content folder or no file text is not reported: the defaults set by the
    // constructor stand.
    if (engine_.Options().contentDir.empty()) return;
    const auto file = engine_.Options().contentDir / "services" / "ads.json";
    const std::optional<std::string> text = content::ReadTextFile(file);
    if (!text) return;
    std::string error;
    if (!Configure(*text, &error))
        Log::Warning("content/services/ads.json: {}; the ads stand-in keeps its defaults", error);
}

}  // namespace engine::ads
