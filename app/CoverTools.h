#pragma once
// `soaksquad cover-tools`: the level designer's tools of the cover mode, run on a content scene file.
//
//   - with `addEnemies` (template names): appends one record per template to the scene's enemy table
//     (EnemyManager.enemies), read from the name of the template's root object by the rules of
//     game/cover/CoverDataConventions.h; a template whose name holds no genre id is reported with its file and
//     name, and nothing is changed;
//   - always: sorts the level tables (LevelManager.levels, BossChallengeManager.levels) by ascending id, fills their
//     environment names from the environment table (EnvironmentManager.environments; empty for an unknown id) and
//     snaps every cover enemy's size (CoverHandler.coverEnemies[].enemySize).
// A line per change; the file is rewritten only when something changed. With `check` nothing is written and the exit
// code is 1 when the file is not as the tools would leave it. Exit 2 for a scene or template that cannot be read.

#include <iosfwd>
#include <string>
#include <vector>

namespace soak {

struct CommandLine;

struct CoverToolsOptions {
    /// The scene, by name (content/scenes/<scene>.json).
    std::string scene = "CoverSceneUpdate";
    /// Templates whose records are appended to the enemy table.
    std::vector<std::string> addEnemies;
    /// Report only; exit 1 when something would change.
    bool check = false;
};

int RunCoverTools(const CommandLine& cl, const CoverToolsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace soak
