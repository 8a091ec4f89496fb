#pragma once
// MaterialPropertyBlock: per-renderer property overrides drawn on top of the renderer's materials without touching
// them (no instance is made). Set one on a renderer with Renderer::SetPropertyBlock; an empty block clears it.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view property, Color value) { colors_.insert_or_assign(std::string(property), value); }
    void SetFloat(std::string_view property, float value) { floats_.insert_or_assign(std::string(property), value); }
    void SetVector(std::string_view property, Vec4 value) { vectors_.insert_or_assign(std::string(property), value); }
    void SetTexture(std::string_view property, std::string texture) {
        textures_.insert_or_assign(std::string(property), std::move(texture));
    }
    /// The value set, or white / 0 / zero / "" when none.
    Color GetColor(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    Vec4 GetVector(std::string_view property) const;
    std::string GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    bool IsEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty(); }
    void Clear();

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace engine
