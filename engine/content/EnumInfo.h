#pragma once
// Value names of enums, for content (a field reads the JSON number or the value's name) and for logs.
//
//   enum class GameMode { CasualMode, StoryMode, WavesMode };
//   REFLECT_ENUM(GameMode, CasualMode, StoryMode, WavesMode);
//
// Write REFLECT_ENUM at namespace scope, in the namespace of the enum (for an enum nested in a class: the
// namespace of that class), in the header that declares the enum, so every file that reads the field sees the names.
// It needs no JSON. An enum without names still reads from content, as a number only.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct EnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, long long>> values;  ///< in declaration order

    /// The first name of `value`, or null when it has none.
    const std::string* NameOf(long long value) const {
        for (const auto& [name, v] : values)
            if (v == value) return &name;
        return nullptr;
    }
    std::optional<long long> ValueOf(std::string_view name) const {
        for (const auto& [n, v] : values)
            if (n == name) return v;
        return std::nullopt;
    }
};

namespace detail {

/// Splits the stringified value list "A, B,C" into names, matched in order with `values`.
template <class E, std::size_t N>
EnumInfo MakeEnumInfo(std::string_view typeName, std::string_view names, const std::array<E, N>& values) {
    EnumInfo info;
    if (auto pos = typeName.rfind("::"); pos != std::string_view::npos) typeName.remove_prefix(pos + 2);
    info.typeName = std::string(typeName);
    std::size_t index = 0;
    while (!names.empty() && index < N) {
        const std::size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\n' || name.front() == '\t'))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\t'))
            name.remove_suffix(1);
        info.values.emplace_back(std::string(name), static_cast<long long>(values[index++]));
    }
    return info;
}

}  // namespace detail

/// The names of enum `E`, or null when it has no REFLECT_ENUM.
template <class E>
const EnumInfo* EnumInfoOf() {
    if constexpr (requires { SoakEnumInfo(static_cast<E*>(nullptr)); })
        return &SoakEnumInfo(static_cast<E*>(nullptr));
    else
        return nullptr;
}

/// The name of `value` ("StoryMode"), or its number as text when it has none.
template <class E>
std::string EnumName(E value) {
    if (const EnumInfo* info = EnumInfoOf<E>())
        if (const std::string* name = info->NameOf(static_cast<long long>(value))) return *name;
    return std::to_string(static_cast<long long>(value));
}

}  // namespace engine

/// Names the values of an enum; see the top of this file. The values are listed without their type's prefix.
#define REFLECT_ENUM(Type, ...)                                                                         \
    [[maybe_unused]] inline const ::engine::EnumInfo& SoakEnumInfo(Type*) {                             \
        static const ::engine::EnumInfo info = ::engine::detail::MakeEnumInfo(#Type, #__VA_ARGS__, [] { \
            using enum Type;                                                                            \
            return std::array{__VA_ARGS__};                                                             \
        }());                                                                                           \
        return info;                                                                                    \
    }                                                                                                   \
    static_assert(true, "")
