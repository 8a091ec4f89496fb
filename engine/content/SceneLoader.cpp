/*
 * Turns JSON scene and template text into trees of scene objects, in two passes. The first pass
 * creates objects with their transforms and components and queues a task for each component; the
 * second reads the component fields, since a field may refer with "@/..." to an object written
 * later in the file. A template instance is expanded by building the template's own tree, then
 * laying the instance's members, overrides and children over it. Errors are collected instead of
 * stopping at the first, and a build that added an error returns no objects, so a scene receives
 * objects only from a build without errors.
 */
#include "engine/content/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/content/AssetRegistry.h"
#include "engine/content/JsonText.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::content {
namespace {

using nlohmann::json;

/// Two siblings of one name that a path goes through.
struct Twins {
    // Both stay null when a lookup simply finds nothing, so a non-null `first` after a failed
    // lookup means the name was ambiguous.
    const SceneObject* first = nullptr;
    const SceneObject* second = nullptr;
};

/// The one object of `objects` named `name`; null when there is none, or when there are two (kept in `twins`).
SceneObject* OnlyOneNamed(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view name,
                          Twins& twins) {
    SceneObject* found = nullptr;
    for (const auto& object : objects) {
        if (object->Name() != name) continue;
        // The scan goes on after the first match, since only a second match shows that the name is
        // ambiguous.
        if (found) {
            twins = {found, object.get()};
            return nullptr;
        }
        found = object.get();
    }
    return found;
}

/// Follows "B/C" down from `start`; null when a step names no child, or two (kept in `twins`).
SceneObject* Descend(SceneObject* start, std::string_view relativePath, Twins& twins) {
    // "B/C" takes "B" and leaves "C", then takes "C" and leaves nothing. An empty path returns
    // `start` itself.
    SceneObject* current = start;
    while (current && !relativePath.empty()) {
        const size_t slash = relativePath.find('/');
        const std::string_view name = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        // Empty steps are skipped, so "B//C" and "B/C/" lead to the same object as "B/C".
        if (!name.empty()) current = OnlyOneNamed(current->Children(), name, twins);
    }
    return current;
}

/// Where "@/..." references of one file resolve: a scene's roots, or a template instance's own tree.
struct Scope {
    // Errors print this name, and Where() compares it to decide whether a location needs its file
    // in front.
    std::string source;                 // display name of the file
    std::shared_ptr<const Scope> from;  // template scope: the file holding the instance ...
    JsonPath fromPath;                  // ... and the instance's "template" member there
    // Points at the vector that is still being filled in pass 1. Lookups by reference wait for
    // pass 2, when all roots are in it.
    const std::vector<std::unique_ptr<SceneObject>>* roots = nullptr;  // file scope
    SceneObject* root = nullptr;                                       // template scope: the instance root
    std::string rootName;                                              // ... and the name it answers to

    /// Appended to the errors of a template's file: where it was instantiated from, outermost last.
    std::string Note() const {
        // The recursion ends at a scope without `from`. For a scene that holds A, whose file holds
        // B, an error in B's file names the place in A's file first, then the place in the scene.
        if (!from) return {};
        return " (in the instance at " + from->source + ": " + fromPath.ToString() + ")" + from->Note();
    }

