#pragma once
// MeshRenderer: draws a mesh with its materials (see Renderer). Headless the mesh is a name.

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
    SOAK_COMPONENT(MeshRenderer)
public:
    /// The mesh's name (informational headless).
    std::string mesh;
};

}  // namespace engine
