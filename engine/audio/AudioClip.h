#pragma once
// AudioClip: a sound, an asset of kind "clip" (content/assets/clips.json: {"splash": {"length": 1.2}}, or
// content/assets/clips/splash.json). Headless there are no samples: a clip is its length. Content names a clip
// "clip:splash" (an AssetRef<AudioClip> field); code makes one with Create (tests register it with the assets).

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

class ReadContext;

class AudioClip {
public:
    static constexpr std::string_view kAssetKind = "clip";
    /// Reads {"length": seconds} (>= 0; 0 when absent).
    static std::unique_ptr<AudioClip> FromJson(const nlohmann::json& json, ReadContext& context);
    static std::unique_ptr<AudioClip> Create(float lengthSeconds);

    /// Seconds at pitch 1. [>= 0]
    float length = 0.0f;
};

}  // namespace engine