    /// The object at "/Root/Child"; null when there is none, or when a step names two siblings (`twins`).
    SceneObject* Find(std::string_view path, Twins& twins) const {
        // "/Root/Child" and "Root/Child" are equal here: `first` becomes "Root" and `rest` becomes
        // "Child".
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        SceneObject* start = nullptr;
        // A file scope picks among its roots by name, while a template scope accepts just the name
        // of its own root. A reference inside a template therefore cannot reach objects outside
        // that instance.
        if (roots)
            start = OnlyOneNamed(*roots, first, twins);
        else if (root && first == rootName)
            start = root;
        return start ? Descend(start, rest, twins) : nullptr;
    }
};

/// Where an object is written: its file and JSON path (for an instance, where the instance is written).
struct Origin {
    // Shared ownership keeps the scope alive after the function that built it has returned, as
    // messages may need it in pass 2.
    std::shared_ptr<const Scope> scope;
    JsonPath path;
};

/// A component whose fields are read in the second pass.
struct FieldTask {
    // Owned by the object tree. The functions that build objects return null only before they have
    // queued a task for that tree, so no task points into a dropped one.
    Component* component;
    // Points into the parsed document, which must stay alive and unchanged until ReadAllFields()
    // has run.
    const json* node;
    std::shared_ptr<const Scope> scope;
    JsonPath path;
    // True for an entry of "overrides", which has its type in the key and not in a "type" member.
    bool isOverride;
};

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// With two components of one type on an object, the first in Components() order is returned, so an
// override reaches that one.
Component* FindComponentNamed(const SceneObject& object, std::string_view typeName) {
    for (const auto& c : object.Components())
        if (c->TypeName() == typeName) return c.get();
    return nullptr;
}

// Puts a line break between entries, not after the last. A `from` at or past the end gives an
// empty string.
std::string Join(const std::vector<std::string>& lines, size_t from) {
    std::string out;
    for (size_t i = from; i < lines.size(); ++i) {
        if (!out.empty()) out += '\n';
        out += lines[i];
    }
    return out;
}

// Holds the state of one build. Call BuildSceneDocument() or BuildTemplateTree() first and
// ReadAllFields() after it, while the documents and the built objects still exist; without the
// second call the component fields stay unread.
class Builder {
public:
    Builder(Engine& engine, std::vector<std::string>& errors) : engine_(engine), errors_(errors) {}

    void BuildSceneDocument(const json& doc, const std::shared_ptr<Scope>& scope,
                            std::vector<std::unique_ptr<SceneObject>>& roots) {
        const JsonPath top;
        if (!doc.is_object()) return Error(*scope, top, "a scene file is {\"objects\": [...]}");
        // An unknown member is an error but does not end the build, so one load can report several
        // mistakes together.
        for (const auto& [key, value] : doc.items())
            if (key != "objects") Error(*scope, top.Key(key), "unknown member \"" + key + "\"");
        // A document without "objects" is an empty scene, not an error.
        if (!doc.contains("objects")) return;
        const json& objects = doc["objects"];
        const JsonPath at = top.Key("objects");
        if (!objects.is_array()) return WrongType(*scope, at, objects, "an array of objects");
        // A refused entry is left out of `roots`, but the paths use the index in the file, so
        // later messages still point at the right entry.
        for (size_t i = 0; i < objects.size(); ++i)
            if (auto object = BuildObject(objects[i], scope, at.Index(i))) roots.push_back(std::move(object));
    }

