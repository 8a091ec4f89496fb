#pragma once
// The index of a stored water colour in a per-colour list. The stored values come from the preference store and may
// be out of range (an older save, a corrupt store): they are clamped with a warning naming the reader.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine {
class TrailRenderer;
}

namespace game {

/// `index` clamped to [0, count - 1]; -1 when the list is empty. Logs when it had to clamp.
inline int ClampWaterColourIndex(int index, std::size_t count, std::string_view reader) {
    if (count == 0) {
        engine::Log::Warning("{}: no water colours listed; nothing to pick for index {}", reader, index);
        return -1;
    }
    const int last = static_cast<int>(count) - 1;
    if (index >= 0 && index <= last) return index;
    const int clamped = std::clamp(index, 0, last);
    engine::Log::Warning("{}: water colour index {} out of range [0, {}]; using {}", reader, index, last, clamped);
    return clamped;
}

/// Gives `trail` (nothing when null) the shared material of stored colour `index` in `materials`, clamped as above.
void SetTrailWaterColour(engine::TrailRenderer* trail, const std::vector<engine::AssetRef<engine::Material>>& materials,
                         int index, std::string_view reader);

}  // namespace game
