#pragma once
// RectTreeWalk: what a root canvas runs at every late update: Refresh() for the rect on its object (if any) and for
// every rect below it on an active object, parents first, each placed in the frame of the nearest rect above it
// (see RectTransform.h).
//
// The walk's order, and where each rect's frame comes from, depend only on the subtree's shape: which objects are
// there and active, in which order, and which have rects. So the walk keeps them as a flat list, made again only
// when the subtree's structure stamp changes (SceneObject::StructureStamp()); a frame in which the shape stayed
// costs one pass over the rects. In that pass a rect whose inputs are all as the last pass left them (its fields,
// its frame, its anchored position and its Transform) is passed over: refreshing it would change nothing.
// Internal to engine/ui.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class SceneObject;

class RectTreeWalk {
public:
    /// Brings every rect at and below `root` in step, as described above.
    void Refresh(const SceneObject& root);

private:
    /// A rect below the root and where its frame comes from: the rect of entry `source` (-1: the root's frame),
    /// directly (`direct`: the rect's object is a child of the source's object) or through plain objects between.
    /// With what the last pass left: the rect's fields, the offset it synced with and its size.
    struct Entry {
        const RectTransform* rect = nullptr;
        int source = -1;
        bool direct = false;
        /// The last pass refreshed it (the values below are its).
        bool primed = false;
        /// In this pass: its size and pivot are those of the last pass (so its children's frames are too).
        bool sameFrameBelow = false;
        Vec2 anchorMin{0.0f, 0.0f}, anchorMax{0.0f, 0.0f}, pivot{0.0f, 0.0f}, sizeDelta{0.0f, 0.0f};
        Vec2 offset{0.0f, 0.0f};
        Vec2 size{0.0f, 0.0f};
    };
    void Build(const SceneObject& root);
    void Collect(const SceneObject& object, int source, bool objectIsSource);
    /// The frame entry `entry` is placed in this pass.
    RectTransform::Frame FrameFor(const Entry& entry, const RectTransform::Frame& rootFrame) const;
    /// Refreshing the entry would change nothing: its fields and frame are the last pass's, and the rect, its
    /// anchored position and its Transform are as that pass's sync left them.
    static bool Unchanged(const Entry& entry, bool sameFrame);
    static void Remember(Entry& entry, Vec2 size);

    std::vector<Entry> entries_;
    /// The root's frame in the last pass, if any, and the pivot of its rect.
    RectTransform::Frame rootFrame_;
    Vec2 rootPivot_{0.0f, 0.0f};
    bool rootPrimed_ = false;
    const SceneObject* root_ = nullptr;
    const RectTransform* rootRect_ = nullptr;
    uint64_t stamp_ = 0;
};

}  // namespace engine