    /// The tree of template `name`, with its own scope. `from` and `fromPath` say where it is instantiated from
    /// (null for an instance made at run time); errors about the template itself are reported there.
    std::unique_ptr<SceneObject> BuildTemplateTree(std::string_view name, const std::shared_ptr<const Scope>& from,
                                                   const JsonPath& fromPath) {
        auto report = [&](const std::string& message) {
            if (from)
                Error(*from, fromPath, message);
            else
                errors_.push_back(message);
        };
        // The stack holds the templates being expanded now. If A holds B and B holds A, the stack
        // is A, B when A is asked for again, and the error lands on the instance in B's file.
        if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
            report("template \"" + std::string(name) + "\" contains itself");
            return nullptr;
        }
        // The stack grows by one name at a time, so testing for equality is enough to catch the
        // limit.
        if (templateStack_.size() == static_cast<size_t>(kMaxTemplateNesting)) {
            report("template instances are nested more than " + std::to_string(kMaxTemplateNesting) + " deep (at \"" +
                   std::string(name) + "\")");
            return nullptr;
        }
        std::string error;
        // The queued tasks keep pointers into this document, so it has to remain valid until pass
        // 2 is over.
        const json* doc = engine_.Assets().Template(name, &error);
        if (!doc) {
            report(error);
            return nullptr;
        }
        // Each instance gets a scope of its own, so two instances of one template resolve the same
        // "@/..." text to different objects.
        auto scope = std::make_shared<Scope>();
        scope->source =
            engine_.Assets().DisplayName(engine_.Assets().ContentDir() / "templates" / (std::string(name) + ".json"));
        scope->from = from;
        scope->fromPath = fromPath;
        const JsonPath top;
        // The member is checked before it is read because operator[] on a const json object
        // requires the key to exist.
        if (!doc->is_object() || !doc->contains("object")) {
            Error(*scope, top, "a template file is {\"object\": {...}}");
            return nullptr;
        }
        for (const auto& [key, value] : doc->items())
            if (key != "object") Error(*scope, top.Key(key), "unknown member \"" + key + "\"");
        templateStack_.emplace_back(name);
        std::unique_ptr<SceneObject> object = BuildObject((*doc)["object"], scope, top.Key("object"));
        // The name is popped before the instance's own overrides and children are handled. A child
        // written at an instance of A may therefore be another A without counting as A containing
        // itself.
        templateStack_.pop_back();
        if (object) {
            // The tasks queued above share this scope, so they see the root set here when pass 2
            // resolves their references. The name is taken before an instance can rename the
            // object, so references in the template's file keep using the template's name for its
            // root.
            scope->root = object.get();
            scope->rootName = object->Name();
        }
        return object;
    }

    /// Pass 2: every field of every component built, in build order (a template's values before its overrides).
    void ReadAllFields() {
        // An override is queued after the template component it changes. Both tasks write to the
        // same component, so the fields named by the override win and the others keep the
        // template's values.
        for (const FieldTask& task : tasks_) {
            ReadContext context = Context(*task.scope, task.path);
            if (task.isOverride)
                detail::ReadFields(task.component->GetType(), task.component, *task.node, context, {"enabled"});
            else
                detail::ReadFields(task.component->GetType(), task.component, *task.node, context, {"type", "enabled"});
            Absorb(context);
        }
        tasks_.clear();
    }

private:
    // Builds one object and its subtree, handing a node with "template" to BuildInstance(). Null
    // means the node was refused and an error was added; lesser mistakes are reported while the
    // build goes on.
    std::unique_ptr<SceneObject> BuildObject(const json& node, const std::shared_ptr<Scope>& scope,
                                             const JsonPath& path) {
        if (!node.is_object()) {
            WrongType(*scope, path, node, "an object {\"name\": ...} or {\"template\": ...}");
            return nullptr;
        }
        if (node.contains("template")) return BuildInstance(node, scope, path);
        for (const auto& [key, value] : node.items())
            if (!IsOneOf(key, {"name", "tag", "layer", "active", "transform", "components", "children"}))
                Error(*scope, path.Key(key), "unknown member \"" + key + "\" of an object");
        // Stands in when the name is missing, so the object's other members and children are still
        // checked.
        std::string name = "Object";
        if (!node.contains("name"))
            Error(*scope, path, "an object needs a \"name\"");
        else
            ReadAt(*scope, path.Key("name"), [&](ReadContext& c) { detail::ReadString(node["name"], c, name); });
        std::unique_ptr<SceneObject> object = engine_.NewDetachedObject(name);
        origins_[object.get()] = {scope, path};
        ApplyObjectMembers(*object, node, *scope, path);
        if (node.contains("components")) BuildComponents(*object, node["components"], scope, path.Key("components"));
        if (node.contains("children")) BuildChildren(*object, node["children"], scope, path.Key("children"));
        return object;
    }

