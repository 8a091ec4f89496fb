#include "engine/core/GuardedCall.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

std::string Demangled(const std::type_info* type) {
    if (!type) return "unknown";
    int status = 0;
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type->name();
    std::free(name);
    return result;
}

/// The exception being handled, as text. Only valid inside a catch block.
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "a value of type " + Demangled(abi::__cxa_current_exception_type());
    }
}

/// "Type on /Path: ", or nothing when there is no owner to name.
std::string OwnerPrefix(const EngineObject* owner) {
    if (const auto* component = dynamic_cast<const Component*>(owner)) {
        std::string path = component->HasObject() ? component->Object().Path() : "(no object)";
        return fmt::format("{} on {}: ", component->TypeName(), path);
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(owner))
        return fmt::format("SceneObject on {}: ", object->Path());
    return {};
}

}  // namespace

namespace detail {

void LogGuardedException(const EngineObject* owner, std::string_view what) {
    Log::Error("{}{} threw: {}", OwnerPrefix(owner), what, CurrentExceptionText());
}

}  // namespace detail
}  // namespace engine
