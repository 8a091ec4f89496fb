/*
 * Holds property overrides in four maps by name, one per kind of value. The kinds are independent,
 * so one name may hold both a float and a colour. Getters never add entries; HasProperty tells a
 * stored default from a missing one.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

Color MaterialPropertyBlock::GetColor(std::string_view p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::White : it->second;
}

float MaterialPropertyBlock::GetFloat(std::string_view p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

Vec4 MaterialPropertyBlock::GetVector(std::string_view p) const {
    auto it = vectors_.find(p);
    return it == vectors_.end() ? Vec4(0.0f) : it->second;
}

// Returned by value, so the result outlives a later change or Clear.
std::string MaterialPropertyBlock::GetTexture(std::string_view p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? std::string() : it->second;
}

bool MaterialPropertyBlock::HasProperty(std::string_view p) const {
    return colors_.contains(p) || floats_.contains(p) || vectors_.contains(p) || textures_.contains(p);
}

void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
    vectors_.clear();
    textures_.clear();
}

}  // namespace engine