    // Components cannot be listed on an instance; those of the template are changed through
    // "overrides". Members the instance leaves out keep the template's values.
    std::unique_ptr<SceneObject> BuildInstance(const json& node, const std::shared_ptr<Scope>& scope,
                                               const JsonPath& path) {
        for (const auto& [key, value] : node.items())
            if (!IsOneOf(key, {"template", "name", "tag", "layer", "active", "transform", "overrides", "children"}))
                Error(*scope, path.Key(key), "unknown member \"" + key + "\" of a template instance");
        const json& templateName = node["template"];
        // The type test must come first, because get_ref throws when the value is not a string.
        if (!templateName.is_string() || templateName.get_ref<const std::string&>().empty()) {
            WrongType(*scope, path.Key("template"), templateName, "a template name");
            return nullptr;
        }
        std::unique_ptr<SceneObject> object =
            BuildTemplateTree(templateName.get_ref<const std::string&>(), scope, path.Key("template"));
        if (!object) return nullptr;
        // Replaces the origin recorded while the template was built, so messages point to where
        // the instance is written. Objects below the root keep their places in the template's
        // file.
        origins_[object.get()] = {scope, path};
        if (node.contains("name")) {
            std::string name = object->Name();
            ReadAt(*scope, path.Key("name"), [&](ReadContext& c) { detail::ReadString(node["name"], c, name); });
            object->SetName(std::move(name));
        }
        ApplyObjectMembers(*object, node, *scope, path);
        // Overrides go before the added children, so their paths see only the template's objects.
        // An added child named like a template child would otherwise make such a path ambiguous.
        if (node.contains("overrides")) ApplyOverrides(*object, node["overrides"], scope, path.Key("overrides"));
        if (node.contains("children")) BuildChildren(*object, node["children"], scope, path.Key("children"));
        return object;
    }

    /// tag, layer, active and transform; each only when given.
    void ApplyObjectMembers(SceneObject& object, const json& node, const Scope& scope, const JsonPath& path) {
        // Each value starts from the object's current one, which for an instance is what the
        // template gave it.
        if (node.contains("tag")) {
            std::string tag = object.Tag();
            ReadAt(scope, path.Key("tag"), [&](ReadContext& c) { detail::ReadString(node["tag"], c, tag); });
            object.SetTag(std::move(tag));
        }
        if (node.contains("layer")) {
            // Read as long long with the bounds 0 and 31, then narrowed to the int that SetLayer
            // takes.
            long long layer = object.Layer();
            ReadAt(scope, path.Key("layer"),
                   [&](ReadContext& c) { detail::ReadInteger(node["layer"], c, 0, 31, layer); });
            object.SetLayer(static_cast<int>(layer));
        }
        if (node.contains("active")) {
            bool active = object.ActiveSelf();
            ReadAt(scope, path.Key("active"), [&](ReadContext& c) { detail::ReadBool(node["active"], c, active); });
            object.SetActive(active);
        }
        if (node.contains("transform"))
            ReadTransform(object.GetTransform(), node["transform"], scope, path.Key("transform"));
    }

    // Only the members given are set: an instance with just "position" keeps the template's
    // rotation and scale.
    void ReadTransform(Transform& transform, const json& node, const Scope& scope, const JsonPath& path) {
        if (!node.is_object()) return WrongType(scope, path, node, "{\"position\", \"rotation\", \"scale\"}");
        ReadContext context = Context(scope, path);
        for (const auto& [key, value] : node.items()) {
            // Adds the key to the path in messages for as long as `step` lives, which is this turn
            // of the loop.
            auto step = context.Push(key);
            // The vector starts at one for scale and zero otherwise, not at the transform's
            // current value, so a given member replaces the template's vector and does not blend
            // with it.
            Vec3 v = key == "scale" ? math::One() : math::Zero();
            if (key == "position") {
                ReadValue(v, value, context);
                transform.SetLocalPosition(v);
            } else if (key == "rotation") {
                ReadValue(v, value, context);
                transform.SetLocalRotation(math::Euler(v));
            } else if (key == "scale") {
                ReadValue(v, value, context);
                transform.SetLocalScale(v);
            } else {
                context.Error("unknown member \"{}\" of a transform (position, rotation, scale)", key);
            }
        }
        Absorb(context);
    }

