/*
 * Reads animation clips from JSON, repairs bad values, applies a clip's pose to a model and
 * delivers animation events. FromJson() fills the reflected fields, supplies a missing name and
 * then runs Validate(), which leaves the events named, within the clip and in time order.
 * SendAnimationEvent() is separate from loading: it calls an operation by name on an object's
 * components.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/HumanBodyBones.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

// An event's argument: bool, a whole number, another number or a string (assets hold no object references).
template <>
struct engine::content::FieldCodec<engine::OperationArg> {
    // The integer test comes before the general number test, which integers also pass: 3 is stored
    // as an int, 3.5 as a float. A JSON array or object reports an error and leaves the argument
    // unchanged.
    static void Read(engine::OperationArg& out, const nlohmann::json& json, engine::ReadContext& context) {
        if (json.is_null())
            out = std::monostate{};
        else if (json.is_boolean())
            out = json.get<bool>();
        else if (json.is_number_integer())
            out = json.get<int>();
        else if (json.is_number())
            out = json.get<float>();
        else if (json.is_string())
            out = json.get<std::string>();
        else
            context.Error("expected a bool, a number or a string as the event's argument");
    }
    static void Copy(engine::OperationArg& target, const engine::OperationArg& source, const engine::CloneMap&) {
        target = source;
    }
};

namespace engine {

REFLECT_RECORD(AnimationEvent, FIELDS(time, operation, argument));
REFLECT_RECORD(BonePose, FIELDS(bone, position, rotation));
REFLECT_RECORD(AnimationClip, FIELDS(name, length, loop, events, rootVelocity, rootTurnSpeed, pose));

// A clip at the root of its file takes the file's stem; a nested one takes the last segment of its
// JSON pointer, unescaped, so "/clips/Walk~1Run" gives "Walk/Run". Without a slash, rfind returns
// npos, and adding 1 wraps to 0, the start of the path.
std::string AnimationClip::AssetNameFrom(const ReadContext& context) {
    const std::string path = context.Path();
    if (path.empty()) return std::filesystem::path(context.SourceName()).stem().string();
    std::string name;
    for (std::size_t i = path.rfind('/') + 1; i < path.size(); ++i) {
        if (path[i] == '~' && i + 1 < path.size()) {
            name += path[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            name += path[i];
        }
    }
    return name;
}

std::unique_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, ReadContext& context) {
    if (!json.is_object()) {
        context.Error("an animation clip is a JSON object");
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    content::ReadValue(*clip, json, context);
    if (clip->name.empty()) clip->name = AssetNameFrom(context);
    clip->Validate(context);
    return clip;
}

void AnimationClip::Validate(ReadContext& context) {
    // Written as a negation so that NaN fails too. The length is repaired first because the event
    // times below are clamped to it.
    if (!(length > 0.0f)) {
        auto step = context.Push("length");
        context.Error("a clip's length must be above 0 seconds (got {}); 1 is used", length);
        length = 1.0f;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        auto step = context.Push("events");
        auto index = context.Push(i);
        AnimationEvent& e = events[i];
        if (e.operation.empty()) {
            auto op = context.Push("operation");
            context.Error("an animation event names the operation it calls");
        }
        if (!(e.time >= 0.0f && e.time <= length)) {
            auto time = context.Push("time");
            context.Error("event time {} is outside the clip (0 to {} s); clamped", e.time, length);
            e.time = std::clamp(e.time, 0.0f, length);
        }
    }
    // Nameless events are removed only after the loop, so the indices in its error messages match
    // the file.
    std::erase_if(events, [](const AnimationEvent& e) { return e.operation.empty(); });
    // The stable sort keeps events with equal times in their file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// The time is ignored because a clip holds a single pose. A bone's missing position or rotation
// leaves that part of its transform as it was, and a bone that is not found does not stop the
// rest.
void AnimationClip::SampleAnimation(SceneObject& root, float /*time*/) const {
    for (const BonePose& bone : pose) {
        Transform* t = FindBoneTransform(root, bone.bone);
        if (!t) {
            Log::Warning("Clip \"{}\" samples bone \"{}\", which {} does not have", name, bone.bone, root.Path());
            continue;
        }
        if (bone.position) t->SetLocalPosition(*bone.position);
        if (bone.rotation) t->SetLocalRotation(*bone.rotation);
    }
}

bool SendAnimationEvent(SceneObject& object, std::string_view operation, const OperationArg& argument) {
    // Handles first: a receiver may add or remove components of the object.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object.Components())
        if (c->GetType().FindOperation(operation)) receivers.emplace_back(c.get());
    // A receiver removed by an earlier call is skipped, yet still counts in the result, which
    // tells whether any component had the operation when the event was sent.
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.Get()) CallOperation(*c, operation, argument);
    return !receivers.empty();
}

}  // namespace engine
