/*
 * Reads a sprite's size from JSON, reporting bad input to the context and carrying on, so one pass
 * covers all members and the caller gets a sprite even after errors.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::FromJson(const nlohmann::json& json, ReadContext& context) {
    auto sprite = std::make_unique<Sprite>();
    if (!json.is_object()) {
        context.Error("a sprite is an object {{\"width\": w, \"height\": h}}");
        return sprite;
    }
    for (const auto& [key, value] : json.items()) {
        auto step = context.Push(key);
        // Null marks an unknown key; it is tested before the value, so the write below has a
        // target.
        float* target = key == "width" ? &sprite->width : key == "height" ? &sprite->height : nullptr;
        if (!target) {
            context.Error("unknown member \"{}\" of a sprite (width, height)", key);
        } else if (!value.is_number() || value.get<double>() < 0.0) {
            // The field keeps its default of 0 after this error.
            context.Error("expected a size in pixels >= 0");
        } else {
            *target = value.get<float>();
        }
    }
    return sprite;
}

}  // namespace engine
