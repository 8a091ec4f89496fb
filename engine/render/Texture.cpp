/*
 * Builds a texture from its JSON entry, reporting bad members to the context and reading on, so
 * the caller gets an object even after errors.
 */
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "engine/render/AssetName.h"

namespace engine {

std::unique_ptr<Texture> Texture::FromJson(const nlohmann::json& json, ReadContext& context) {
    auto texture = std::make_unique<Texture>();
    // Set before the object check so that the early return also carries a name; a string "name"
    // member replaces it below.
    texture->name = AssetNameFromContext(context);
    if (!json.is_object()) {
        context.Error("a texture is an object {{\"width\": w, \"height\": h}}");
        return texture;
    }
    for (const auto& [key, value] : json.items()) {
        auto step = context.Push(key);
        if (key == "width" || key == "height") {
            // A fractional size passes this check and is truncated: 512.9 gives 512.
            if (!value.is_number()) {
                context.Error("expected a number");
                continue;
            }
            (key == "width" ? texture->width : texture->height) = value.get<int>();
        } else if (key == "name") {
            if (value.is_string()) texture->name = value.get<std::string>();
        } else {
            context.Error("unknown member \"{}\"", key);
        }
    }
    return texture;
}

}  // namespace engine
