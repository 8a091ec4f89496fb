#pragma once
// Reflection of components and records: the fields content sets (and Instantiate copies) and the operations bound
// events call by name. Include this header only in .cpp files: it brings in <nlohmann/json.hpp>.
//
// Sections: the macros; field types and their JSON; custom field types; implementation.
//
// ---- The macros (write them at namespace scope in the type's .cpp, the class carries SOAK_COMPONENT/SOAK_RECORD) --
//
//   REFLECT_COMPONENT(LevelHandler,
//       FIELDS(enableObjectsOnStart, playerInitialPosition, navMeshCheckRadius),
//       OPERATIONS(EnableObjects, SetInitialPosition, ResetCovers));
//   REFLECT_RECORD(LevelManager::LevelStr, FIELDS(levelId, levelObject, associatedEnvironmentId));
//   REFLECT_ENUM(GameMode, CasualMode, StoryMode, WavesMode);   // engine/content/EnumInfo.h, best in the header
//
// Sections, each optional, in any order (RULES after the FIELDS it names):
//   FIELDS(a, b, ...)           data members content may set; private ones too.
//   RULES(AtLeast(a, 1), ...)   limits the values content gives must keep (engine/content/FieldRules.h): AtLeast,
//                               Above, AtMost, Below, Between, NonEmpty, MayBeInfinite.
//   OPERATIONS(F, G, ...)       member functions content may call: no argument, or one bool, integer, enum, float,
//                               std::string / const std::string& / std::string_view, Ref<U> or U* (U an object or a
//                               component); const or not; a returned value is ignored.
//   OPERATION_AS(F, signature)  one overload of an overloaded name:
//                               OPERATION_AS(LoadScene, void (Self::*)(const std::string&)). `Self` is the type.
//   REFLECT_BASE(Base)          the fields and operations of a reflected base class (Collider for BoxCollider).
// The type's content name is the class name without namespaces ("LevelHandler").
//
// ---- Field types and their JSON ----
//   bool                       true / false
//   integers                   a whole number (3, or 3.0)
//   float, double              any finite number (unless the field says MayBeInfinite)
//   enums                      a number, or the value's name when REFLECT_ENUM names it: "StoryMode"
//   std::string                "text"
//   Vec2 / Vec3 / Vec4         [x, y] / [x, y, z] / [x, y, z, w]
//   Quat                       Euler degrees [x, y, z] (Z first, then X, then Y, as Transform)
//   Color                      [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   Ref<SceneObject>           "@/Root/Child" (null or "" for none)
//   Ref<Transform>, Ref<T>     "@/Root/Child" (its first T) or "@/Root/Child:Type" (its first component named Type,
//                              which must be a T)
//   Ref<EngineObject>          "@/Root/Child" (the object) or "@/Root/Child:Type" (the component)
//   BoundEvent                 [{"target": "@/Path[:Type]", "operation": "Name", "argument": v?, "dynamic": b?}]
//   TemplateRef                "template:name"
//   AssetRef<A>                "<A::kAssetKind>:name", e.g. "clip:splash"
//   LayerMask                  bits as a number (5), or an array of layer numbers ([0, 2])
//   std::vector<T>             [ ... ]
//   std::array<T, N>           [ ... ] of exactly N
//   std::optional<T>           null for none, else a T
//   records (SOAK_RECORD)      { "field": value, ... }; members not given keep their defaults
// Paths in "@/..." are within the file: a scene's objects, or a template's own tree (its root by its own name).
// Unknown members, wrong JSON types, unknown references, templates and assets are errors naming the file and path.
//
// ---- Custom field types ----
// Specialise engine::content::FieldCodec<T> (visible wherever the field is reflected):
//   template <> struct engine::content::FieldCodec<Curve> {
//       static void Read(Curve& out, const nlohmann::json& json, engine::ReadContext& context);
//       static void Copy(Curve& target, const Curve& source, const engine::CloneMap& map);  // usually target = source
//   };

#include <array>
#include <cmath>
#include <concepts>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/CloneMap.h"
#include "engine/content/EnumInfo.h"
#include "engine/content/FieldRules.h"
#include "engine/content/LayerMask.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine::content {

