#pragma once
// Plain value types of the ads SDK stand-in (see AdsSdk.h): requests, errors, response information, paid values,
// rewards, sizes and positions, adapter states, native-ad options, and the scripted outcomes tests and configuration
// give the stand-in.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, NativeOverlay };
/// "banner", "interstitial", "rewarded", "appOpen", "nativeOverlay" (also the keys of the configuration file).
std::string_view FormatName(AdFormat format);

/// What a load asks for. The stand-in ignores its contents; it is recorded.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "ads";
    /// "Code: 3, Message: No fill., Domain: ads"
    std::string ToString() const;
};

/// Which network answered a load.
struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    /// "{ ResponseId: ..., Adapter: ... }"
    std::string ToString() const;
};

/// Revenue of one impression.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

/// What a rewarded advert grants when watched to the end.
struct Reward {
    std::string type = "Reward";
    double amount = 1.0;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view PositionName(AdPosition position);

/// A banner or native overlay size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;
    /// The standard 320 x 50 banner.
    static AdSize Banner() { return {320, 50, false}; }
    /// An anchored adaptive banner for the current orientation at `width` (height about width / 6.4, in 50..90).
    static AdSize AnchoredAdaptive(int width);
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
    AdapterState state = AdapterState::Ready;
    std::string description;
};
/// Adapter name -> its state after start-up.
using InitializationStatus = std::map<std::string, AdapterStatus>;

enum class MediaAspectRatio { Any, Landscape, Portrait, Square };
enum class AdChoicesPlacement { TopRight, TopLeft, BottomRight, BottomLeft };
struct NativeAdOptions {
    MediaAspectRatio mediaAspectRatio = MediaAspectRatio::Any;
    AdChoicesPlacement adChoicesPlacement = AdChoicesPlacement::TopRight;
};
struct NativeTemplateStyle {
    std::string templateId = "medium";
};

// ---- Scripted outcomes ----

/// How the network answers one load.
struct LoadOutcome {
    /// An advert is returned. When false the answer is `error`, or neither advert nor error when `nullAnswer`.
    bool fill = true;
    AdError error{3, "No fill."};
    bool nullAnswer = false;
    /// Whether the loaded advert says it can be shown (a loaded advert that is "not ready").
    bool canShow = true;
    /// Real seconds before the answer reaches the game (0: the next frame).
    double latencySeconds = 0.0;
};

enum class ShowResult {
    Closed,              ///< opened, then closed by the player without a reward
    RewardedThenClosed,  ///< opened, reward earned (rewarded adverts), then closed
    FailedToShow,        ///< never opens; the failure event carries `error`
};

/// How the player (and the network) answer one show.
struct ShowOutcome {
    ShowResult result = ShowResult::Closed;
    Reward reward;
    AdError error{1, "The ad failed to show."};
    AdValue paid{1000, "USD"};
    bool click = false;
    /// Real seconds the player watches: between "opened" and the reward and close (0: all in the next frame).
    double latencySeconds = 0.0;
};

}  // namespace engine::ads
