/*
 * Prepares a list of enemies by copying shared objects into their hierarchies and then linking
 * components to the copies. The steps meet through object names and paths: copies keep the name of
 * their source, and the linking steps look for exactly those names. So sounds, health canvas and
 * hand stone must be copied before the references are set. The copying steps don't check for
 * earlier copies, so running one twice adds a second set.
 */
#include "game/waves/WaveEnemeySetterHelper.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/cover/HitEffect.h"
#include "game/waves/BallLauncher.h"
#include "game/waves/EnemyControllerWaves.h"

namespace game {

namespace {

const std::string kHead = WaveEnemeySetterHelper::kHeadPath;
const std::string kHand = WaveEnemeySetterHelper::kRightHandPath;
// The canvas to copy must be named "HealthCanvas" and contain "Bg/Health", or the lookups that
// start from this path find nothing.
const std::string kHealth = kHead + "/HealthCanvas/Bg/Health";

/// A copy of `source` under `parent`, named as its source.
void CopyUnder(const engine::SceneObject& source, engine::SceneObject& parent) {
    engine::SceneObject& copy = engine::Instantiate(source, &parent);
    // The name is set explicitly because later steps find the copy by it.
    copy.SetName(source.Name());
}

}  // namespace

void WaveEnemeySetterHelper::SetNameOfObjects() {
    int n = 0;
    for (const auto& enemy : enemies) {
        // Counted before the null check, so the number is the place in the list: with an empty
        // second slot the names are Enemy_1_WaveMode and Enemy_3_WaveMode.
        ++n;
        if (enemy) enemy->SetName("Enemy_" + std::to_string(n) + "_WaveMode");
    }
}

void WaveEnemeySetterHelper::CopySoundToEnemies() {
    for (const auto& enemy : enemies) {
        if (!enemy) continue;
        for (const auto& sound : soundToCopies)
            if (sound) CopyUnder(*sound, *enemy);
    }
}

void WaveEnemeySetterHelper::CopyHealthCanvasInHead() {
    for (const auto& enemy : enemies) {
        if (!enemy || !heathCanvasCopy) continue;
        engine::SceneObject* head = enemy->FindChild(kHead);
        if (!head) {
            engine::Log::Warning("Head not found for enemy {}. Check hierarchy structure.", enemy->Name());
            continue;
        }
        CopyUnder(*heathCanvasCopy, *head);
    }
}

void WaveEnemeySetterHelper::SetHitEffectRefernce() {
    for (const auto& enemy : enemies) {
        if (!enemy) continue;
        auto* effect = enemy->GetComponent<HitEffect>();
        // This point lies inside the health canvas, so an enemy that has not been given one by
        // CopyHealthCanvasInHead ends in the warning.
        engine::SceneObject* point = enemy->FindChild(kHealth + "/HitTextPosition");
        if (!effect || !point) {
            engine::Log::Warning("Failed");
            continue;
        }
        effect->hitTextPosition = &point->GetTransform();
    }
}

void WaveEnemeySetterHelper::SetStoneSpawnPosition() {
    for (const auto& enemy : enemies) {
        if (!enemy) continue;
        engine::SceneObject* hand = enemy->FindChild(kHand);
        auto* launcher = enemy->GetComponent<BallLauncher>();
        // Everything is checked before the first copy, so an enemy that fails is left unchanged
        // and not half equipped.
        if (!hand || !launcher || !stoneInHand || !stoneSpwanPoint) {
            engine::Log::Warning("Failed");
            continue;
        }
        CopyUnder(*stoneInHand, *hand);
        engine::SceneObject& point = engine::Instantiate(*stoneSpwanPoint, hand);
        point.SetName(stoneSpwanPoint->Name());
        // The launcher gets the enemy's own copy of the point, which sits under the hand and moves
        // with it.
        launcher->spawnPoint = &point.GetTransform();
    }
}

void WaveEnemeySetterHelper::SetEnemeyControllerWavesRefernce() {
    for (const auto& enemy : enemies) {
        // Empty slots and enemies without this controller are skipped without a warning.
        auto* controller = enemy ? enemy->GetComponent<EnemyControllerWaves>() : nullptr;
        if (!controller) continue;
        controller->hitEffect = enemy->GetComponent<HitEffect>();
        engine::SceneObject* splash = enemy->FindChild("Splash Sound");
        engine::SceneObject* death = enemy->FindChild("Death Sound");
        engine::SceneObject* health = enemy->FindChild(kHealth);
        // Found only if the object copied by SetStoneSpawnPosition bears exactly this name.
        engine::SceneObject* stone = enemy->FindChild(kHand + "/Stone In Hand");
        // The four lookups are handled separately: a missing one is logged and leaves its field as
        // it was, while the others are still linked.
        if (splash) {
            controller->splashSound = splash->GetComponent<engine::AudioSource>();
        } else {
            engine::Log::Warning("Splash Sound Transform Not Found");
        }
        if (death) {
            controller->deathSound = death->GetComponent<engine::AudioSource>();
        } else {
            engine::Log::Warning("Death Sound Transform Not Found");
        }
        if (health) {
            controller->healthImage = health->GetComponent<engine::Image>();
        } else {
            engine::Log::Warning("Health Transform Not Found");
        }
        if (stone) {
            controller->stoneInHand = stone;
        } else {
            engine::Log::Warning("Stone In hand Transform Not Found");
        }
    }
}

REFLECT_COMPONENT(WaveEnemeySetterHelper, FIELDS(enemies, soundToCopies, heathCanvasCopy, stoneSpwanPoint, stoneInHand),
                  OPERATIONS(SetNameOfObjects, CopySoundToEnemies, CopyHealthCanvasInHead, SetHitEffectRefernce,
                             SetStoneSpawnPosition, SetEnemeyControllerWavesRefernce));

}  // namespace game