/// Customisation point for field types the reader does not know; see the top of this file.
template <class T>
struct FieldCodec;

template <class T>
void ReadValue(T& out, const nlohmann::json& json, ReadContext& context);
template <class T>
void CopyValue(T& target, const T& source, const CloneMap& map);

namespace detail {

// ---- Traits ----

template <class T>
concept HasCodec = requires(T& v, const nlohmann::json& j, ReadContext& c) {
    FieldCodec<T>::Read(v, j, c);
};

template <class T>
concept Reflected = requires {
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
};
template <class T>
concept Record = Reflected<T> && !std::is_base_of_v<Component, T>;

template <class T>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct VectorTraits : std::false_type {};
template <class T, class A>
struct VectorTraits<std::vector<T, A>> : std::true_type {};
template <class T>
struct ArrayTraits : std::false_type {};
template <class T, std::size_t N>
struct ArrayTraits<std::array<T, N>> : std::true_type {
    static constexpr std::size_t size = N;
};
template <class T>
struct OptionalTraits : std::false_type {};
template <class T>
struct OptionalTraits<std::optional<T>> : std::true_type {};
template <class T>
struct AssetRefTraits : std::false_type {};
template <class A>
struct AssetRefTraits<AssetRef<A>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

/// Whether copying a T for Instantiate needs more than assignment (it may hold handles).
template <class T>
constexpr bool HoldsHandles() {
    if constexpr (HasCodec<T>)
        return true;
    else if constexpr (RefTraits<T>::value || std::is_same_v<T, BoundEvent>)
        return true;
    else if constexpr (VectorTraits<T>::value || ArrayTraits<T>::value || OptionalTraits<T>::value)
        return HoldsHandles<typename T::value_type>();
    else if constexpr (Record<T>)
        return true;
    else
        return false;
}

/// "LevelHandler" for "game::LevelHandler"; records keep only their own name too.
inline std::string ShortTypeName(std::string_view name) {
    if (auto pos = name.rfind("::"); pos != std::string_view::npos) name.remove_prefix(pos + 2);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

template <class T>
std::string TypeLabel() {
    if constexpr (Reflected<T>)
        return T::StaticType().name;
    else if constexpr (std::is_same_v<T, SceneObject>)
        return "object";
    else
        return "component";
}

// ---- Readers of the basic types (Reflect.cpp); each reports its own errors and returns false on one ----

void ReportWrongType(ReadContext& context, const nlohmann::json& json, std::string_view expected);
bool ReadBool(const nlohmann::json& json, ReadContext& context, bool& out);
bool ReadInteger(const nlohmann::json& json, ReadContext& context, long long min, long long max, long long& out);
bool ReadNumber(const nlohmann::json& json, ReadContext& context, double& out);
/// `value` as a T; beyond T's range, T's infinity of its sign (a plain conversion would be undefined).
template <class T>
T ToFloating(double value) {
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
        return value < 0 ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return static_cast<T>(value);
}
/// False (reported) when the context wants finite numbers and `value` is beyond `largest` (the type's largest
/// finite value: a float would hold it as infinity).
bool CheckFinite(double value, double largest, const nlohmann::json& json, ReadContext& context);
bool ReadString(const nlohmann::json& json, ReadContext& context, std::string& out);
bool ReadFloats(const nlohmann::json& json, ReadContext& context, float* out, int count);
bool ReadQuat(const nlohmann::json& json, ReadContext& context, Quat& out);
bool ReadColor(const nlohmann::json& json, ReadContext& context, Color& out);
bool ReadLayerMask(const nlohmann::json& json, ReadContext& context, LayerMask& out);
bool ReadEnum(const nlohmann::json& json, ReadContext& context, const EnumInfo* info, long long& out);
bool ReadTemplateRef(const nlohmann::json& json, ReadContext& context, TemplateRef& out);
/// "kind:name" -> name ("" for null or ""). Checks the prefix only.
bool ReadAssetName(const nlohmann::json& json, ReadContext& context, std::string_view kind, std::string& out);
void ReportUnknownAsset(ReadContext& context, std::string_view kind, std::string_view name);

/// What an "@/Path[:Type]" reference names. `object` is null for a null reference.
struct RefTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;  ///< set when the reference names a type
    std::string text;
};
/// False when the reference is malformed or names nothing (reported).
bool ResolveRef(const nlohmann::json& json, ReadContext& context, RefTarget& out);
void ReportRefMismatch(ReadContext& context, const RefTarget& target, std::string_view expected);
void ReportMissingComponent(ReadContext& context, const RefTarget& target, std::string_view expected);

void ReadBoundEvent(BoundEvent& out, const nlohmann::json& json, ReadContext& context);
void CopyBoundEvent(BoundEvent& target, const BoundEvent& source, const CloneMap& map);

/// Reads the members of a JSON object into the fields of `instance` (a Component* for components, else a T*);
/// members named in `skip` are left to the caller, any other unknown member is an error.
void ReadFields(const TypeInfo& type, void* instance, const nlohmann::json& json, ReadContext& context,
                std::initializer_list<std::string_view> skip = {});
void CopyFields(const TypeInfo& type, void* target, const void* source, const CloneMap& map);

template <class T>
void ReadRef(Ref<T>& out, const nlohmann::json& json, ReadContext& context) {
    RefTarget target;
    if (!ResolveRef(json, context, target)) return;
    if (!target.object) {
        out.Reset();
        return;
    }
    if constexpr (std::is_same_v<T, EngineObject>) {
        out = target.component ? Ref<EngineObject>(target.component) : Ref<EngineObject>(target.object);
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        if (target.component)
            ReportRefMismatch(context, target, "object");
        else
            out = Ref<SceneObject>(target.object);
    } else {
        static_assert(std::is_base_of_v<Component, T>, "Ref fields point at SceneObject, EngineObject or components");
        T* found = nullptr;
        if (target.component) {
            found = dynamic_cast<T*>(target.component);
            if (!found) return ReportRefMismatch(context, target, TypeLabel<T>());
        } else {
            found = target.object->template GetComponent<T>();
            if (!found) return ReportMissingComponent(context, target, TypeLabel<T>());
        }
        out = Ref<T>(found);
    }
}

// ---- Operations ----

template <class M>
struct MemberFunction;
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) noexcept> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const noexcept> : MemberFunction<R (C::*)(A...)> {};

