/*
 * Builds small fighter scenes in code. Objects are put together detached from any scene and then
 * handed to the arena with Adopt, which takes ownership, so the references returned here point to
 * objects the engine owns. BuildArena has to come first, because the other builders place their
 * objects in the scene it creates. Ground and carved boxes trigger a new bake of the nav mesh once
 * they are in the scene. SpawnFighter marks the fighter under construction while `configure` runs,
 * which is how AddBehaviour tells a fighter being built from a live one.
 */
#include "tests/game/fighters/FighterFixture.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/ReadContext.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBox.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game::test {

namespace {

engine::Quat Yaw(float degrees) {
    return engine::math::Euler(engine::Vec3(0.0f, degrees, 0.0f));
}

/// A bone of the ragdoll rig: a child with a box collider and a kinematic body (the fighter makes them triggers).
engine::SceneObject& AddBone(engine::Engine& engine, engine::SceneObject& parent, std::string name,
                             engine::Vec3 localPosition, engine::Vec3 size, int layer) {
    auto bone = engine.NewDetachedObject(std::move(name));
    bone->SetLayer(layer);
    bone->AddComponent<engine::BoxCollider>()->size = size;
    bone->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // The parent is detached too: Adopt only links the child (the scene argument is not used).
    engine::SceneObject& ref = engine.Adopt(std::move(bone), engine.Scenes().Persistent(), &parent, false);
    // The position is set through `ref` because `bone` has been moved from, and after linking
    // because it is meant relative to the parent bone.
    ref.GetTransform().SetLocalPosition(localPosition);
    return ref;
}

}  // namespace

FighterFixture::FighterFixture() {
    // Queries see poses moved in code at once, so tests need not wait for a physics step after placing things.
    engine::Physics::SetAutoSyncTransforms(true);
}

