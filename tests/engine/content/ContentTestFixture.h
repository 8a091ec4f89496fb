#pragma once
// A fresh engine over a temporary content folder, with the test types registered.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "tests/common/EngineFixture.h"
#include "tests/engine/content/TestTypes.h"

namespace engine::test {

struct ContentFolder {
    TempDir content;
};

class ContentTest : private ContentFolder, public EngineFixture {
protected:
    ContentTest() : EngineFixture(FixtureOptions{.contentDir = content.Path()}) { RegisterTestTypes(engine()); }

    /// Writes a file under the content folder ("templates/crate.json").
    void Write(const std::string& relative, std::string_view text) { content.Write(relative, text); }

    /// The first T on the object at `path`; a missing one fails the test (by throwing, never by a null reference).
    template <class T>
    T& Must(std::string_view path) {
        T* c = Object(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(path));
        return *c;
    }

    /// The errors of building `json` as the scene file content/scenes/T.json (nothing is kept).
    std::vector<std::string> BuildErrors(std::string_view json) {
        std::vector<std::string> errors;
        content::BuildObjectsFromText(engine(), "content/scenes/T.json", json, errors);
        return errors;
    }
};

}  // namespace engine::test
