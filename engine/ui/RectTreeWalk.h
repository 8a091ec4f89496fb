#pragma once
// RectTreeWalk: what a root canvas runs at every late update: Refresh() for the rect on its object (if any) and for
// every rect below it on an active object, parents first, each placed in the frame of the nearest rect above it
// (see RectTransform.h).
//
// The walk's order, and where each rect's frame comes from, depend only on the subtree's shape: which objects are
// there and active, in which order, and which have rects. So the walk keeps them as a flat list, made again only
// when the subtree's structure stamp changes (SceneObject::StructureStamp()); a frame in which the shape stayed
// costs one pass over the rects. Internal to engine/ui.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class SceneObject;

class RectTreeWalk {
public:
    /// Brings every rect at and below `root` in step, as described above.
    void Refresh(const SceneObject& root);

private:
    /// A rect below the root and where its frame comes from: the rect of entry `source` (-1: the root's frame),
    /// directly (`direct`: the rect's object is a child of the source's object) or through plain objects between.
    struct Entry {
        const RectTransform* rect = nullptr;
        int source = -1;
        bool direct = false;
    };
    void Build(const SceneObject& root);
    void Collect(const SceneObject& object, int source, bool objectIsSource);

    std::vector<Entry> entries_;
    /// Each entry's size from the current pass: the frame size of the entries it is the source of.
    std::vector<Vec2> sizes_;
    const SceneObject* root_ = nullptr;
    const RectTransform* rootRect_ = nullptr;
    uint64_t stamp_ = 0;
};

}  // namespace engine
