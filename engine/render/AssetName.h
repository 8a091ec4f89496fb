#pragma once
// The name of the asset being read, from where its reader stands: the member name inside a manifest
// ("content/assets/materials.json" at "/Water" gives "Water"), else the file's stem
// ("content/assets/materials/Water.json" gives "Water").

#include <string>

namespace engine {

class ReadContext;

std::string AssetNameFromContext(const ReadContext& context);

}  // namespace engine
