#pragma once
// Shared set-up of the ads tests: a boot scene holding the ads service with test and live identifiers, the scripted
// ads SDK stand-in, and helpers that read what the SDK was asked to do.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/testing/ServiceFakes.h"
#include "game/ads/AdmobManager.h"
#include "tests/common/GameFixture.h"

namespace game::test {

class AdsFixture : public engine::test::GameFixture {
protected:
    engine::test::ServiceFakes fakes;

    /// The boot scene's "/Ads" object with an ads service; `fields` are more members of its JSON ("" for none).
    static std::string BootScene(std::string_view fields, std::string_view moreObjects = "") {
        std::string json = R"({ "objects": [ { "name": "Ads", "components": [ { "type": "AdmobManager",
            "isTestMode": true,
            "_admobBannerIdTest": "test-banner", "_admobBannerAdaptiveIdTest": "test-banner-adaptive",
            "_admobInterstitialIdTest": "test-inter", "_admobRewardedIdTest": "test-rewarded",
            "_admobAppOpenIDTest": "test-appopen", "_admobNativeOverlayIDTest": "test-native",
            "_admobBannerIdReal": "live-banner", "_admobBannerAdaptiveIdReal": "live-banner-adaptive",
            "_admobInterstitialIdReal": "live-inter", "_admobRewardedIdReal": "live-rewarded",
            "_admobAppOpenIDReal": "live-appopen", "_admobNativeOverlayIDReal": "live-native")";
        if (!fields.empty()) json += std::string(", ") + std::string(fields);
        json += " } ] }";
        if (!moreObjects.empty()) json += std::string(", ") + std::string(moreObjects);
        json += " ] }";
        return json;
    }

    /// Loads the boot scene and runs the start-up to its end (consent, SDK start, the first loads answered).
    AdmobManager& Boot(std::string_view fields = "", std::string_view moreObjects = "") {
        LoadScene(BootScene(fields, moreObjects), "Boot");
        AdvanceScaled(1.0);
        return Get<AdmobManager>("/Ads");
    }

    engine::ads::AdsSdk& Sdk() { return engine::ads::AdsSdk::Current(); }
    uint64_t Frame() { return engine().GetClock().frameCount; }

    int Count(engine::ads::AdFormat format, std::string_view event) { return Sdk().Count(format, event); }
    /// Identifiers of the loads of `format`, in order.
    std::vector<std::string> LoadIds(engine::ads::AdFormat format) {
        std::vector<std::string> ids;
        for (const auto& r : Sdk().Records())
            if (r.format == format && r.event == "load") ids.push_back(r.adUnitId);
        return ids;
    }
    /// Frames of the records of `format` whose event is one of `events`, in order.
    std::vector<uint64_t> Frames(engine::ads::AdFormat format, std::initializer_list<std::string_view> events) {
        std::vector<uint64_t> frames;
        for (const auto& r : Sdk().Records())
            for (std::string_view e : events)
                if (r.format == format && r.event == e) frames.push_back(r.frame);
        return frames;
    }
    /// Texts of the log lines that start with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(std::string_view prefix) {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (std::string_view(line.text).starts_with(prefix)) out.push_back(line.text);
        return out;
    }
    /// Steps frames until `done` holds (fails after `maxFrames`).
    void StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return;
            Step();
        }
        ADD_FAILURE() << "condition not reached in " << maxFrames << " frames";
    }
};

}  // namespace game::test
