/*
 * Loads and caches what the content directory holds: template documents with their prototypes, and
 * typed assets read from a file of their own or from the kind's shared manifest. Text is read anew
 * at each call. Failed template and asset loads are cached as well, so a bad file is reported
 * once, and content errors gather in loadErrors_. Asynchronous instantiations wait in pending_
 * until a module completes them at the start of a later frame; successful ones stay in live_ until
 * Release destroys the instance. Handles share their state with the registry.
 */
#include "engine/content/AssetRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/Instantiate.h"
#include "engine/content/JsonText.h"
#include "engine/content/ReadContext.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/LifecycleRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

/// Completes asynchronous instantiations at the start of each frame, before components start.
class AsyncInstantiateModule final : public EngineModule {
public:
    explicit AsyncInstantiateModule(Engine& engine) : engine_(engine) {}
    int Order() const override { return -100; }
    void OnFrameBegin() override { engine_.Assets().CompletePendingInstantiations(); }

private:
    Engine& engine_;
};

/// Names are plain file stems: no folders, no way out of the content directory.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

// Joins the two parts with a line break, as in "clip\nsplash". Names() relies on this separator to
// pick out one kind, so "clip" does not also match the keys of a longer kind such as "clips".
std::string AssetKey(std::string_view kind, std::string_view name) {
    std::string key(kind);
    key += '\n';
    key += name;
    return key;
}

/// Takes the components of `root`'s subtree off the frame's lists; returns the subtree's objects and components.
size_t ForgetFromLifecycle(Engine& engine, const SceneObject& root) {
    // Starts at 1 for the object itself. A root with two components and one child that has one
    // component gives 1 + 2 + (1 + 1) = 5.
    size_t count = 1;
    for (const auto& component : root.Components()) {
        engine.Lifecycle().Unregister(*component);
        ++count;
    }
    for (const auto& child : root.Children()) count += ForgetFromLifecycle(engine, *child);
    return count;
}

