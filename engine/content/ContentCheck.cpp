/*
 * Builds the scenes and templates under the content directory without putting them into play,
 * loads the typed assets, and writes each distinct problem found as one line to the given stream.
 * Scenes come first, those in the build list and then the rest of the folder, followed by
 * templates, string tables and assets. All stages append to one error list, and the registry's own
 * load errors join it last, once everything that can add to them has run. Duplicates are then
 * dropped, and the number of lines written is the result, so 0 means nothing was found.
 */
#include "engine/content/ContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "engine/content/AssetRegistry.h"
#include "engine/content/JsonText.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/StringTableCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine::content {
namespace {

/// The rules that hold a built object whatever content gave (NonEmpty: a level table left out is as empty as "[]").
void CheckBuiltObject(const SceneObject& object, const std::string& source, std::vector<std::string>& errors) {
    // A field without a built-object rule has an empty checkBuilt and is skipped; a rule that
    // holds returns an empty string, so only broken rules add a line.
    for (const auto& component : object.Components())
        for (const FieldInfo& field : component->GetType().fields)
            if (field.checkBuilt)
                if (std::string wrong = field.checkBuilt(component.get()); !wrong.empty())
                    errors.push_back(fmt::format("{}: {}:{}.{}: {}", source, object.Path(), component->TypeName(),
                                                 field.name, wrong));
    for (const auto& child : object.Children()) CheckBuiltObject(*child, source, errors);
}

}  // namespace

int CheckContent(Engine& engine, std::ostream& out) {
    AssetRegistry& assets = engine.Assets();
    const std::filesystem::path scenesDir = assets.ContentDir() / "scenes";
    const std::filesystem::path buildFile = scenesDir / "build.json";
    // The registry's error list only grows, so its size here marks where the lines added by this
    // run begin.
    const size_t assetErrorsBefore = assets.LoadErrors().size();
    std::vector<std::string> errors;

    // The build list: read by the scene manager; reported here when it is missing or malformed.
    if (const std::optional<std::string> text = ReadTextFile(buildFile)) {
        nlohmann::json doc;
        std::string error;
        if (!ParseJson(*text, assets.DisplayName(buildFile), doc, &error))
            errors.push_back(error);
        else if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
            errors.push_back(assets.DisplayName(buildFile) + ": /: expected {\"scenes\": [names...]}");
    } else {
        errors.push_back(assets.DisplayName(buildFile) + ": cannot read the file");
    }
    // The parse above only serves to report errors; the names walked below come from the scene
    // manager, so it has to load the list before BuildList() is read.
    engine.Scenes().LoadBuildList();

    std::set<std::filesystem::path> checked;
    auto checkScene = [&](const std::filesystem::path& file) {
        // A scene in the build list turns up again in the folder listing; the set lets the second
        // visit return before the file is read or built again.
        if (!checked.insert(file).second) return;
        const std::string name = assets.DisplayName(file);
        const std::optional<std::string> text = ReadTextFile(file);
        if (!text) {
            errors.push_back(name + ": cannot read the file");
            return;
        }
        // Built detached and dropped: nothing wakes, nothing is enabled.
        for (const auto& root : BuildObjectsFromText(engine, name, *text, errors))
            CheckBuiltObject(*root, name, errors);
    };
    const std::vector<std::string>& buildList = engine.Scenes().BuildList();
    for (size_t i = 0; i < buildList.size(); ++i) {
        const std::filesystem::path file = scenesDir / (buildList[i] + ".json");
        // The error_code overload makes a failed file query count as "no file" instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            errors.push_back(assets.DisplayName(buildFile) + ": /scenes/" + std::to_string(i) + ": scene \"" +
                             buildList[i] + "\" has no file " + assets.DisplayName(file));
        else
            checkScene(file);
    }
    std::vector<std::filesystem::path> others;
    std::error_code ec;
    if (std::filesystem::is_directory(scenesDir, ec))
        for (const auto& entry : std::filesystem::directory_iterator(scenesDir, ec))
            if (entry.path().extension() == ".json" && entry.path().filename() != "build.json")
                others.push_back(entry.path());
    // Directory iteration has no defined order; sorting keeps the output the same from run to run.
    std::sort(others.begin(), others.end());
    for (const auto& file : others) checkScene(file);

    for (const std::string& name : assets.TemplateNames()) {
        std::vector<std::string> templateErrors;
        if (const auto object = SceneObjectFromTemplate(engine, name, templateErrors))
            CheckBuiltObject(*object, "template:" + name, templateErrors);
        // Merged even when no object came back, since that is when the reasons matter most.
        errors.insert(errors.end(), templateErrors.begin(), templateErrors.end());
    }

    CheckStringTables(engine, errors);
    // Reaches assets that no scene or template refers to. The returned count is not needed,
    // because the failures are read from LoadErrors() below.
    assets.LoadAll();

    // Asset and template files report their own errors (once each, however often they are referenced).
    std::vector<std::string> lines;
    std::set<std::string> seen;
    const auto& assetErrors = assets.LoadErrors();
    for (size_t i = assetErrorsBefore; i < assetErrors.size(); ++i) errors.push_back(assetErrors[i]);
    // The first occurrence keeps its place: errors A, B, A give the lines A, B and a result of 2.
    // The set stores its own copy, so moving the string out afterwards is fine.
    for (std::string& e : errors)
        if (seen.insert(e).second) lines.push_back(std::move(e));
    for (const std::string& line : lines) out << line << '\n';
    return static_cast<int>(lines.size());
}

}  // namespace engine::content
