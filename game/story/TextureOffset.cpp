/*
 * Keeps a running offset in _x and _y and copies the pair to the material each frame; the axis
 * that is not chosen keeps its value.
 */
#include "game/story/TextureOffset.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void TextureOffset::OnStart() {
    _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    if (!_renderer) engine::Log::Warning("TextureOffset on {}: no renderer; nothing scrolls", Object().Path());
}

void TextureOffset::OnUpdate() {
    if (isX) {
        _x -= speed * engine::Time::DeltaTime();
    } else if (isY) {
        _y -= speed * engine::Time::DeltaTime();
    } else {
        return;
    }
    // The offset has already advanced by this point, so it moves on even while no renderer or
    // material can show it.
    if (!_renderer) return;
    if (engine::Material* material = _renderer->GetMaterialAt(textureIndex)) {
        material->SetMainTextureOffset({_x, _y});
    }
}

REFLECT_COMPONENT(TextureOffset, FIELDS(textureIndex, isX, isY, speed, _renderer, _x, _y),
                  RULES(AtLeast(textureIndex, 0)));

}  // namespace game