// A missing folder gives an empty list, since a kind need not have one. The names are sorted
// because directory iteration has no defined order.
std::vector<std::string> JsonStems(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// What is known of one template name, including that it could not be loaded. Slots are held by
// pointer, so a reference to one stays good while other templates are added to the map.
struct AssetRegistry::TemplateSlot {
    std::unique_ptr<nlohmann::json> doc;  // null: missing or malformed
    std::string error;
    std::unique_ptr<SceneObject> prototype;  // built on first instantiation
    size_t prototypeHandles = 0;             // its objects and components, counted as cached

    TemplateSlot() = default;
    // A copy would take the same handle count back a second time when destroyed.
    TemplateSlot(const TemplateSlot&) = delete;
    TemplateSlot& operator=(const TemplateSlot&) = delete;
    ~TemplateSlot() {
        prototype.reset();
        // Takes back what TemplatePrototype added, or 0 when no prototype was built. The cast
        // comes before the minus sign because negating a size_t would wrap to a huge positive
        // number.
        HandleTable::Instance().CountCached(-static_cast<std::ptrdiff_t>(prototypeHandles));
    }
};

// One queued instantiation, with everything needed to carry it out in a later frame. The state is
// shared with the caller's handle, so either side may go first.
struct AssetRegistry::Request {
    std::shared_ptr<AsyncInstantiate::State> state;
    TemplateRef tmpl;
    Ref<SceneObject> parent;
    // Kept apart from the reference, which reads as null both when no parent was asked for and
    // when the parent has since been destroyed.
    bool hasParent = false;
    bool hasPose = false;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t frame = 0;
};

AssetRegistry::AssetRegistry(Engine& engine) : engine_(engine) {}

AssetRegistry::~AssetRegistry() {
    // A handle can outlive the registry. Its queued request will now never complete, so the handle
    // must stop reading as valid.
    for (auto& request : pending_) request->state->valid = false;
}

const std::filesystem::path& AssetRegistry::ContentDir() const {
    return engine_.Options().contentDir;
}

// Shortens a path for messages: with the content directory "/game/data",
// "/game/data/templates/Door.json" becomes "content/templates/Door.json". A file outside it, whose
// relative path begins with "..", keeps its own path. The comparison is on the text of the paths,
// so the file need not exist.
std::string AssetRegistry::DisplayName(const std::filesystem::path& file) const {
    const std::filesystem::path& root = ContentDir();
    if (!root.empty()) {
        const std::filesystem::path relative = file.lexically_normal().lexically_relative(root.lexically_normal());
        if (!relative.empty() && *relative.begin() != "..") return "content/" + relative.generic_string();
    }
    return file.generic_string();
}

// ---- Text ----

std::optional<std::string> AssetRegistry::LoadText(std::string_view name) {
    const std::filesystem::path file = ContentDir() / "assets" / "text" / (std::string(name) + ".json");
    // The name is checked before anything is read; a refused name gets the same error as a missing
    // file.
    std::optional<std::string> text = IsPlainName(name) ? content::ReadTextFile(file) : std::nullopt;
    if (!text) Log::Error("Text resource \"{}\" not found ({})", name, DisplayName(file));
    return text;
}

std::vector<std::string> AssetRegistry::TextNames() const {
    return JsonStems(ContentDir() / "assets" / "text");
}

// ---- Templates ----

bool AssetRegistry::HasTemplate(std::string_view name) {
    // Once a load was tried its outcome decides, so a malformed template counts as absent. Before
    // that only the file's existence is tested, and the same template counts as present.
    if (auto it = templates_.find(name); it != templates_.end()) return it->second->doc != nullptr;
    std::error_code ec;
    return IsPlainName(name) &&
           std::filesystem::is_regular_file(ContentDir() / "templates" / (std::string(name) + ".json"), ec);
}

// Returns the parsed document, or null with the reason in `error`, which is left untouched on
// success. The first call for a name stores a slot whatever happens, so later calls repeat the
// same answer and message without reading the file, even if it has appeared since.
const nlohmann::json* AssetRegistry::Template(std::string_view name, std::string* error) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        auto slot = std::make_unique<TemplateSlot>();
        const std::filesystem::path file = ContentDir() / "templates" / (std::string(name) + ".json");
        std::optional<std::string> text = IsPlainName(name) ? content::ReadTextFile(file) : std::nullopt;
        if (!text) {
            slot->error = "unknown template \"" + std::string(name) + "\"";
        } else {
            auto doc = std::make_unique<nlohmann::json>();
            if (content::ParseJson(*text, DisplayName(file), *doc, &slot->error)) {
                slot->doc = std::move(doc);
            } else {
                // Only a file that exists but does not parse is a content error; an unknown name
                // is left to the caller to report.
                loadErrors_.push_back(slot->error);
            }
        }
        it = templates_.emplace(std::string(name), std::move(slot)).first;
    }
    if (!it->second->doc && error) *error = it->second->error;
    return it->second->doc.get();
}

std::vector<std::string> AssetRegistry::TemplateNames() const {
    return JsonStems(ContentDir() / "templates");
}

// Builds the template's object tree once and keeps it in the slot. A failed build is not
// remembered, so the next call tries again, unlike a failed parse.
const SceneObject* AssetRegistry::TemplatePrototype(std::string_view name, std::string* error) {
    if (!Template(name, error)) return nullptr;
    // Template() succeeded just above, so the slot is there and find cannot return the end.
    TemplateSlot& slot = *templates_.find(name)->second;
    if (slot.prototype) return slot.prototype.get();
    std::unique_ptr<SceneObject> built = content::SceneObjectFromTemplate(engine_, name, error);
    if (!built) return nullptr;
    // It never goes live: the frame's phases need not pass over it, and leak checks do not count it.
    const size_t handles = ForgetFromLifecycle(engine_, *built);
    HandleTable::Instance().CountCached(static_cast<std::ptrdiff_t>(handles));
    // Remembered so that the slot's destructor can subtract the same number.
    slot.prototypeHandles = handles;
    slot.prototype = std::move(built);
    return slot.prototype.get();
}