template <class A>
constexpr bool IsObjectPointer() {
    if constexpr (std::is_pointer_v<A>)
        return std::is_base_of_v<EngineObject, std::remove_cv_t<std::remove_pointer_t<A>>>;
    else
        return false;
}

template <class A>
constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<A>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>)
        return ArgKind::String;
    else if constexpr (RefTraits<A>::value || IsObjectPointer<A>())
        return ArgKind::Object;
    else
        static_assert(kUnsupported<A>,
                      "an operation's argument is bool, an integer, an enum, float, a string, "
                      "Ref<U> or U*");
}

/// Calls `f` with `arg` converted to A; false when `arg` does not hold a fitting value.
template <class A, class F>
bool CallWith(const OperationArg& arg, F&& f) {
    if constexpr (std::is_same_v<A, bool>) {
        if (const bool* v = std::get_if<bool>(&arg)) return f(*v), true;
        if (const int* v = std::get_if<int>(&arg)) return f(*v != 0), true;
    } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
        if (const int* v = std::get_if<int>(&arg)) return f(static_cast<A>(*v)), true;
    } else if constexpr (std::is_floating_point_v<A>) {
        if (const float* v = std::get_if<float>(&arg)) return f(static_cast<A>(*v)), true;
        if (const int* v = std::get_if<int>(&arg)) return f(static_cast<A>(*v)), true;
    } else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) {
        if (const std::string* v = std::get_if<std::string>(&arg)) return f(A(*v)), true;
    } else if constexpr (RefTraits<A>::value) {
        using U = typename RefTraits<A>::Target;
        if (const auto* v = std::get_if<Ref<EngineObject>>(&arg)) return f(A(dynamic_cast<U*>(v->Get()))), true;
        if (std::holds_alternative<std::monostate>(arg)) return f(A()), true;
    } else if constexpr (IsObjectPointer<A>()) {
        using U = std::remove_pointer_t<A>;
        if (const auto* v = std::get_if<Ref<EngineObject>>(&arg)) return f(dynamic_cast<U*>(v->Get())), true;
        if (std::holds_alternative<std::monostate>(arg)) return f(static_cast<U*>(nullptr)), true;
    }
    return false;
}

}  // namespace detail

