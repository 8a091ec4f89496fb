#pragma once
// Building scene objects from content files.
//
// engine/content is part of the engine_core library, not one of its own: the scene manager builds every scene it
// loads through this header and the Engine owns the asset registry, while loading creates core's objects and
// components and reads their fields through core's TypeInfo (engine/content/CMakeLists.txt has the details).
//
// A scene file:
//   {"objects": [ {"name": "Managers", "tag"?: "Untagged", "layer"?: 0..31, "active"?: true,
//                  "transform"?: {"position": [x, y, z], "rotation": [Euler degrees], "scale": [x, y, z]},
//                  "components"?: [{"type": "LevelManager", "enabled"?: true, <field>: <value>, ...}],
//                  "children"?: [ ...objects... ]},
//                 {"template": "cover_crate", "name"?, "tag"?, "layer"?, "active"?, "transform"?,
//                  "overrides"?: {"CoverHandler": {<field>: <value>}, "Child/Path:Type": {...}},
//                  "children"?: [ ...objects added under the instance... ]} ]}
// A template file (content/templates/<name>.json) is {"object": {...one root object, or an instance...}}.
// A template instance's transform keys replace the template root's one by one; its overrides are read after the
// template's own values ("enabled" in an override sets the component's enabled flag).
//
// Building runs in two passes: every object and component is created first, then fields are read, so a reference
// may name any object of the file. "@/Root/Child[:Type]" resolves within the file that holds it: a scene's roots,
// or a template's own tree (whose root answers to the template root's own name even when the instance is renamed).
// Overrides are written by the scene, so their references resolve in the scene.
//
// Limits: objects nest at most kMaxObjectDepth levels (a root is level 1; a template's tree counts from the level of
// its instance), and template instances nest at most kMaxTemplateNesting deep (an instance in a template counts one);
// deeper content is an error naming the "children" (or the instance's "template") that goes past the limit. JSON itself
// nests at most content::kMaxJsonDepth levels (JsonText.h).
//
// Errors are lines "<file>: <JSON path>: <message>" (see ReadContext.h), or "<file>:<line>:<column>: <message>" for
// malformed JSON. Nothing is half built: on any error the built objects are dropped. Objects are built detached and
// do not wake: the caller places them (Engine::Adopt) and runs their batch.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::content {

/// Levels of "children" a file may nest, templates included. The game's deepest content is 7; rigs and nested UI
/// may go well past that, so the limit leaves ample room while keeping the loader's recursion shallow.
inline constexpr int kMaxObjectDepth = 128;
/// Template instances inside template instances. The game's content nests 2.
inline constexpr int kMaxTemplateNesting = 32;

/// Builds every object of a scene file into `scene` (as inactive-until-activated roots, Adopt(..., false)); false
/// with `error` (every error line, joined by newlines) when the file is missing or has any error. On failure
/// nothing is left in the scene.
bool BuildSceneFromFile(Engine& engine, Scene& scene, const std::filesystem::path& file, std::string* error);
bool BuildSceneFromText(Engine& engine, Scene& scene, std::string_view sourceName, std::string_view json,
                        std::string* error);

/// The detached root objects of a scene text; every error is appended to `errors` (the result is empty on error).
std::vector<std::unique_ptr<SceneObject>> BuildObjectsFromText(Engine& engine, std::string_view sourceName,
                                                               std::string_view json, std::vector<std::string>& errors);

/// A detached object built from content/templates/<name>.json, named as the template's root (Instantiate appends
/// "(Clone)"); null with every error line in `errors` when the template is unknown or broken.
std::unique_ptr<SceneObject> SceneObjectFromTemplate(Engine& engine, std::string_view templateName,
                                                     std::vector<std::string>& errors);
/// The same, with the errors joined by newlines in `error`.
std::unique_ptr<SceneObject> SceneObjectFromTemplate(Engine& engine, std::string_view templateName, std::string* error);

}  // namespace engine::content
