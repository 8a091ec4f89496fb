#pragma once
// ReadContext: the state of reading one content file (a scene, a template, an asset): the file's display name,
// the JSON path of the value being read, how "@/..." references find objects, and the errors found so far.
//
// Every error is one line "<file>: <JSON pointer>: <message>", e.g.
//   content/scenes/Home.json: /objects/2/components/0/levels/3/levelObject: no object at "@/Level4"
// Readers report a bad value and leave the field at its default; the loader decides what failing means (a scene
// with errors is not loaded; an asset with errors is logged and kept as read).

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonPath.h"

namespace engine {

class Engine;
class AssetRegistry;
class SceneObject;

class ReadContext {
public:
    /// Finds an object by its path inside the file's own tree ("/Root/Child"); null when there is none. It may report
    /// why through the context (a path through two objects of one name), else the caller says it found nothing.
    using ObjectFinder = std::function<SceneObject*(std::string_view path, ReadContext& context)>;

    /// `basePath` is where the value read sits in the file (a manifest's entry, an object's component).
    ReadContext(Engine& engine, std::string sourceName, JsonPath basePath = {});

    Engine& GetEngine() const { return engine_; }
    AssetRegistry& Assets() const;
    const std::string& SourceName() const { return sourceName_; }

    /// How "@/..." references resolve. Without a finder (assets) every object reference is an error.
    void SetFinder(ObjectFinder finder) { finder_ = std::move(finder); }
    SceneObject* FindObject(std::string_view path) { return finder_ ? finder_(path, *this) : nullptr; }
    bool CanFindObjects() const { return static_cast<bool>(finder_); }

    /// Whether float and double values must be finite (a number too large for a float would read as infinity); on
    /// unless the field being read says MayBeInfinite (FieldRules.h).
    bool FiniteNumbersOnly() const { return finiteNumbersOnly_; }
    void SetFiniteNumbersOnly(bool on) { finiteNumbersOnly_ = on; }

    /// Text appended to every error, e.g. where a template was instantiated from; made only for an error.
    using NoteMaker = std::function<std::string()>;
    void SetNote(NoteMaker note) { note_ = std::move(note); }

    /// Scoped step into the JSON tree: `auto step = ctx.Push("levels");` then `ctx.Push(3)`.
    class [[nodiscard]] PathStep {
    public:
        explicit PathStep(ReadContext& context) : context_(&context) {}
        PathStep(PathStep&& other) noexcept : context_(other.context_) { other.context_ = nullptr; }
        PathStep(const PathStep&) = delete;
        PathStep& operator=(const PathStep&) = delete;
        PathStep& operator=(PathStep&&) = delete;
        ~PathStep() {
            if (context_) context_->segments_.pop_back();
        }

    private:
        ReadContext* context_;
    };
    PathStep Push(std::string_view key);
    PathStep Push(std::size_t index);
    /// The JSON pointer of the value being read ("/objects/2/components/0"); "" at the top.
    std::string Path() const;

    /// Records an error at the current path.
    void Error(std::string_view message);
    template <class... A>
    void Error(fmt::format_string<A...> format, A&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }
    int ErrorCount() const { return static_cast<int>(errors_.size()); }
    bool Failed() const { return !errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    /// Moves the errors out (the context keeps none).
    std::vector<std::string> TakeErrors() { return std::move(errors_); }

    /// "<source>: <path>: <message><note>", the form of every content error.
    static std::string Format(std::string_view source, std::string_view path, std::string_view message,
                              std::string_view note = {});
    /// A JSON pointer segment: "~" and "/" escaped as "~0" and "~1".
    static std::string EscapeSegment(std::string_view key);

private:
    Engine& engine_;
    std::string sourceName_;
    JsonPath basePath_;
    NoteMaker note_;
    std::vector<std::string> segments_;
    std::vector<std::string> errors_;
    ObjectFinder finder_;
    bool finiteNumbersOnly_ = true;
};

}  // namespace engine
