/*
 * Edits a scene's JSON in memory and writes it back only when something differs. RunCoverTools
 * loads the scene, builds the enemy records from their templates and gathers environment names by
 * id. It then hands the scene's object tree to AddEnemies, SortAndNameLevels and SnapSizes, which
 * reach their components through ForEachComponent and return how many changes they made. The sum
 * of those counts decides whether the file is written and, in check mode, the exit code. Anything
 * unreadable ends the run before the first edit.
 */
#include "app/CoverTools.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/Commands.h"
#include "game/cover/CoverDataConventions.h"

namespace soak {
namespace {

using nlohmann::json;

// The switch has no default, so a compiler can warn when an enumerator is added without a name
// here; the final return covers values outside the enum.
const char* SpeciesName(game::EnemyManager::EnemySpecies specie) {
    switch (specie) {
        case game::EnemyManager::EnemySpecies::Seek: return "Seek";
        case game::EnemyManager::EnemySpecies::Shoot: return "Shoot";
        case game::EnemyManager::EnemySpecies::SeekWalk: return "SeekWalk";
        case game::EnemyManager::EnemySpecies::ShootWalk: return "ShootWalk";
        case game::EnemyManager::EnemySpecies::ShootSit: return "ShootSit";
    }
    return "Seek";
}

bool ReadJson(const std::filesystem::path& path, json& into, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "cover-tools: cannot read " << path.string() << "\n";
        return false;
    }
    // The false argument turns exceptions off: malformed text yields a discarded value, tested
    // below, instead of a throw.
    into = json::parse(in, nullptr, false);
    if (into.is_discarded()) {
        err << "cover-tools: " << path.string() << " is not valid JSON\n";
        return false;
    }
    return true;
}

/// Calls `visit` for every component of type `type` in the scene's objects and their children.
void ForEachComponent(json& objects, const std::string& type, const std::function<void(json&)>& visit) {
    // Also ends the recursion when "children" is not an array. A parent's components are visited
    // before its children's, and `visit` may edit a component but must not resize the array that
    // holds it.
    if (!objects.is_array()) return;
    for (json& object : objects) {
        if (!object.is_object()) continue;
        if (auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
            for (json& comp : *comps)
                if (comp.is_object() && comp.value("type", "") == type) visit(comp);
        }
        if (auto children = object.find("children"); children != object.end()) ForEachComponent(*children, type, visit);
    }
}

// A missing or non-integer value counts as 0, so "3" in quotes or 3.0 gives 0, and a level without
// an id sorts ahead of positive ids.
int IdOf(const json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_number_integer() ? it->get<int>() : 0;
}

/// The enemy table records of `templates`; false (with a line naming file and name) when one cannot be read.
bool EnemyRecords(const std::filesystem::path& content, const std::vector<std::string>& templates, json& records,
                  std::ostream& out, std::ostream& err) {
    records = json::array();
    for (const std::string& name : templates) {
        const std::filesystem::path file = content / "templates" / (name + ".json");
        json data;
        if (!ReadJson(file, data, err)) return false;
        const std::string objectName =
            data.contains("object") && data["object"].is_object() ? data["object"].value("name", "") : std::string();
        const std::optional<game::ParsedEnemyTemplateName> parsed = game::ParseEnemyTemplateName(objectName);
        if (!parsed) {
            err << "cover-tools: " << file.string() << ": template name \"" << objectName
                << "\" holds no genre id (no digits); nothing changed\n";
            return false;
        }
        for (const std::string& note : parsed->notes) out << note << "\n";
        // The braces hold only string-keyed pairs, so json builds one object from them and the
        // array grows by one element.
        records.push_back({{"enemyName", parsed->enemyName},
                           {"genreId", parsed->genreId},
                           {"specie", SpeciesName(parsed->specie)},
                           {"associateObject", "template:" + name}});
    }
    return true;
}

// Records are appended without comparing them to the rows already there, so a second run with the
// same templates adds them again.
int AddEnemies(json& objects, const json& records, std::ostream& out) {
    int changes = 0;
    bool done = false;
    ForEachComponent(objects, "EnemyManager", [&](json& manager) {
        // ForEachComponent cannot stop early, so later managers are still visited and skipped
        // here.
        if (done) return;  // the first enemy manager of the scene
        done = true;
        // Indexing inserts a null when the key is missing; the next line turns that into an array.
        json& enemies = manager["enemies"];
        if (!enemies.is_array()) enemies = json::array();
        for (const json& record : records) {
            enemies.push_back(record);
            out << "Added enemy: " << record["enemyName"].get<std::string>() << "\n";
            ++changes;
        }
    });
    if (!done && !records.empty()) out << "cover-tools: the scene has no EnemyManager; no enemy added\n";
    return changes;
}

// A reordered table counts as one change however many rows moved, and each corrected name as one
// more: ids 3, 1, 2 with one wrong name give 2.
int SortAndNameLevels(json& objects, const std::map<int, std::string>& environmentNames, const std::string& type,
                      std::ostream& out) {
    int changes = 0;
    ForEachComponent(objects, type, [&](json& manager) {
        auto levels = manager.find("levels");
        if (levels == manager.end() || !levels->is_array()) return;
        const json before = *levels;
        // Stable, so levels with equal ids keep their file order and an already sorted table
        // compares equal to its copy.
        std::stable_sort(levels->begin(), levels->end(),
                         [](const json& a, const json& b) { return IdOf(a, "levelId") < IdOf(b, "levelId"); });
        if (*levels != before) {
            out << type << ": levels sorted by id\n";
            ++changes;
        }
        for (json& level : *levels) {
            const auto name = environmentNames.find(IdOf(level, "associatedEnvironmentId"));
            const std::string wanted = name != environmentNames.end() ? name->second : std::string();
            // value() returns "" for a missing key too, so contains() is needed to have an empty
            // name written where the key is absent.
            if (level.value("environmentName", "") == wanted && level.contains("environmentName")) continue;
            level["environmentName"] = wanted;
            out << type << ": level " << IdOf(level, "levelId") << " environment name \"" << wanted << "\"\n";
            ++changes;
        }
    });
    return changes;
}

int SnapSizes(json& objects, std::ostream& out) {
    int changes = 0;
    ForEachComponent(objects, "CoverHandler", [&](json& cover) {
        auto entries = cover.find("coverEnemies");
        if (entries == cover.end() || !entries->is_array()) return;
        for (json& entry : *entries) {
            auto size = entry.find("enemySize");
            if (size == entry.end() || !size->is_number()) continue;
            const float snapped = game::SnapEnemySize(size->get<float>());
            // Both sides are floats. A stored 0.7 compared as a double would differ from 0.7f and
            // be reported as a change.
            if (size->get<float>() == snapped) continue;
            out << "CoverHandler: enemy size " << size->get<float>() << " snapped to " << snapped << "\n";
            *size = snapped;
            ++changes;
        }
    });
    return changes;
}

}  // namespace