// ---- Typed assets ----

AssetRegistry::KindEntry* AssetRegistry::AddKind(std::string_view kind, std::type_index type, Loader load) {
    auto it = kinds_.find(kind);
    if (it == kinds_.end())
        it = kinds_.emplace(std::string(kind), KindEntry{std::string(kind), type, load, {}, false}).first;
    return &it->second;
}

AssetRegistry::KindEntry* AssetRegistry::FindKind(std::string_view kind) {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetRegistry::Kinds() const {
    std::vector<std::string> out;
    for (const auto& [kind, entry] : kinds_) out.push_back(kind);
    return out;
}

// Gives the kind's shared document, for example assets/clips.json for "clip", or null. A missing
// manifest is no error, since assets may have files of their own.
const nlohmann::json* AssetRegistry::Manifest(KindEntry& entry) {
    if (!entry.manifestRead) {
        // Set before reading, so a missing or broken manifest is not read and reported again at
        // each look-up.
        entry.manifestRead = true;
        const std::filesystem::path file = ContentDir() / "assets" / (entry.kind + "s.json");
        if (std::optional<std::string> text = content::ReadTextFile(file)) {
            auto doc = std::make_unique<nlohmann::json>();
            std::string error;
            if (!content::ParseJson(*text, DisplayName(file), *doc, &error)) {
                Log::Error("{}", error);
                loadErrors_.push_back(error);
            } else if (!doc->is_object()) {
                error = DisplayName(file) + ": /: a manifest is {\"name\": {...}, ...}";
                Log::Error("{}", error);
                loadErrors_.push_back(error);
            } else {
                entry.manifest = std::move(doc);
            }
        }
    }
    return entry.manifest.get();
}

bool AssetRegistry::Exists(std::string_view kind, std::string_view name) {
    // The cache answers first: an asset put in by Store exists without a file, and one whose load
    // failed does not exist although its file does.
    if (auto it = assets_.find(AssetKey(kind, name)); it != assets_.end()) return it->second.asset != nullptr;
    if (!IsPlainName(name)) return false;
    std::error_code ec;
    if (std::filesystem::is_regular_file(
            ContentDir() / "assets" / (std::string(kind) + "s") / (std::string(name) + ".json"), ec))
        return true;
    // The manifest is read only for a registered kind; for others just the separate file counts.
    // The asset itself is not loaded, so its content may still turn out to be bad.
    KindEntry* entry = FindKind(kind);
    const nlohmann::json* manifest = entry ? Manifest(*entry) : nullptr;
    return manifest && manifest->contains(std::string(name));
}

// Reads one asset, preferring its own file to a manifest entry. A file that does not parse ends
// the load with null; the manifest is not tried in its place. Find caches the result.
std::shared_ptr<void> AssetRegistry::Load(KindEntry& entry, std::string_view name) {
    const std::filesystem::path file = ContentDir() / "assets" / (entry.kind + "s") / (std::string(name) + ".json");
    // Declared out here because node may point into it until the loader has run.
    nlohmann::json doc;
    const nlohmann::json* node = nullptr;
    std::string source;
    JsonPath basePath;
    std::optional<std::string> text = IsPlainName(name) ? content::ReadTextFile(file) : std::nullopt;
    if (text) {
        source = DisplayName(file);
        std::string error;
        if (!content::ParseJson(*text, source, doc, &error)) {
            Log::Error("{}", error);
            loadErrors_.push_back(error);
            return nullptr;
        }
        node = &doc;
    } else if (const nlohmann::json* manifest = Manifest(entry); manifest && manifest->contains(std::string(name))) {
        source = DisplayName(ContentDir() / "assets" / (entry.kind + "s.json"));
        // Makes error paths start at the asset's entry, since the loader sees only that part of
        // the manifest.
        basePath = JsonPath().Key(name);
        node = &(*manifest)[std::string(name)];
    } else {
        Log::Error("Unknown {} \"{}\" (no {} and no entry in {})", entry.kind, name, DisplayName(file),
                   DisplayName(ContentDir() / "assets" / (entry.kind + "s.json")));
        return nullptr;
    }

    ReadContext context(engine_, source, basePath);
    std::shared_ptr<void> asset;
    // JSON conversions throw on a wrong type; caught here, that becomes a content error for this
    // asset and the other assets still load.
    try {
        asset = entry.load(*node, context);
    } catch (const std::exception& e) {
        context.Error("cannot read the {}: {}", entry.kind, e.what());
        asset.reset();
    }
    // Makes sure a null result has a reason, even when the loader gave none.
    if (!asset && !context.Failed()) context.Error("the {} \"{}\" could not be read", entry.kind, name);
    // Errors do not imply null: AudioClip::FromJson returns a clip with default values after
    // reporting a bad member. Such an asset is handed out and cached, with its messages logged
    // once.
    for (const std::string& line : context.Errors()) {
        Log::Error("{}", line);
        loadErrors_.push_back(line);
    }
    return asset;
}

void* AssetRegistry::Find(std::string_view kind, std::type_index type, Loader load, std::string_view name) {
    KindEntry* entry = AddKind(kind, type, load);
    // The result is an untyped pointer that the caller treats as `type`, so an asset of another
    // type must not be returned.
    if (entry->type != type) {
        Log::Error("Asset kind \"{}\" is used by two types; \"{}\" cannot be read as the second", kind, name);
        return nullptr;
    }
    if (name.empty()) return nullptr;
    const std::string key = AssetKey(kind, name);
    auto it = assets_.find(key);
    // A null result is stored too, which keeps an unknown name from being searched and logged
    // again. Load finishes before the insertion, and the iterator comes from the insertion, so
    // assets that a loader fetches on the way do no harm.
    if (it == assets_.end()) it = assets_.emplace(key, AssetSlot{Load(*entry, name)}).first;
    return it->second.asset.get();
}

void AssetRegistry::Store(std::string_view kind, std::string name, std::shared_ptr<void> asset) {
    // Replaces whatever is cached, including a failed load. The registry gives up its share of the
    // old asset, so a raw pointer obtained earlier from Find stays valid only if something else
    // owns that asset.
    assets_[AssetKey(kind, name)] = AssetSlot{std::move(asset)};
}

// Merges separate files, manifest entries and cached assets. The set drops duplicates and sorts,
// so a name present both as a file and in the manifest appears once.
std::vector<std::string> AssetRegistry::Names(std::string_view kind) {
    std::set<std::string> names;
    for (std::string& n : JsonStems(ContentDir() / "assets" / (std::string(kind) + "s"))) names.insert(std::move(n));
    if (KindEntry* entry = FindKind(kind))
        if (const nlohmann::json* manifest = Manifest(*entry))
            for (const auto& [n, value] : manifest->items()) names.insert(n);
    const std::string prefix = std::string(kind) + '\n';
    // Adds assets that came from Store and have no file; slots of failed loads are left out. rfind
    // from position 0 is a starts-with test.
    for (const auto& [key, slot] : assets_)
        if (slot.asset && key.rfind(prefix, 0) == 0) names.insert(key.substr(prefix.size()));
    return {names.begin(), names.end()};
}

// Counts the assets that give null. Cached failures count again without new messages, and an asset
// read with errors but not null is not counted; its messages are in loadErrors_.
int AssetRegistry::LoadAll() {
    int failed = 0;
    for (auto& [kind, entry] : kinds_)
        for (const std::string& name : Names(kind))
            if (!Find(kind, entry.type, entry.load, name)) ++failed;
    return failed;
}

// ---- Asynchronous instantiation ----

AsyncInstantiate AssetRegistry::MakeRequest(const TemplateRef& tmpl, SceneObject* parent, const Vec3* position,
                                            const Quat* rotation) {
    auto request = std::make_unique<Request>();
    request->state = std::make_shared<AsyncInstantiate::State>();
    request->state->valid = true;
    request->state->key = tmpl.name;
    request->tmpl = tmpl;
    request->parent = Ref<SceneObject>(parent);
    request->hasParent = parent != nullptr;
    // A pose needs both parts; with either missing the request goes without one.
    if (position && rotation) {
        request->hasPose = true;
        request->position = *position;
        request->rotation = *rotation;
    }
    // Completion skips requests that carry the current frame's number, so a result is never ready
    // in the frame that asked for it.
    request->frame = engine_.GetClock().frameCount;
    AsyncInstantiate handle(request->state);
    pending_.push_back(std::move(request));
    // The result is dropped: the call is there so that the engine has the module whose
    // OnFrameBegin empties the queue.
    engine_.Module<AsyncInstantiateModule>();
    return handle;
}

AsyncInstantiate AssetRegistry::InstantiateAsync(const TemplateRef& tmpl, SceneObject* parent) {
    return MakeRequest(tmpl, parent, nullptr, nullptr);
}

AsyncInstantiate AssetRegistry::InstantiateAsync(const TemplateRef& tmpl, Vec3 position, Quat rotation,
                                                 SceneObject* parent) {
    return MakeRequest(tmpl, parent, &position, &rotation);
}

// Carries out the requests of earlier frames in the order they were made: one queued in frame 10
// completes at the start of frame 11. Each request not yet released ends as done, and then has
// either a result or an error text.
void AssetRegistry::CompletePendingInstantiations() {
    const uint64_t frame = engine_.GetClock().frameCount;
    // Due requests are moved out first, so anything the instantiation queues goes to pending_ and
    // not to the list being walked.
    std::vector<std::unique_ptr<Request>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if ((*it)->frame != frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : due) {
        AsyncInstantiate::State& state = *request->state;
        if (!state.valid) continue;  // released before it completed
        // Set before the outcome is known, because a failure completes the request too; succeeded
        // tells the two apart.
        state.done = true;
        SceneObject* parent = request->parent.Get();
        // Without this test an instance meant for a destroyed parent would be created with no
        // parent at all.
        if (request->hasParent && !parent) {
            state.error = "the parent was destroyed before \"" + state.key + "\" was instantiated";
            continue;
        }
        std::string error;
        SceneObject* instance =
            detail::InstantiateTemplate(engine_, request->tmpl, parent, request->hasPose ? &request->position : nullptr,
                                        request->hasPose ? &request->rotation : nullptr, &error);
        if (!instance) {
            state.error = error;
            continue;
        }
        state.succeeded = true;
        state.result = Ref<SceneObject>(instance);
        live_.push_back(request->state);
    }
}

// Ends a handle in whatever stage it is. A queued request is only marked and then skipped at
// completion; a finished one has its instance destroyed, if that still exists. A second release
// just warns.
void AssetRegistry::Release(const AsyncInstantiate& handle) {
    const std::shared_ptr<AsyncInstantiate::State>& state = handle.GetState();
    if (!state || !state->valid) {
        Log::Warning("Release: the handle of \"{}\" is not valid (never made, or already released)",
                     state ? state->key : std::string());
        return;
    }
    state->valid = false;
    if (SceneObject* instance = state->result.Get()) engine_.Destroy(instance);
    std::erase(live_, state);
}

bool AssetRegistry::ReleaseInstance(const SceneObject* instance) {
    // Needed because an entry whose instance was destroyed elsewhere also reads as null and would
    // match.
    if (!instance) return false;
    for (const auto& state : live_)
        if (state->result.Get() == instance) {
            // Release removes the entry from live_, which invalidates this loop, so the function
            // must return right after. The temporary handle holds its own share of the state
            // meanwhile.
            Release(AsyncInstantiate(state));
            return true;
        }
    return false;
}

AssetRegistry& CurrentAssets() {
    return Engine::Current().Assets();
}

}  // namespace engine
