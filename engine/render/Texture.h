#pragma once
// Texture: a picture that materials sample, an asset of kind "texture" (content/assets/textures.json:
// {"grass": {"width": 512, "height": 512}} or content/assets/textures/grass.json). Headless there are no pixels: a
// texture is its name and its size.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class ReadContext;

class Texture {
public:
    static constexpr std::string_view kAssetKind = "texture";
    /// Reads {"width": w, "height": h} (pixels; both optional, 0 by default).
    static std::unique_ptr<Texture> FromJson(const nlohmann::json& json, ReadContext& context);

    std::string name;
    int width = 0;
    int height = 0;
};

}  // namespace engine