// ---- Type building (used by the macros) ----

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// For components the instance pointer is the Component* (what the engine holds); for records it is the T*.
    static T* Cast(void* instance) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(instance));
        else
            return static_cast<T*>(instance);
    }
    static const T* Cast(const void* instance) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const T*>(static_cast<const Component*>(instance));
        else
            return static_cast<const T*>(instance);
    }

    template <class M, class C>
    void Field(std::string_view name, M C::*member) {
        static_assert(!std::is_function_v<M>, "FIELDS lists data members; list member functions in OPERATIONS");
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo field;
        field.name = std::string(name);
        field.read = [member](void* instance, const nlohmann::json& json, ReadContext& context) {
            ReadValue(Cast(instance)->*member, json, context);
        };
        field.copy = [member](void* target, const void* source, const CloneMap& map) {
            CopyValue(Cast(target)->*member, Cast(source)->*member, map);
        };
        Replace(info_.fields, std::move(field));
    }

    /// Holds the field `name` (listed in FIELDS before) to `rule` whenever content gives it a value: its reader is
    /// wrapped so that a value breaking the rule is reported and the field gets back what it held. A NonEmpty rule
    /// also gives the content check a test of the built component (FieldInfo::checkBuilt).
    template <class M, class C, class R>
    void Rule(std::string_view name, M C::*member, R rule) {
        FieldInfo& field = FindField(name);
        if constexpr (!rules::AppliesTo<R, M>) {
            static_assert(rules::AppliesTo<R, M>, "this rule does not fit the field's type: see FieldRules.h");
        } else if constexpr (std::is_same_v<R, rules::MayBeInfinite>) {
            field.read = [read = std::move(field.read)](void* instance, const nlohmann::json& json,
                                                        ReadContext& context) {
                const InfinityAllowed allowed(context);
                read(instance, json, context);
            };
        } else {
            if constexpr (std::is_same_v<R, rules::NonEmpty>)
                field.checkBuilt = [member](const void* instance) {
                    return (Cast(instance)->*member).empty() ? std::string("must not be empty") : std::string();
                };
            static_assert(std::is_copy_constructible_v<M>, "a field with rules is copied before it is read");
            field.read = [member, rule, read = std::move(field.read)](void* instance, const nlohmann::json& json,
                                                                      ReadContext& context) {
                M& value = Cast(instance)->*member;
                const M held = value;
                const int errorsBefore = context.ErrorCount();
                read(instance, json, context);
                // A value that could not be read, or broke another rule, is reported already.
                if (context.ErrorCount() == errorsBefore && !rules::Check(rule, std::as_const(value), context))
                    value = held;
            };
        }
    }

    template <class M>
    void Operation(std::string_view name, M method) {
        using Traits = detail::MemberFunction<M>;
        static_assert(std::is_base_of_v<typename Traits::Class, T>);
        constexpr std::size_t arity = std::tuple_size_v<typename Traits::Args>;
        static_assert(arity <= 1, "an operation takes no argument or one");
        OperationInfo op;
        op.name = std::string(name);
        op.memberKey.resize(sizeof(M));
        std::memcpy(op.memberKey.data(), &method, sizeof(M));
        if constexpr (arity == 0) {
            op.argKind = ArgKind::None;
            op.invoke = [method](void* target, const OperationArg&) {
                static_cast<void>((Cast(target)->*method)());
                return true;
            };
        } else {
            using A = std::remove_cvref_t<std::tuple_element_t<0, typename Traits::Args>>;
            op.argKind = detail::ArgKindOf<A>();
            op.invoke = [method](void* target, const OperationArg& arg) {
                return detail::CallWith<A>(arg, [&](auto&& value) {
                    static_cast<void>((Cast(target)->*method)(std::forward<decltype(value)>(value)));
                });
            };
        }
        Replace(info_.operations, std::move(op));
    }

    template <class B>
    void Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "REFLECT_BASE names a base class");
        const TypeInfo& base = B::StaticType();
        for (const FieldInfo& f : base.fields) {
            FieldInfo field = f;
            if constexpr (!std::is_base_of_v<Component, T>) {
                // Record pointers need adjusting to the base; component pointers are Component* for every type.
                field.read = [read = f.read](void* instance, const nlohmann::json& json, ReadContext& context) {
                    read(static_cast<B*>(Cast(instance)), json, context);
                };
                field.copy = [copy = f.copy](void* target, const void* source, const CloneMap& map) {
                    copy(static_cast<B*>(Cast(target)), static_cast<const B*>(Cast(source)), map);
                };
            }
            Replace(info_.fields, std::move(field));
        }
        if constexpr (std::is_base_of_v<Component, T>)
            for (const OperationInfo& op : base.operations) Replace(info_.operations, OperationInfo(op));
    }

