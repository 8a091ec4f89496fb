#pragma once
// Template prototypes built as part of a scene load. Every "template:name" field read from content (a scene's
// components, a template's own, an asset's) notes the template; once a scene is built, before it wakes, the
// prototypes of the noted templates are built (AssetRegistry::TemplatePrototype), and with them those of the
// templates their own fields name. So the first enemy, shot or pickup of a level is a plain copy, not a JSON read in
// the middle of play. A template that cannot be built is left alone: its first use reports it as it always has.

#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

namespace engine::content {

/// Remembers that content read into `engine` names template `name`; its prototype is built when the next scene is.
void NoteTemplateReference(Engine& engine, std::string_view name);

}  // namespace engine::content
