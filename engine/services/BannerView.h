#pragma once
// BannerView: a banner advert strip of the ads SDK stand-in (see AdsSdk.h). Create it with a size and a position,
// then load an advert into it; a banner shows itself when its advert arrives and keeps its place until moved,
// hidden or destroyed. Loading again reloads the advert where the view is.
//
//   banner_ = BannerView::Create(bannerId, AdSize::Banner(), AdPosition::Bottom);
//   banner_->LoadAd(AdRequest{});

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace engine::ads {

class BannerView final : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Asks for an advert; loaded or loadFailed follows on the main thread.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    /// Removes the view: it raises nothing more and every call is ignored. Idempotent.
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    bool IsLoaded() const { return loaded_; }
    bool IsVisible() const { return visible_; }
    bool IsDestroyed() const { return destroyed_; }
    ResponseInfo Response() const { return responseInfo_; }

    Event<> loaded;
    Event<const AdError&> loadFailed;
    Event<const AdValue&> paid;

private:
    bool Usable(const char* what) const;

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    ResponseInfo responseInfo_;
    bool loaded_ = false;
    bool visible_ = false;
    bool hiddenByGame_ = false;
    bool destroyed_ = false;
};

}  // namespace engine::ads
