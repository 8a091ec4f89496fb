/*
 * Stores a material's properties in maps by name, fills them from JSON, and hands out shared
 * handles. Create and Instantiate pass their result through Remember, which records it weakly so
 * that HandleOf can later find the owning handle from a raw pointer. FromJson returns a unique_ptr
 * and records nothing, so its materials get the non-owning handle. Texture name, offset and scale
 * share one slot per property, and textures are looked up by name on each request.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/content/AssetRegistry.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"
#include "engine/render/AssetName.h"
#include "engine/render/Texture.h"
#include "engine/services/PerEngine.h"

namespace engine {
namespace {

/// Materials made in code, so a raw pointer handed to a renderer can be turned back into a shared handle.
struct MaterialHandles {
    // Weak, so the table never keeps a material alive; the key serves only for lookup.
    std::unordered_map<const Material*, std::weak_ptr<Material>> made;
};

MaterialHandles& Handles() {
    return detail::PerEngine<MaterialHandles>();
}

std::shared_ptr<Material> Remember(std::shared_ptr<Material> material) {
    MaterialHandles& h = Handles();
    // Sweeping only past 64 entries keeps most creations cheap. Expired entries alone are dropped,
    // so the table can still grow beyond 64 when more materials are alive.
    if (h.made.size() > 64) std::erase_if(h.made, [](const auto& entry) { return entry.second.expired(); });
    // Assigning, not inserting, matters: a new material may get the address of a destroyed one,
    // and its stale entry must be replaced.
    h.made[material.get()] = material;
    return material;
}

// Reads each member of a JSON object into the map. Entries already in the map stay unless the JSON
// names them again, and input that is not an object is reported and leaves the map unchanged.
template <class T, class Map>
void ReadMap(const nlohmann::json& json, ReadContext& context, Map& out) {
    if (!json.is_object()) {
        context.Error("expected an object of property names");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        // Held in a named variable so that it lasts while this key's value is read.
        auto step = context.Push(key);
        T v{};
        if constexpr (std::is_same_v<T, Color>) v = Color::White;
        content::ReadValue(v, value, context);
        out[key] = v;
    }
}

}  // namespace

std::shared_ptr<Material> Material::Create(std::string name) {
    return Remember(std::make_shared<Material>(std::move(name)));
}

// Copies the property maps by value, so later changes to the copy do not reach the source. The
// suffix is added once: "Rock" becomes "Rock (Instance)", and an instance of that keeps the same
// name.
std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    if (!copy->name.ends_with(" (Instance)")) copy->name += " (Instance)";
    return Remember(std::move(copy));
}

std::shared_ptr<Material> Material::HandleOf(Material* material) {
    if (!material) return nullptr;
    // For a recorded material still alive, lock gives a handle that shares ownership, so whoever
    // keeps it keeps the material alive.
    MaterialHandles& h = Handles();
    if (auto it = h.made.find(material); it != h.made.end())
        if (auto alive = it->second.lock()) return alive;
    // Not made in code: an asset, owned by the registry for the engine's life. Hand out a non-owning handle.
    return std::shared_ptr<Material>(std::shared_ptr<Material>{}, material);
}

// Errors go to the context and reading carries on, so one pass can report several; the result is
// never null. The name comes from the context first and a "name" member replaces it.
std::unique_ptr<Material> Material::FromJson(const nlohmann::json& json, ReadContext& context) {
    auto m = std::make_unique<Material>(AssetNameFromContext(context));
    if (!json.is_object()) {
        context.Error("a material is an object (see engine/render/Material.h)");
        return m;
    }
    // nlohmann::json visits keys in sorted order, not file order, so "color" comes before
    // "colors". If both set the main colour, the value in "colors" wins.
    for (const auto& [key, value] : json.items()) {
        auto step = context.Push(key);
        if (key == "name") {
            content::ReadValue(m->name, value, context);
        } else if (key == "shader") {
            content::ReadValue(m->shader, value, context);
        } else if (key == "renderQueue") {
            content::ReadValue(m->renderQueue, value, context);
        } else if (key == "color") {
            Color c = Color::White;
            content::ReadValue(c, value, context);
            m->SetMainColor(c);
        } else if (key == "colors") {
            ReadMap<Color>(value, context, m->colors_);
        } else if (key == "floats") {
            ReadMap<float>(value, context, m->floats_);
        } else if (key == "vectors") {
            ReadMap<Vec4>(value, context, m->vectors_);
        } else if (key == "textures") {
            // Names are read into a plain map first and then put into the slots one member at a
            // time. "textureOffsets" and "textureScales" sort before "textures", so a slot may
            // already hold an offset or scale that must survive.
            std::map<std::string, std::string, std::less<>> names;
            ReadMap<std::string>(value, context, names);
            for (auto& [property, texture] : names) {
                if (!texture.empty() && !context.Assets().Has<Texture>(texture)) {
                    auto inner = context.Push(property);
                    context.Error("unknown texture \"{}\"", texture);
                }
                // The name is stored even when the texture was reported as unknown.
                m->textures_[property].texture = texture;
            }
        } else if (key == "textureOffsets" || key == "textureScales") {
            std::map<std::string, Vec2, std::less<>> values;
            ReadMap<Vec2>(value, context, values);
            for (auto& [property, v] : values)
                (key == "textureOffsets" ? m->textures_[property].offset : m->textures_[property].scale) = v;
        } else if (key == "keywords") {
            std::vector<std::string> keywords;
            content::ReadValue(keywords, value, context);
            // The set drops duplicate keywords.
            m->keywords_.insert(keywords.begin(), keywords.end());
        } else {
            context.Error("unknown member \"{}\"", key);
        }
    }
    return m;
}

// True if one of the four maps holds the name. Setting just a texture's offset or scale also makes
// a slot, so it counts as well.
bool Material::HasProperty(std::string_view p) const {
    return colors_.contains(p) || floats_.contains(p) || vectors_.contains(p) || textures_.contains(p);
}

Color Material::GetColor(std::string_view p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::White : it->second;
}
void Material::SetColor(std::string_view p, Color value) {
    colors_.insert_or_assign(std::string(p), value);
}

float Material::GetFloat(std::string_view p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view p, float value) {
    floats_.insert_or_assign(std::string(p), value);
}

Vec4 Material::GetVector(std::string_view p) const {
    auto it = vectors_.find(p);
    return it == vectors_.end() ? Vec4(0.0f) : it->second;
}
void Material::SetVector(std::string_view p, Vec4 value) {
    vectors_.insert_or_assign(std::string(p), value);
}

// The reference stays valid while the slot exists, because adding to a std::map does not move its
// other nodes.
Material::TextureSlot& Material::Slot(std::string_view p) {
    auto it = textures_.find(p);
    if (it == textures_.end()) it = textures_.emplace(std::string(p), TextureSlot{}).first;
    return it->second;
}

const std::string& Material::GetTextureName(std::string_view p) const {
    // Static, so that a reference can be returned for a missing property without pointing at a
    // dead temporary.
    static const std::string kNone;
    auto it = textures_.find(p);
    return it == textures_.end() ? kNone : it->second.texture;
}

const Texture* Material::GetTexture(std::string_view p) const {
    const std::string& texture = GetTextureName(p);
    if (texture.empty()) return nullptr;
    // Without a current engine there is no registry to ask, so the result is null even if a name
    // is set.
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Assets().Get<Texture>(texture) : nullptr;
}

void Material::SetTexture(std::string_view p, std::string textureName) {
    Slot(p).texture = std::move(textureName);
}

// Only the name is kept, not the pointer. Null empties the name but leaves the slot with its
// offset and scale, so HasProperty stays true.
void Material::SetTexture(std::string_view p, const Texture* texture) {
    SetTexture(p, texture ? texture->name : "");
}

Vec2 Material::GetTextureOffset(std::string_view p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? Vec2(0.0f) : it->second.offset;
}
void Material::SetTextureOffset(std::string_view p, Vec2 offset) {
    Slot(p).offset = offset;
}

Vec2 Material::GetTextureScale(std::string_view p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? Vec2(1.0f) : it->second.scale;
}
void Material::SetTextureScale(std::string_view p, Vec2 scale) {
    Slot(p).scale = scale;
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

// Replaces the maps rather than merging them: a property set only on this material is gone
// afterwards. The render queue is copied too.
void Material::CopyPropertiesFrom(const Material& other) {
    colors_ = other.colors_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    renderQueue = other.renderQueue;
}

}  // namespace engine
