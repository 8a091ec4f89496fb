#pragma once
// Run-time type information of components and plain records: the type's name, how to create it, its content
// fields and its bindable operations. Built once per type by the REFLECT_COMPONENT / REFLECT_RECORD macros of
// engine/content/Reflect.h (in the type's .cpp); the class itself carries SOAK_COMPONENT(Type) or SOAK_RECORD(Type).
//
// Fields are what content files set and what Instantiate copies; operations are what bound events (buttons,
// timelines, animation events) call by name.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class EngineObject;
class ReadContext;  // content loading state (engine/content)
class CloneMap;     // original -> copy map used while instantiating (engine/content)

/// The argument an operation bound in content is called with.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string, Ref<EngineObject>>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct FieldInfo {
    std::string name;
    /// Reads the JSON value into the field of `instance` (the Component* of a component, the record itself for a
    /// record). Reports errors through the context.
    std::function<void(void* instance, const nlohmann::json& value, ReadContext& context)> read;
    /// Copies the field from `source` to `target` (pointers as for `read`), remapping handles into the copy.
    std::function<void(void* target, const void* source, const CloneMap& map)> copy;
    /// What a built component must hold in this field whether content gave it or left it to the default (a
    /// NonEmpty rule): returns what is wrong, or "" when it holds. Null for fields without such a rule. The content
    /// check runs it on every object it builds; loading a scene does not (code and tests may build on defaults).
    std::function<std::string(const void* instance)> checkBuilt;
};

struct OperationInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    /// Calls the operation on `target` (the Component*), converting `arg`; false when the argument does not fit.
    std::function<bool(void* target, const OperationArg& arg)> invoke;
    /// Bytes of the member-function pointer, so a delayed call can name its method in logs.
    std::vector<unsigned char> memberKey;
};

struct TypeInfo {
    std::string name;
    /// Creates a default instance (components only; null for records).
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const FieldInfo& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    const OperationInfo* FindOperation(std::string_view opName) const {
        for (const OperationInfo& o : operations)
            if (o.name == opName) return &o;
        return nullptr;
    }
};

/// Component types by name, filled by each subsystem's registration function
/// (`RegisterCoverComponents(ComponentRegistry&)`); content files name types through it.
class ComponentRegistry {
public:
    template <class T>
    void Add() {
        Add(T::StaticType(), std::type_index(typeid(T)));
    }
    void Add(const TypeInfo& info, std::type_index type);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine

/// Declares, inside a component class, the reflection hooks defined by REFLECT_COMPONENT in its .cpp.
/// It also tells the frame which per-frame hooks the class has (see Component::FrameHooks); a subclass that does not
/// declare itself gets them all.
#define SOAK_COMPONENT(Type)                                                                            \
public:                                                                                                 \
    static const ::engine::TypeInfo& StaticType();                                                      \
    const ::engine::TypeInfo& GetType() const override {                                                \
        return StaticType();                                                                            \
    }                                                                                                   \
    unsigned FrameHooks() const override {                                                              \
        return typeid(*this) == typeid(Type)                                                            \
                   ? ::engine::FrameHooksOf(&Type::OnPhysicsStep, &Type::OnUpdate, &Type::OnLateUpdate) \
                   : static_cast<unsigned>(::engine::Component::kAllFrameHooks);                        \
    }

/// Declares, inside a plain record (a row of a table set in content), the hook defined by REFLECT_RECORD.
#define SOAK_RECORD(Type) static const ::engine::TypeInfo& StaticType();
