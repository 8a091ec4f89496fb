/*
 * Turns a humanoid bone into its object name and finds the transform for a name or path below a
 * root object. A path goes to the object's own child look-up, a bare name to a breadth-first
 * search that accepts rig prefixes.
 */
#include "engine/anim/HumanBodyBones.h"

#include <deque>

#include "engine/core/SceneObject.h"

namespace engine {

std::string_view BoneName(HumanBodyBones bone) {
    // LastBone is in the reflected list too, so the look-up below would return its name as if it
    // were a bone.
    if (bone == HumanBodyBones::LastBone) return {};
    const EnumInfo* info = EnumInfoOf<HumanBodyBones>();
    const std::string* name = info->NameOf(static_cast<long long>(bone));
    return name ? std::string_view(*name) : std::string_view{};
}

namespace {

// For "Head", "rig:Head" matches because the character before the suffix, at index 8 - 4 - 1 = 3,
// is ':'. "LeftHand" does not match "Hand": its index 3 is 't'.
bool NameMatches(std::string_view objectName, std::string_view wanted) {
    if (objectName == wanted) return true;
    return objectName.size() > wanted.size() && objectName.ends_with(wanted) &&
           objectName[objectName.size() - wanted.size() - 1] == ':';
}

// Breadth first, so the shallowest match wins over a same-named object deeper in an attached prop.
Transform* FindByName(const SceneObject& root, std::string_view name) {
    std::deque<const SceneObject*> queue{&root};
    while (!queue.empty()) {
        const SceneObject* node = queue.front();
        queue.pop_front();
        for (const auto& child : node->Children()) {
            if (NameMatches(child->Name(), name)) return &child->GetTransform();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

}  // namespace

Transform* FindBoneTransform(const SceneObject& root, std::string_view nameOrPath) {
    // An empty name would otherwise match an unnamed object or one whose name ends in ":".
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* found = root.FindChild(nameOrPath);
        return found ? &found->GetTransform() : nullptr;
    }
    return FindByName(root, nameOrPath);
}

}  // namespace engine
