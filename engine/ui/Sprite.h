#pragma once
// Sprite: a picture that images show, an asset of kind "sprite" (content/assets/sprites.json: {"coin": {"width":
// 64, "height": 64}} or content/assets/sprites/coin.json). Headless there are no pixels: a sprite is its name (the
// AssetRef that points at it) and its native size, which Image::SetNativeSize applies.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

class ReadContext;

class Sprite {
public:
    static constexpr std::string_view kAssetKind = "sprite";
    /// Reads {"width": w, "height": h} (pixels, >= 0; both optional, 0 by default).
    static std::unique_ptr<Sprite> FromJson(const nlohmann::json& json, ReadContext& context);

    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace engine
