/*
 * Registers the mesh name for reflection alongside Renderer's own fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Reflect.h"

namespace engine {
REFLECT_COMPONENT(MeshRenderer, REFLECT_BASE(Renderer), FIELDS(mesh));
}  // namespace engine