    // Creates and attaches the components in list order. A bad entry is reported and skipped, and
    // the entries after it are still checked.
    void BuildComponents(SceneObject& object, const json& list, const std::shared_ptr<Scope>& scope,
                         const JsonPath& path) {
        if (!list.is_array()) return WrongType(*scope, path, list, "an array of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const JsonPath at = path.Index(i);
            const json& entry = list[i];
            if (!entry.is_object()) {
                WrongType(*scope, at, entry, "a component {\"type\": ...}");
                continue;
            }
            if (!entry.contains("type") || !entry["type"].is_string()) {
                Error(*scope, at, "a component needs a \"type\"");
                continue;
            }
            const std::string& type = entry["type"].get_ref<const std::string&>();
            // The transform belongs to the object already, so it is refused as a component before
            // the registry is asked.
            if (type == "Transform") {
                Error(*scope, at.Key("type"), "the transform is set with the object's \"transform\"");
                continue;
            }
            const TypeInfo* info = engine_.Registry().Find(type);
            if (!info) {
                Error(*scope, at.Key("type"), "unknown component type \"" + type + "\"");
                continue;
            }
            // A type may be registered without a create function; calling an empty one would fail,
            // so it is tested first.
            if (!info->create) {
                Error(*scope, at.Key("type"), "component type \"" + type + "\" cannot be created from content");
                continue;
            }
            std::unique_ptr<Component> component = info->create();
            if (entry.contains("enabled")) {
                bool enabled = true;
                ReadAt(*scope, at.Key("enabled"),
                       [&](ReadContext& c) { detail::ReadBool(entry["enabled"], c, enabled); });
                // Set before attaching, so the component already has its enabled state when it
                // joins the object.
                component->SetEnabled(enabled);
            }
            Component* attached = object.AttachComponent(std::move(component));
            // `entry` is a reference into the document, so its address outlives this loop.
            tasks_.push_back({attached, &entry, scope, at, false});
        }
    }