int RunCoverTools(const CommandLine& cl, const CoverToolsOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path content = ResolveContentDir(cl);
    const std::filesystem::path scenePath = content / "scenes" / (options.scene + ".json");
    json scene;
    if (!ReadJson(scenePath, scene, err)) return 2;
    json records;
    if (!EnemyRecords(content, options.addEnemies, records, out, err)) return 2;
    // A reference into `scene`, so the edits below land in the document that is dumped. A missing
    // key becomes null, which ForEachComponent ignores.
    json& objects = scene["objects"];

    std::map<int, std::string> environmentNames;
    ForEachComponent(objects, "EnvironmentManager", [&](json& manager) {
        if (auto rows = manager.find("environments"); rows != manager.end() && rows->is_array()) {
            // emplace keeps the first row of a repeated id: with 5 "A" followed by 5 "B", levels
            // pointing to 5 get "A".
            for (const json& row : *rows) environmentNames.emplace(IdOf(row, "id"), row.value("environmentName", ""));
        }
    });

    int changes = AddEnemies(objects, records, out);
    changes += SortAndNameLevels(objects, environmentNames, "LevelManager", out);
    changes += SortAndNameLevels(objects, environmentNames, "BossChallengeManager", out);
    changes += SnapSizes(objects, out);
    out << "cover-tools: " << scenePath.string() << ": " << changes << (changes == 1 ? " change" : " changes")
        << (options.check || changes == 0 ? "" : ", written") << "\n";
    // Check mode has made the same edits in memory, so its count matches a real run, but it leaves
    // before the file is opened for truncation.
    if (options.check) return changes == 0 ? 0 : 1;
    if (changes == 0) return 0;
    std::ofstream file(scenePath, std::ios::binary | std::ios::trunc);
    // Indents by one space and keeps non-ASCII text as UTF-8 rather than escapes. This json type
    // stores object keys sorted, so a rewrite can also reorder keys.
    file << scene.dump(1, ' ', false) << "\n";
    // A failed open leaves the stream in error as well, so this one test covers both opening and
    // writing.
    if (!file) {
        err << "cover-tools: cannot write " << scenePath.string() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace soak
