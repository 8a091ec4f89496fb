/*
 * Names an asset by the last segment of its reader's path, with "~1" and "~0" unescaped, or by the
 * source file's stem when the path is empty.
 */
#include "engine/render/AssetName.h"

#include <filesystem>

#include "engine/content/ReadContext.h"

namespace engine {

std::string AssetNameFromContext(const ReadContext& context) {
    const std::string path = context.Path();
    if (path.empty()) return std::filesystem::path(context.SourceName()).stem().string();
    const std::string segment = path.substr(path.rfind('/') + 1);
    std::string name;
    for (size_t i = 0; i < segment.size(); ++i) {
        // Unescaping after the split keeps "/a~1b" whole as "a/b".
        if (segment[i] == '~' && i + 1 < segment.size()) {
            name += segment[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            name += segment[i];
        }
    }
    return name;
}

}  // namespace engine