    /// The children one level below the objects being built; refused beyond kMaxObjectDepth levels.
    void BuildChildren(SceneObject& parent, const json& list, const std::shared_ptr<Scope>& scope,
                       const JsonPath& path) {
        if (!list.is_array()) return WrongType(*scope, path, list, "an array of objects");
        // Tested before the depth, so an empty list at the deepest level is accepted.
        if (list.empty()) return;
        // Level 1 is a root. Expanding a template does not reset the count, so levels inside a
        // template add to those above its instance. Stopping here also bounds the recursion
        // through BuildObject().
        if (level_ == kMaxObjectDepth)
            return Error(*scope, path,
                         "objects are nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
        ++level_;
        for (size_t i = 0; i < list.size(); ++i)
            if (auto child = BuildObject(list[i], scope, path.Index(i)))
                // The parent is detached too: Adopt only links the child (the scene argument is not used).
                engine_.Adopt(std::move(child), engine_.Scenes().Persistent(), &parent, false);
        --level_;
    }

    void ApplyOverrides(SceneObject& root, const json& overrides, const std::shared_ptr<Scope>& scope,
                        const JsonPath& path) {
        if (!overrides.is_object())
            return WrongType(*scope, path, overrides, "an object {\"Type\" or \"Child/Path:Type\": {fields}}");
        for (const auto& [key, value] : overrides.items()) {
            const JsonPath at = path.Key(key);
            // The last colon splits the key: "Arm/Hand:Light" is path "Arm/Hand" and type "Light",
            // and "A:B:Light" is path "A:B". A key without a colon is a type on the instance root.
            const size_t colon = key.rfind(':');
            const std::string objectPath = colon == std::string::npos ? std::string() : key.substr(0, colon);
            const std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
            Twins twins;
            SceneObject* target = Descend(&root, objectPath, twins);
            if (!target) {
                Error(*scope, at,
                      twins.first ? Ambiguity("\"" + objectPath + "\"", twins, scope->source)
                                  : "no object \"" + objectPath + "\" in the instance of " + root.Name());
                continue;
            }
            Component* component = FindComponentNamed(*target, type);
            if (!component) {
                // Tells a type name the registry does not know from a known type that this object
                // lacks.
                if (!engine_.Registry().Find(type))
                    Error(*scope, at, "unknown component type \"" + type + "\"");
                else
                    Error(*scope, at,
                          "no " + type + " on " + (objectPath.empty() ? root.Name() : objectPath) + " in the instance");
                continue;
            }
            if (!value.is_object()) {
                WrongType(*scope, at, value, "an object of " + type + " fields");
                continue;
            }
            if (value.contains("enabled")) {
                bool enabled = component->Enabled();
                // A named reference for the lambda to capture; a structured binding like `value`
                // cannot be captured before C++20.
                const json& enabledField = value["enabled"];
                ReadAt(*scope, at.Key("enabled"), [&](ReadContext& c) { detail::ReadBool(enabledField, c, enabled); });
                component->SetEnabled(enabled);
            }
            // `value` refers to the element in the document and is not a copy, so its address
            // holds until pass 2.
            tasks_.push_back({component, &value, scope, at, true});
        }
    }

    ReadContext Context(const Scope& scope, const JsonPath& path) {
        // The callbacks keep raw pointers to the scope and this builder, so a context must not
        // outlive either. Each one made here is used and absorbed within a single call.
        ReadContext context(engine_, scope.source, path);
        context.SetNote([s = &scope] { return s->Note(); });
        context.SetFinder([this, s = &scope](std::string_view p, ReadContext& c) { return Find(*s, p, c); });
        return context;
    }
    /// The object a reference's path names in `scope`; a path through two siblings of one name is an error.
    SceneObject* Find(const Scope& scope, std::string_view path, ReadContext& context) const {
        Twins twins;
        SceneObject* found = scope.Find(path, twins);
        // Only the ambiguous case is reported here; a plain miss returns null without adding an
        // error.
        if (!found && twins.first)
            context.Error(Ambiguity("\"@" + std::string(path) + "\"", twins, context.SourceName()));
        return found;
    }
    /// "<what> is ambiguous: <where the first twin is> and <the second> are both named "<name>"".
    std::string Ambiguity(const std::string& what, const Twins& twins, std::string_view reportingFile) const {
        return what + " is ambiguous: " + Where(*twins.first, reportingFile) + " and " +
               Where(*twins.second, reportingFile) + " are both named \"" + twins.first->Name() + "\"";
    }
    /// The JSON path of an object, with its file when that is not the reporting one.
    std::string Where(const SceneObject& object, std::string_view reportingFile) const {
        const auto it = origins_.find(&object);
        // Objects without a recorded origin are described by their place in the object tree.
        if (it == origins_.end()) return object.Path();
        const std::string path = it->second.path.ToString();
        return it->second.scope->source == reportingFile ? path : it->second.scope->source + ": " + path;
    }
    // Runs one read with a fresh context at `path` and moves its errors into the shared list.
    template <class F>
    void ReadAt(const Scope& scope, const JsonPath& path, F&& read) {
        ReadContext context = Context(scope, path);
        read(context);
        Absorb(context);
    }
    void Absorb(ReadContext& context) {
        for (std::string& e : context.TakeErrors()) errors_.push_back(std::move(e));
    }
    void Error(const Scope& scope, const JsonPath& path, std::string_view message) {
        errors_.push_back(ReadContext::Format(scope.source, path.ToString(), message, scope.Note()));
    }
    void WrongType(const Scope& scope, const JsonPath& path, const json& value, std::string_view expected) {
        // Goes through a context so that the wording comes from the same function the readers'
        // namespace provides, with the scope's note added.
        ReadAt(scope, path, [&](ReadContext& c) { detail::ReportWrongType(c, value, expected); });
    }

    Engine& engine_;
    // The caller's list, which may already hold errors from earlier work; this class only appends
    // to it.
    std::vector<std::string>& errors_;
    std::vector<FieldTask> tasks_;
    // Templates being expanded at this moment, outermost first.
    std::vector<std::string> templateStack_;
    // Used for messages only. The keys are plain addresses, which stay valid because built objects
    // are not destroyed while the builder lives.
    std::unordered_map<const SceneObject*, Origin> origins_;
    int level_ = 1;  // of the objects being built: roots (and a template built on its own) are at level 1
};

}  // namespace

