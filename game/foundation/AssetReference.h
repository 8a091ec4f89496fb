#pragma once
// AssetReference: a field naming an asset by its address in the asset system: a scene of the build (loaded
// asynchronously by AddressableSceneManager) or an object template (spawned by AddressablePrefabSpawner).
//
// Content writes "scene:CoverSceneUpdate" or "template:crate" (null or "" for none); the loader checks that the scene
// is in the build list or that the template exists. The run-time key is the name after the prefix, and it is also
// the key text that log lines show. A reference made in code is not checked: an unknown key fails when it is used.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {
class ReadContext;
class CloneMap;
}  // namespace engine

namespace game {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string runtimeKey) : key_(std::move(runtimeKey)) {}

    /// The asset's address ("" for an empty reference).
    const std::string& RuntimeKey() const { return key_; }
    /// The key names something: neither empty nor only white space.
    bool RuntimeKeyIsValid() const;
    /// Not an empty reference.
    bool IsSet() const { return !key_.empty(); }
    explicit operator bool() const { return IsSet(); }
    friend bool operator==(const AssetReference&, const AssetReference&) = default;

private:
    std::string key_;
};

/// Empty, or only spaces, tabs and line breaks.
bool IsBlank(std::string_view text);

}  // namespace game

namespace engine::content {

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<game::AssetReference> {
    static void Read(game::AssetReference& out, const nlohmann::json& json, ReadContext& context);
    static void Copy(game::AssetReference& target, const game::AssetReference& source, const CloneMap&) {
        target = source;
    }
};

}  // namespace engine::content
