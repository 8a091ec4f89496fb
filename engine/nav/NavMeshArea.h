#pragma once
// Navigation areas. Every polygon of a nav mesh belongs to one area (0..15); a query or an agent names the areas it
// may use with a mask of area bits: bit `1 << area`. The walkable area is 0, so its mask is 1; -1 is every area.

#include "engine/content/EnumInfo.h"

namespace engine {

enum class NavMeshArea {
    Walkable = 0,     ///< Ordinary ground. Mask 1.
    NotWalkable = 1,  ///< Carves: nothing inside the volume is walkable, and agents keep their radius from it.
    Jump = 2,         ///< Walkable ground set apart for jumps (mask 4); baked like Walkable.
};
REFLECT_ENUM(NavMeshArea, Walkable, NotWalkable, Jump);

namespace nav {
/// Areas a nav mesh can hold: masks are 16 bits wide inside Detour.
inline constexpr int kMaxAreas = 16;
inline constexpr int kAllAreas = -1;
inline constexpr int kWalkableMask = 1;
}  // namespace nav

}  // namespace engine