private:
    /// Lets the context read numbers too large for their type while it lives (MayBeInfinite).
    class InfinityAllowed {
    public:
        explicit InfinityAllowed(ReadContext& context) : context_(context), before_(context.FiniteNumbersOnly()) {
            context_.SetFiniteNumbersOnly(false);
        }
        ~InfinityAllowed() { context_.SetFiniteNumbersOnly(before_); }
        InfinityAllowed(const InfinityAllowed&) = delete;
        InfinityAllowed& operator=(const InfinityAllowed&) = delete;

    private:
        ReadContext& context_;
        bool before_;
    };

    FieldInfo& FindField(std::string_view name) {
        for (FieldInfo& field : info_.fields)
            if (field.name == name) return field;
        throw std::logic_error(info_.name + ": RULES names \"" + std::string(name) +
                               "\", which is not a field; list it in FIELDS before RULES");
    }

    template <class Info>
    static void Replace(std::vector<Info>& list, Info item) {
        for (Info& existing : list)
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        list.push_back(std::move(item));
    }

    TypeInfo& info_;
};

namespace detail {

template <class T, class... Sections>
TypeInfo BuildType(std::string_view qualifiedName, Sections&&... sections) {
    TypeInfo info;
    info.name = ShortTypeName(qualifiedName);
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(info);
    (sections(builder), ...);
    return info;
}

}  // namespace detail

// ---- Reading and copying values ----