engine::SceneObject& FighterFixture::BuildArena(const ArenaOptions& options) {
    arena_ = &engine().Scenes().CreateScene("Arena", true);
    auto ground = engine().NewDetachedObject("Ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<engine::NavMeshSurface>();
    // The ground is 1 m thick, so a centre at -0.5 puts its top at y = 0, where fighters and
    // targets stand.
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    const engine::Vec3 size{options.groundSize, 1.0f, options.groundSize};
    ground->AddComponent<engine::NavMeshBox>()->size = size;
    ground->AddComponent<engine::BoxCollider>()->size = size;
    engine::SceneObject& root = engine().Adopt(std::move(ground), *arena_, nullptr);
    // The bake reads the arena scene, so the ground must have been adopted into it first.
    Bake();
    return root;
}

engine::SceneObject& FighterFixture::AddBox(std::string name, engine::Vec3 center, engine::Vec3 size, int layer,
                                            std::string tag, bool carve) {
    auto box = engine().NewDetachedObject(std::move(name));
    box->SetLayer(layer);
    box->SetTag(std::move(tag));
    box->GetTransform().SetPosition(center);
    box->AddComponent<engine::BoxCollider>()->size = size;
    // Without `carve` the box exists only for physics: queries hit it, but the nav mesh and the
    // paths on it stay as they were. With it, the cut area has the same size as the collider.
    if (carve) {
        auto* navBox = box->AddComponent<engine::NavMeshBox>();
        navBox->size = size;
        navBox->area = engine::NavMeshArea::NotWalkable;
    }
    engine::SceneObject& root = engine().Adopt(std::move(box), Arena(), nullptr);
    if (carve) Bake();
    return root;
}

void FighterFixture::Bake() {
    engine::NavigationSystem::Current()->Rebake(Arena());
}

std::string FighterFixture::ControllerWith(const std::vector<std::string>& states) {
    nlohmann::json stateList = nlohmann::json::array();
    for (const std::string& name : states) stateList.push_back({{"name", name}, {"length", 1.0}, {"loop", true}});
    // The explicit array call keeps "layers" a list with a single layer object, because nested
    // braces alone are open to being read by the JSON library as an object.
    nlohmann::json json = {{"layers", nlohmann::json::array({{{"name", "Base Layer"}, {"states", stateList}}})}};
    engine::ReadContext context(engine(), "fighter test controller");
    // Every call registers a new controller under the next number, starting with "fighter_test_1",
    // even for a list used before. Fighters spawned with the same states therefore do not share
    // one.
    const std::string name = "fighter_test_" + std::to_string(++controllers_);
    engine().Assets().RegisterAsset<engine::AnimatorController>(name,
                                                                engine::AnimatorController::FromJson(json, context));
    return name;
}

void FighterFixture::RegisterClip(const std::string& name, float length) {
    engine().Assets().RegisterAsset<engine::AudioClip>(name, engine::AudioClip::Create(length));
}

TovekAI& FighterFixture::SpawnFighter(const FighterOptions& options) {
    // Fails with a clear message here, since Arena() would otherwise dereference a null pointer
    // further down.
    if (!arena_) throw std::logic_error("SpawnFighter needs BuildArena first");
    auto fighter = engine().NewDetachedObject(options.name);
    fighter->SetTag(options.tag);
    fighter->SetLayer(options.layer);
    fighter->GetTransform().SetPositionAndRotation(options.position, Yaw(options.yaw));

    auto* capsule = fighter->AddComponent<engine::CapsuleCollider>();
    // With a height of 2 and its centre 1 m up, the capsule's lower end is at the object's origin,
    // so a position at y = 0 stands on the ground.
    capsule->center = {0.0f, 1.0f, 0.0f};
    capsule->radius = 0.3f;
    capsule->height = 2.0f;
    auto* agent = fighter->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.25f;
    agent->height = 2.0f;
    auto* animator = fighter->AddComponent<engine::Animator>();
    animator->controller = engine::AssetRef<engine::AnimatorController>(ControllerWith(options.animStates));
    fighter->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* ai = fighter->AddComponent<TovekAI>();

    if (options.ragdoll) {
        // Bone offsets are relative to the parent bone and add up: the hips are at 1.0 m, the
        // spine at 1.35 m and the head at 1.75 m. The bones take the fighter's layer, so layer
        // masks treat them like the body.
        engine::SceneObject& hips =
            AddBone(engine(), *fighter, "Hips", {0.0f, 1.0f, 0.0f}, {0.4f, 0.3f, 0.3f}, options.layer);
        engine::SceneObject& spine =
            AddBone(engine(), hips, "Spine", {0.0f, 0.35f, 0.0f}, {0.4f, 0.4f, 0.3f}, options.layer);
        AddBone(engine(), spine, "Head", {0.0f, 0.4f, 0.0f}, {0.25f, 0.25f, 0.25f}, options.layer);
        AddBone(engine(), spine, "LeftArm", {-0.35f, 0.1f, 0.0f}, {0.3f, 0.12f, 0.12f}, options.layer);
        AddBone(engine(), spine, "RightArm", {0.35f, 0.1f, 0.0f}, {0.3f, 0.12f, 0.12f}, options.layer);
        ai->hipBone = &hips.GetTransform();
        ai->useRagdoll = true;
    }
    // The mark is set only around `configure`. Behaviours added then stay enabled and wake with
    // the fighter; after it is cleared, AddBehaviour switches new ones off at once.
    building_ = fighter.get();
    if (options.configure) options.configure(*ai);
    building_ = nullptr;
    // Adoption comes last so that the fighter wakes with its components, rig and configured fields
    // in place. `ai` stays valid, as only the ownership of the object moves.
    engine().Adopt(std::move(fighter), Arena(), nullptr);
    return *ai;
}

engine::SceneObject& FighterFixture::AddTarget(std::string name, engine::Vec3 position, std::string tag, int layer) {
    auto target = engine().NewDetachedObject(std::move(name));
    target->SetTag(std::move(tag));
    target->SetLayer(layer);
    target->GetTransform().SetPosition(position);
    // The capsule has the same measurements as a fighter's, so heights used for aiming or sight
    // apply to both.
    auto* capsule = target->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0.0f, 1.0f, 0.0f};
    capsule->radius = 0.3f;
    capsule->height = 2.0f;
    return engine().Adopt(std::move(target), Arena(), nullptr);
}

}  // namespace game::test
