#pragma once
// A fresh engine over a temporary content folder with the render components registered.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "engine/render/RenderComponents.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {

struct RenderContentFolder {
    TempDir content;
};

class RenderTest : private RenderContentFolder, public EngineFixture {
protected:
    RenderTest() : EngineFixture(FixtureOptions{.contentDir = content.Path()}) {
        RegisterRenderComponents(engine().Registry());
    }
    /// Writes a file under the content folder ("assets/materials.json").
    void Write(const std::string& relative, std::string_view text) { content.Write(relative, text); }
    /// The errors of building `json` as the scene file content/scenes/T.json (nothing is kept).
    std::vector<std::string> BuildErrors(std::string_view json) {
        std::vector<std::string> errors;
        content::BuildObjectsFromText(engine(), "content/scenes/T.json", json, errors);
        return errors;
    }
};

}  // namespace engine::test
