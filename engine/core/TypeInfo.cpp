/*
 * Maps component names and C++ types to their TypeInfo. Pointers are stored, not copies, so each
 * registered info must outlive the registry's use of it.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void ComponentRegistry::Add(const TypeInfo& info, std::type_index type) {
    // Adding the same info again is silent. After a name clash, the older type is still found by
    // its type_index.
    if (auto it = byName_.find(info.name); it != byName_.end() && it->second != &info)
        Log::Warning("Component type \"{}\" registered twice; the newer one is used", info.name);
    byName_[info.name] = &info;
    byType_[type] = &info;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    // Sorted because an unordered_map's iteration order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
