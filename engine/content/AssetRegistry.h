#pragma once
// AssetRegistry: the engine's content files by name (Engine::Assets()). Everything is read from the content
// directory (EngineOptions::contentDir) on first use and cached for the engine's life.
//
// - Text resources: content/assets/text/<name>.json, returned raw (string tables; the caller parses them; their
//   format and what the content check holds them to: StringTableCheck.h).
// - Object templates: content/templates/<name>.json, {"object": {...one root object...}}, parsed once and built
//   once into the prototype that instances are copied from.
// - Typed assets (clips, materials, animator controllers, timelines, data assets...): see below.
// - Asynchronous instantiation of templates, and release of what it made.
//
// Defining an asset type. In its header (with <nlohmann/json_fwd.hpp> only):
//
//   class AudioClip {
//   public:
//       static constexpr std::string_view kAssetKind = "clip";
//       static std::unique_ptr<AudioClip> FromJson(const nlohmann::json& json, engine::ReadContext& context);
//       float length = 0.0f;
//   };
//
// and in its .cpp (which may include engine/content/Reflect.h and read itself as a record, or read the JSON by hand,
// reporting bad values with context.Error(...)). An asset "splash" of kind "clip" is the file
// content/assets/clips/splash.json, or else the member "splash" of the manifest content/assets/clips.json
// ({"splash": {...}, "pop": {...}}). Content names it "clip:splash" (an AssetRef<AudioClip> field); code calls
// Assets().Get<AudioClip>("splash"). Errors while reading an asset are logged (one line each, naming the file and
// JSON path) and the asset is kept as far as it was read; FromJson returning null makes the asset unknown.
// Every lookup of an unknown asset returns null; the first one logs an error naming it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/AsyncInstantiate.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class ReadContext;
class SceneObject;

class AssetRegistry {
public:
    explicit AssetRegistry(Engine& engine);
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    const std::filesystem::path& ContentDir() const;
    /// "content/<path relative to the content directory>": how files are named in errors.
    std::string DisplayName(const std::filesystem::path& file) const;

    // --- Text resources ---
    /// The text of content/assets/text/<name>.json; nullopt (with an error log naming it) when missing.
    std::optional<std::string> LoadText(std::string_view name);
    /// Every text resource in content/assets/text/, sorted.
    std::vector<std::string> TextNames() const;

    // --- Templates ---
    bool HasTemplate(std::string_view name);
    /// The parsed template file, cached; null when missing or malformed, with the reason in `error`
    /// (file:line:column for malformed JSON).
    const nlohmann::json* Template(std::string_view name, std::string* error = nullptr);
    /// Every template in content/templates/, sorted.
    std::vector<std::string> TemplateNames() const;
    /// The tree of template `name`, built once from its parsed file and kept detached, never waking, for the
    /// engine's life: what Instantiate copies instances from, so a shot or a spawn reads no JSON. Null with the
    /// reason in `error` when the template is unknown or broken (then every call builds and reports it again).
    /// Template files are read once per engine, so a prototype never goes stale.
    const SceneObject* TemplatePrototype(std::string_view name, std::string* error = nullptr);

    // --- Typed assets ---
    template <class A>
    const A* Get(std::string_view name) {
        return static_cast<const A*>(Find(A::kAssetKind, typeid(A), &LoadAs<A>, name));
    }
    /// The same shared asset, for code that changes it at run time (data assets).
    template <class A>
    A* GetMutable(std::string_view name) {
        return static_cast<A*>(Find(A::kAssetKind, typeid(A), &LoadAs<A>, name));
    }
    /// Whether the asset exists (registered, loaded, or present as a file or manifest entry); logs nothing.
    template <class A>
    bool Has(std::string_view name) {
        RegisterKind<A>();
        return Exists(A::kAssetKind, name);
    }
    /// Adds (or replaces) an asset made in code (tests, generated content).
    template <class A>
    void RegisterAsset(std::string name, std::unique_ptr<A> asset) {
        RegisterKind<A>();
        Store(A::kAssetKind, std::move(name), std::shared_ptr<A>(std::move(asset)));
    }
    /// Every asset of A's kind: files, manifest entries and registered ones, sorted.
    template <class A>
    std::vector<std::string> Names() {
        RegisterKind<A>();
        return Names(A::kAssetKind);
    }
    /// Makes A's kind known, so that the content check loads all of its assets.
    template <class A>
    void RegisterKind() {
        AddKind(A::kAssetKind, typeid(A), &LoadAs<A>);
    }

    std::vector<std::string> Kinds() const;
    std::vector<std::string> Names(std::string_view kind);
    /// Loads every asset of every known kind (content check); returns the number of assets that failed.
    int LoadAll();
    /// Every error line of every asset and template file read so far, in order.
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }

    // --- Asynchronous instantiation ---
    AsyncInstantiate InstantiateAsync(const TemplateRef& tmpl, SceneObject* parent = nullptr);
    AsyncInstantiate InstantiateAsync(const TemplateRef& tmpl, Vec3 position, Quat rotation,
                                      SceneObject* parent = nullptr);
    /// Destroys the instance (at the end of the frame), cancels a request still pending, and invalidates the handle.
    /// Releasing an invalid handle logs a warning and does nothing.
    void Release(const AsyncInstantiate& handle);
    /// Releases the handle whose instance is `instance`; false when no live handle made it.
    bool ReleaseInstance(const SceneObject* instance);
    /// Completes the requests made before this frame. Runs at the start of every frame.
    void CompletePendingInstantiations();
    int PendingInstantiationCount() const { return static_cast<int>(pending_.size()); }

private:
    using Loader = std::shared_ptr<void> (*)(const nlohmann::json&, ReadContext&);
    template <class A>
    static std::shared_ptr<void> LoadAs(const nlohmann::json& json, ReadContext& context) {
        return std::shared_ptr<A>(A::FromJson(json, context));
    }

    struct KindEntry {
        std::string kind;
        std::type_index type;
        Loader load;
        std::unique_ptr<nlohmann::json> manifest;  // content/assets/<kind>s.json, once read
        bool manifestRead = false;
    };
    struct AssetSlot {
        std::shared_ptr<void> asset;  // null: unknown or failed
    };
    struct TemplateSlot;
    struct Request;

    KindEntry* AddKind(std::string_view kind, std::type_index type, Loader load);
    KindEntry* FindKind(std::string_view kind);
    void* Find(std::string_view kind, std::type_index type, Loader load, std::string_view name);
    bool Exists(std::string_view kind, std::string_view name);
    void Store(std::string_view kind, std::string name, std::shared_ptr<void> asset);
    const nlohmann::json* Manifest(KindEntry& entry);
    std::shared_ptr<void> Load(KindEntry& entry, std::string_view name);
    AsyncInstantiate MakeRequest(const TemplateRef& tmpl, SceneObject* parent, const Vec3* position,
                                 const Quat* rotation);

    Engine& engine_;
    std::map<std::string, KindEntry, std::less<>> kinds_;
    std::map<std::string, AssetSlot, std::less<>> assets_;  // key: kind + '\n' + name
    std::map<std::string, std::unique_ptr<TemplateSlot>, std::less<>> templates_;
    std::vector<std::string> loadErrors_;
    std::vector<std::unique_ptr<Request>> pending_;
    std::vector<std::shared_ptr<AsyncInstantiate::State>> live_;  // done and succeeded, not yet released
};

/// The current engine's registry (for AssetRef).
AssetRegistry& CurrentAssets();

}  // namespace engine