template <class T>
void ReadValue(T& out, const nlohmann::json& json, ReadContext& context) {
    using namespace detail;
    if constexpr (HasCodec<T>) {
        FieldCodec<T>::Read(out, json, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        bool v = false;
        if (ReadBool(json, context, v)) out = v;
    } else if constexpr (std::is_integral_v<T>) {
        constexpr long long lo = static_cast<long long>(std::numeric_limits<T>::min());
        constexpr auto tMax = static_cast<unsigned long long>(std::numeric_limits<T>::max());
        constexpr auto llMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        constexpr long long hi = static_cast<long long>(tMax > llMax ? llMax : tMax);
        long long v = 0;
        if (ReadInteger(json, context, lo, hi, v)) out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0.0;
        if (ReadNumber(json, context, v) && CheckFinite(v, std::numeric_limits<T>::max(), json, context))
            out = ToFloating<T>(v);
    } else if constexpr (std::is_enum_v<T>) {
        long long v = 0;
        if (ReadEnum(json, context, EnumInfoOf<T>(), v)) out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(json, context, out);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        constexpr int n = static_cast<int>(T::length());
        float v[n];
        if (ReadFloats(json, context, v, n))
            for (int i = 0; i < n; ++i) out[i] = v[i];
    } else if constexpr (std::is_same_v<T, Quat>) {
        ReadQuat(json, context, out);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(json, context, out);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        ReadLayerMask(json, context, out);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        ReadTemplateRef(json, context, out);
    } else if constexpr (AssetRefTraits<T>::value) {
        using A = typename T::Asset;
        std::string name;
        if (!ReadAssetName(json, context, A::kAssetKind, name)) return;
        if (!name.empty()) {
            if (!context.Assets().template Has<A>(name)) return ReportUnknownAsset(context, A::kAssetKind, name);
            context.Assets().template Get<A>(name);  // load now: its own errors are logged with its file
        }
        out = T(std::move(name));
    } else if constexpr (std::is_same_v<T, BoundEvent>) {
        ReadBoundEvent(out, json, context);
    } else if constexpr (RefTraits<T>::value) {
        ReadRef(out, json, context);
    } else if constexpr (OptionalTraits<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            typename T::value_type v = out ? *out : typename T::value_type{};
            ReadValue(v, json, context);
            out = std::move(v);
        }
    } else if constexpr (VectorTraits<T>::value) {
        if (!json.is_array()) return ReportWrongType(context, json, "an array");
        T result;
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto step = context.Push(i);
            typename T::value_type element{};
            ReadValue(element, json[i], context);
            result.push_back(std::move(element));
        }
        out = std::move(result);
    } else if constexpr (ArrayTraits<T>::value) {
        constexpr std::size_t n = ArrayTraits<T>::size;
        if (!json.is_array() || json.size() != n)
            return ReportWrongType(context, json, "an array of " + std::to_string(n));
        for (std::size_t i = 0; i < n; ++i) {
            auto step = context.Push(i);
            ReadValue(out[i], json[i], context);
        }
    } else if constexpr (Record<T>) {
        ReadFields(T::StaticType(), &out, json, context);
    } else {
        static_assert(kUnsupported<T>,
                      "this field type cannot be read from content: see Reflect.h for the list, or "
                      "specialise engine::content::FieldCodec");
    }
}

template <class T>
void CopyValue(T& target, const T& source, const CloneMap& map) {
    using namespace detail;
    if constexpr (HasCodec<T>) {
        FieldCodec<T>::Copy(target, source, map);
    } else if constexpr (!HoldsHandles<T>()) {
        target = source;
    } else if constexpr (RefTraits<T>::value) {
        target = map.Remap(source);
    } else if constexpr (std::is_same_v<T, BoundEvent>) {
        CopyBoundEvent(target, source, map);
    } else if constexpr (OptionalTraits<T>::value) {
        if (!source) {
            target.reset();
        } else {
            if (!target) target.emplace();
            CopyValue(*target, *source, map);
        }
    } else if constexpr (VectorTraits<T>::value) {
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) CopyValue(target[i], source[i], map);
    } else if constexpr (ArrayTraits<T>::value) {
        for (std::size_t i = 0; i < source.size(); ++i) CopyValue(target[i], source[i], map);
    } else if constexpr (Record<T>) {
        if constexpr (std::is_copy_assignable_v<T>) target = source;  // members that are not reflected too
        CopyFields(T::StaticType(), &target, &source, map);
    } else {
        target = source;
    }
}

}  // namespace engine::content

// ---- Macros ----

#define SOAK_PP_PARENS ()
#define SOAK_PP_EXPAND(...) SOAK_PP_EXPAND3(SOAK_PP_EXPAND3(SOAK_PP_EXPAND3(SOAK_PP_EXPAND3(__VA_ARGS__))))
#define SOAK_PP_EXPAND3(...) SOAK_PP_EXPAND2(SOAK_PP_EXPAND2(SOAK_PP_EXPAND2(SOAK_PP_EXPAND2(__VA_ARGS__))))
#define SOAK_PP_EXPAND2(...) SOAK_PP_EXPAND1(SOAK_PP_EXPAND1(SOAK_PP_EXPAND1(SOAK_PP_EXPAND1(__VA_ARGS__))))
#define SOAK_PP_EXPAND1(...) __VA_ARGS__
/// macro(x) for every argument x (up to about 250 of them).
#define SOAK_PP_FOR_EACH(macro, ...) __VA_OPT__(SOAK_PP_EXPAND(SOAK_PP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define SOAK_PP_FOR_EACH_HELPER(macro, first, ...) \
    macro(first) __VA_OPT__(SOAK_PP_FOR_EACH_AGAIN SOAK_PP_PARENS(macro, __VA_ARGS__))