// Returns the detached roots, or an empty vector on failure. An empty scene looks the same, so
// callers must check `errors` to tell them apart.
std::vector<std::unique_ptr<SceneObject>> BuildObjectsFromText(Engine& engine, std::string_view sourceName,
                                                               std::string_view text,
                                                               std::vector<std::string>& errors) {
    json doc;
    std::string parseError;
    if (!ParseJson(text, sourceName, doc, &parseError)) {
        errors.push_back(std::move(parseError));
        return {};
    }
    // Only errors added from here on count against this build, whatever the list held before.
    const size_t before = errors.size();
    std::vector<std::unique_ptr<SceneObject>> roots;
    {
        auto scope = std::make_shared<Scope>();
        scope->source = std::string(sourceName);
        scope->roots = &roots;
        Builder builder(engine, errors);
        builder.BuildSceneDocument(doc, scope, roots);
        builder.ReadAllFields();
    }
    if (errors.size() != before) roots.clear();
    return roots;
}

bool BuildSceneFromText(Engine& engine, Scene& scene, std::string_view sourceName, std::string_view json,
                        std::string* error) {
    std::vector<std::string> errors;
    std::vector<std::unique_ptr<SceneObject>> roots = BuildObjectsFromText(engine, sourceName, json, errors);
    if (!errors.empty()) {
        if (error) *error = Join(errors, 0);
        return false;
    }
    // Reached only when the whole text was built without errors, so a failed load leaves the scene
    // as it was. The roots are adopted in file order.
    for (auto& root : roots) engine.Adopt(std::move(root), scene, nullptr, false);
    return true;
}

// A file that cannot be read is reported under its display name, the same name that later build
// errors carry.
bool BuildSceneFromFile(Engine& engine, Scene& scene, const std::filesystem::path& file, std::string* error) {
    const std::string name = engine.Assets().DisplayName(file);
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        if (error) *error = name + ": cannot read the file";
        return false;
    }
    return BuildSceneFromText(engine, scene, name, *text, error);
}

std::unique_ptr<SceneObject> SceneObjectFromTemplate(Engine& engine, std::string_view templateName,
                                                     std::vector<std::string>& errors) {
    const size_t before = errors.size();
    std::unique_ptr<SceneObject> object;
    {
        Builder builder(engine, errors);
        // There is no instance to point at, so an error about the template itself, such as a
        // missing one, is added without a file or path.
        object = builder.BuildTemplateTree(templateName, nullptr, JsonPath());
        builder.ReadAllFields();
    }
    // One error in either pass drops the whole tree, so the caller gets a complete object or null.
    if (errors.size() != before) object.reset();
    return object;
}

std::unique_ptr<SceneObject> SceneObjectFromTemplate(Engine& engine, std::string_view templateName,
                                                     std::string* error) {
    std::vector<std::string> errors;
    std::unique_ptr<SceneObject> object = SceneObjectFromTemplate(engine, templateName, errors);
    // A null object comes with at least one collected error, as each refusal adds one. On success
    // `*error` is left untouched.
    if (!object && error) *error = Join(errors, 0);
    return object;
}

}  // namespace engine::content
