#pragma once
// NativeOverlayAd: a native advert drawn by the SDK over the game from a template (see AdsSdk.h). Load it, render
// it with a template style, size and position, then show and hide it. Showing before rendering marks it visible
// but draws nothing (IsRendered stays false) and logs a warning.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace engine {
class EngineObject;
}

namespace engine::ads {

class NativeOverlayAd final {
public:
    using LoadCallback = std::function<void(std::shared_ptr<NativeOverlayAd>, std::optional<AdError>)>;
    static void Load(std::string adUnitId, const AdRequest& request, const NativeAdOptions& options,
                     LoadCallback callback, const EngineObject* owner = nullptr);

    explicit NativeOverlayAd(std::string adUnitId, NativeAdOptions options)
        : adUnitId_(std::move(adUnitId)), options_(options) {}
    NativeOverlayAd(const NativeOverlayAd&) = delete;
    NativeOverlayAd& operator=(const NativeOverlayAd&) = delete;

    void RenderTemplate(const NativeTemplateStyle& style, AdSize size, AdPosition position);
    void Show();
    void Hide();
    /// Frees the advert; every later call is ignored. Idempotent.
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId_; }
    const NativeAdOptions& Options() const { return options_; }
    bool IsRendered() const { return rendered_; }
    bool IsVisible() const { return visible_; }
    bool IsDestroyed() const { return destroyed_; }
    const NativeTemplateStyle& Style() const { return style_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    ResponseInfo Response() const { return responseInfo_; }

    Event<const AdValue&> paid;
    Event<> impressionRecorded;
    Event<> clicked;

private:
    bool Usable(const char* what) const;

    std::string adUnitId_;
    NativeAdOptions options_;
    NativeTemplateStyle style_;
    AdSize size_;
    AdPosition position_ = AdPosition::Bottom;
    ResponseInfo responseInfo_;
    bool rendered_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

}  // namespace engine::ads
