#pragma once
// GetSelectedCharacter: the picture of the committed character. Each time it is enabled, picture i is shown exactly
// when i is the selected character id - 1; every other picture is hidden (none shows for an id out of range).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GetSelectedCharacter final : public engine::Component {
    SOAK_COMPONENT(GetSelectedCharacter)
public:
    /// One picture per character, index = character id - 1.
    std::vector<engine::Ref<engine::SceneObject>> characterImage;

protected:
    void OnEnable() override;
};

}  // namespace game
