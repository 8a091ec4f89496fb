#pragma once
// Material: how a renderer draws, an asset of kind "material" (content/assets/materials/<name>.json or the manifest
// content/assets/materials.json). Headless, a material is its named properties: colours, floats, vectors, textures
// (by name) with their offsets and scales, and shader keywords. The main colour is "_Color" and the main texture
// "_MainTex". Reading a property that was never set gives white / 0 / zero / "" (and HasProperty tells them apart).
//
// Sharing: a material asset is shared by every renderer that uses it (changing it changes them all).
// Renderer::GetMaterial() makes the renderer's own instance, a copy named "<name> (Instance)", on first use.
// Materials made in code are shared_ptr (Material::Create / Material::Instantiate) so renderers can keep them.
//
// File: {"shader": "Standard", "color": [1, 1, 1, 1], "colors": {"_EmissionColor": [1, 0, 0]},
//        "floats": {"_Glossiness": 0.5}, "vectors": {"_Wind": [0, 1, 0, 0]}, "textures": {"_MainTex": "water"},
//        "textureOffsets": {"_MainTex": [0, 0]}, "textureScales": {"_MainTex": [1, 1]}, "keywords": ["_EMISSION"],
//        "renderQueue": 2000}
// (every member optional; textures name texture assets; the name is the asset's own unless "name" is given).

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class ReadContext;
class Texture;

class Material {
public:
    static constexpr std::string_view kAssetKind = "material";
    static std::unique_ptr<Material> FromJson(const nlohmann::json& json, ReadContext& context);

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    /// A new material made in code.
    static std::shared_ptr<Material> Create(std::string name);
    /// A copy of `source` that renderers may share (the name gets " (Instance)").
    static std::shared_ptr<Material> Instantiate(const Material& source);
    /// The shared handle of a material made by Create/Instantiate, or a non-owning handle of an asset (or anything
    /// else that lives as long as the engine). Null for null.
    static std::shared_ptr<Material> HandleOf(Material* material);

    std::string name;
    std::string shader = "Standard";
    int renderQueue = 2000;

    // --- Properties by name ---
    bool HasProperty(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    Vec4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, Vec4 value);
    /// The texture's asset name ("" for none).
    const std::string& GetTextureName(std::string_view property) const;
    /// The texture asset (null for none or an unknown name).
    const Texture* GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string textureName);
    void SetTexture(std::string_view property, const Texture* texture);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vec2 scale);

    // --- Shortcuts for the main colour and texture ---
    Color MainColor() const { return GetColor(kMainColor); }
    void SetMainColor(Color value) { SetColor(kMainColor, value); }
    const std::string& MainTextureName() const { return GetTextureName(kMainTexture); }
    void SetMainTexture(const Texture* texture) { SetTexture(kMainTexture, texture); }
    Vec2 MainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(kMainTexture, offset); }

    // --- Keywords ---
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> Keywords() const { return {keywords_.begin(), keywords_.end()}; }

    /// Copies every property and keyword of `other` (not the name or shader).
    void CopyPropertiesFrom(const Material& other);

    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

private:
    struct TextureSlot {
        std::string texture;
        Vec2 offset{0.0f, 0.0f};
        Vec2 scale{1.0f, 1.0f};
    };
    /// The slot for a texture property, made with defaults on first use.
    TextureSlot& Slot(std::string_view p);
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
