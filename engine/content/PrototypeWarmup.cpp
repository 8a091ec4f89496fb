#include "engine/content/PrototypeWarmup.h"

#include <set>
#include <string>

#include "engine/content/AssetRegistry.h"
#include "engine/core/Engine.h"

namespace engine::content {
namespace {

/// The templates named by content read since the last scene was built.
class PrototypeWarmup final : public EngineModule {
public:
    explicit PrototypeWarmup(Engine& engine) : engine_(engine) {}

    void Note(std::string_view name) {
        if (!noted_.contains(name)) noted_.emplace(name);
    }

    void OnSceneBuilt(Scene& /*scene*/) override {
        // Building a prototype reads its fields, which may note more templates: take them one at a time until none
        // is left. A template already built is only looked up.
        while (!noted_.empty()) {
            const std::string name = std::move(noted_.extract(noted_.begin()).value());
            std::string ignored;  // reported where the template is used
            engine_.Assets().TemplatePrototype(name, &ignored);
        }
    }

private:
    Engine& engine_;
    std::set<std::string, std::less<>> noted_;
};

}  // namespace

void NoteTemplateReference(Engine& engine, std::string_view name) {
    engine.Module<PrototypeWarmup>().Note(name);
}

}  // namespace engine::content