#define SOAK_PP_FOR_EACH_AGAIN() SOAK_PP_FOR_EACH_HELPER

#define SOAK_PP_CAT(a, b) a##b

#define SOAK_REFLECT_FIELD(name) soakBuilder.Field(#name, &Self::name);
#define SOAK_REFLECT_OPERATION(name) soakBuilder.Operation(#name, &Self::name);

#define FIELDS(...)                                                          \
    []([[maybe_unused]] ::engine::content::TypeBuilder<Self>& soakBuilder) { \
        SOAK_PP_FOR_EACH(SOAK_REFLECT_FIELD, __VA_ARGS__)                    \
    }
#define OPERATIONS(...)                                                      \
    []([[maybe_unused]] ::engine::content::TypeBuilder<Self>& soakBuilder) { \
        SOAK_PP_FOR_EACH(SOAK_REFLECT_OPERATION, __VA_ARGS__)                \
    }
/// RULES(AtLeast(levelId, 1)) becomes SOAK_RULE_AtLeast(levelId, 1): the rule's name picks its macro.
#define SOAK_REFLECT_RULE(rule) SOAK_PP_CAT(SOAK_RULE_, rule)
#define SOAK_RULE(field, ...) soakBuilder.Rule(#field, &Self::field, ::engine::content::rules::__VA_ARGS__);
#define SOAK_RULE_AtLeast(field, bound) SOAK_RULE(field, AtLeast(bound))
#define SOAK_RULE_Above(field, bound) SOAK_RULE(field, Above(bound))
#define SOAK_RULE_AtMost(field, bound) SOAK_RULE(field, AtMost(bound))
#define SOAK_RULE_Below(field, bound) SOAK_RULE(field, Below(bound))
#define SOAK_RULE_Between(field, low, high) SOAK_RULE(field, Between(low, high))
#define SOAK_RULE_NonEmpty(field) SOAK_RULE(field, NonEmpty())
#define SOAK_RULE_MayBeInfinite(field) SOAK_RULE(field, MayBeInfinite())
#define RULES(...)                                                           \
    []([[maybe_unused]] ::engine::content::TypeBuilder<Self>& soakBuilder) { \
        SOAK_PP_FOR_EACH(SOAK_REFLECT_RULE, __VA_ARGS__)                     \
    }
#define OPERATION_AS(name, ...)                                              \
    [](::engine::content::TypeBuilder<Self>& soakBuilder) {                  \
        soakBuilder.Operation(#name, static_cast<__VA_ARGS__>(&Self::name)); \
    }
#define REFLECT_BASE(BaseType) [](::engine::content::TypeBuilder<Self>& soakBuilder) { soakBuilder.Base<BaseType>(); }

/// Defines Type::StaticType() of a component (see the top of this file).
#define REFLECT_COMPONENT(Type, ...)                                                      \
    const ::engine::TypeInfo& Type::StaticType() {                                        \
        using Self = Type;                                                                \
        static_assert(std::is_base_of_v<::engine::Component, Self>,                       \
                      "REFLECT_COMPONENT is for components; "                             \
                      "use REFLECT_RECORD for plain records");                            \
        static const ::engine::TypeInfo info =                                            \
            ::engine::content::detail::BuildType<Self>(#Type __VA_OPT__(, ) __VA_ARGS__); \
        return info;                                                                      \
    }                                                                                     \
    static_assert(true, "")

/// Defines Type::StaticType() of a plain record (a table row set in content).
#define REFLECT_RECORD(Type, ...)                                                                             \
    const ::engine::TypeInfo& Type::StaticType() {                                                            \
        using Self = Type;                                                                                    \
        static_assert(!std::is_base_of_v<::engine::Component, Self>, "use REFLECT_COMPONENT for components"); \
        static const ::engine::TypeInfo info =                                                                \
            ::engine::content::detail::BuildType<Self>(#Type __VA_OPT__(, ) __VA_ARGS__);                     \
        return info;                                                                                          \
    }                                                                                                         \
    static_assert(true, "")
