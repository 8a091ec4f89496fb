#pragma once
// The small value types of the tween module: loop kinds, rotation modes, link behaviours and tween targets.

#include <cstdint>
#include <type_traits>

#include "engine/content/EnumInfo.h"
#include "engine/core/Ref.h"

namespace engine {

/// How a tween with several loops plays them.
enum class LoopType {
    Restart,      ///< every loop plays from the start value to the end value
    Yoyo,         ///< odd loops play backwards (end to start, the curve mirrored in time)
    Incremental,  ///< every loop adds the change again (0 -> 1, then 1 -> 2, ...)
};
REFLECT_ENUM(LoopType, Restart, Yoyo, Incremental);

/// How a rotation tween to Euler angles turns.
enum class RotateMode {
    Fast,           ///< the shortest way to the end orientation (never more than 180 degrees)
    FastBeyond360,  ///< the Euler angles themselves are interpolated, so (0, 720, 0) turns twice
    WorldAxisAdd,   ///< adds the angles about the world axes to the start rotation
    LocalAxisAdd,   ///< adds the angles about the object's own axes to the start rotation
};
REFLECT_ENUM(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd);

/// What a tween does when its link (see Tween::SetLink) changes state. Every behaviour kills the tween silently
/// once the link is destroyed. Inactive means: an object not active in the hierarchy, or a component that is not
/// active and enabled.
enum class LinkBehaviour {
    KillOnDestroy,
    PauseWhileInactive,  ///< stands still while the link is inactive, goes on when it is active again
    KillOnDisable,       ///< killed (without completing) the first frame the link is found inactive
    CompleteOnDisable,   ///< completed, then killed, the first frame the link is found inactive
};
REFLECT_ENUM(LinkBehaviour, KillOnDestroy, PauseWhileInactive, KillOnDisable, CompleteOnDisable);

/// What a tween belongs to, for Tweens::Kill/Complete/IsTweening: an engine object (a transform, an image, a
/// scene object...) or any other key (an asset's address). An object target also ends the tween silently once the
/// object is destroyed. Two targets match when they are the same object or the same key.
class TweenTarget {
public:
    TweenTarget() = default;
    template <class T>
    requires std::is_base_of_v<EngineObject, T> TweenTarget(T& object)
        : kind_(Kind::Object), handle_(static_cast<const EngineObject&>(object).GetHandle()) {}
    template <class T>
    requires std::is_base_of_v<EngineObject, T> TweenTarget(T* object) {
        if (object) *this = TweenTarget(*object);
    }
    template <class T>
    requires std::is_base_of_v<EngineObject, T> TweenTarget(const Ref<T>& ref) : TweenTarget(ref.Get()) {}
    /// Any other key; its address is its identity.
    TweenTarget(const void* key) : kind_(key ? Kind::Key : Kind::None), key_(key) {}

    bool IsSet() const { return kind_ != Kind::None; }
    bool IsObject() const { return kind_ == Kind::Object; }
    /// False for an object target that has been destroyed; true otherwise.
    bool IsAlive() const { return kind_ != Kind::Object || HandleTable::Instance().Resolve(handle_) != nullptr; }
    /// The object, or null (a key, none, or destroyed).
    EngineObject* Object() const { return kind_ == Kind::Object ? HandleTable::Instance().Resolve(handle_) : nullptr; }

    friend bool operator==(const TweenTarget& a, const TweenTarget& b) {
        if (a.kind_ != b.kind_) return false;
        if (a.kind_ == Kind::Object) return a.handle_ == b.handle_;
        return a.key_ == b.key_;
    }

private:
    enum class Kind : uint8_t { None, Object, Key };
    Kind kind_ = Kind::None;
    Handle handle_{};
    const void* key_ = nullptr;
};

}  // namespace engine
