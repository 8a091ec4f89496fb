#pragma once
// VideoClip: a video, an asset of kind "video" (content/assets/videos.json: {"story_preview": {"length": 12.5,
// "width": 640, "height": 360, "frameRate": 30}} or content/assets/videos/<name>.json). Headless there are no
// frames: a clip is its name, length and size.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class ReadContext;

class VideoClip {
public:
    static constexpr std::string_view kAssetKind = "video";
    static std::unique_ptr<VideoClip> FromJson(const nlohmann::json& json, ReadContext& context);

    std::string name;
    /// Seconds. [>= 0]
    double length = 0.0;
    int width = 0;
    int height = 0;
    double frameRate = 30.0;
};

}  // namespace engine
