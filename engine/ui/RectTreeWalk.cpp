/*
 * Brings the rects at and below a root in step by running over a flat, parents-first list of
 * entries. Refresh rebuilds the list when the root or its structure stamp differs, refreshes the
 * root rect, then takes each entry in turn: it is skipped if it still matches what Remember
 * stored, or else synced in its source's frame and remembered again. Each entry tells those below
 * it, through sameFrameBelow, whether its size and pivot held.
 */
#include "engine/ui/RectTreeWalk.h"

#include "engine/core/SameBits.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTreeWalk::Refresh(const SceneObject& root) {
    if (&root != root_ || root.StructureStamp() != stamp_) Build(root);
    if (rootRect_) rootRect_->Refresh();
    const RectTransform::Frame rootFrame =
        rootRect_ ? RectTransform::Frame{rootRect_, rootRect_->Size(), true} : RectTransform::FrameAbove(root);
    // The rects right below read the root rect's pivot too.
    const Vec2 rootPivot = rootFrame.rect ? rootFrame.rect->pivot : Vec2{0.0f, 0.0f};
    const bool sameRootFrame = rootPrimed_ && rootFrame.rect == rootFrame_.rect &&
                               math::SameBits(rootFrame.size, rootFrame_.size) &&
                               rootFrame.direct == rootFrame_.direct && math::SameBits(rootPivot, rootPivot_);
    rootFrame_ = rootFrame;
    rootPivot_ = rootPivot;
    rootPrimed_ = true;
    // Collect appends a source before the entries that refer to it, so its sameFrameBelow and size
    // already belong to this pass when they are read here.
    for (Entry& entry : entries_) {
        const bool sameFrame = entry.source < 0 ? sameRootFrame : entries_[entry.source].sameFrameBelow;
        if (Unchanged(entry, sameFrame)) {
            entry.sameFrameBelow = true;
            continue;
        }
        const Vec2 size = entry.rect->RefreshIn(FrameFor(entry, rootFrame));
        // Its children's frames read only its size and pivot.
        entry.sameFrameBelow =
            entry.primed && math::SameBits(size, entry.size) && math::SameBits(entry.rect->pivot, entry.pivot);
        Remember(entry, size);
    }
}

RectTransform::Frame RectTreeWalk::FrameFor(const Entry& entry, const RectTransform::Frame& rootFrame) const {
    if (entry.source >= 0) return {entries_[entry.source].rect, entries_[entry.source].size, entry.direct};
    // Reached through a plain object, the root's frame still gives the size for stretched anchors,
    // but no anchor offset.
    return entry.direct ? rootFrame : RectTransform::Frame{rootFrame.rect, rootFrame.size, false};
}

bool RectTreeWalk::Unchanged(const Entry& entry, bool sameFrame) {
    if (!sameFrame || !entry.primed) return false;
    const RectTransform& rect = *entry.rect;
    if (!math::SameBits(rect.anchorMin, entry.anchorMin) || !math::SameBits(rect.anchorMax, entry.anchorMax) ||
        !math::SameBits(rect.pivot, entry.pivot) || !math::SameBits(rect.sizeDelta, entry.sizeDelta))
        return false;
    // With the same fields and frame the offset comes out as in the last pass: the rect is in step if its last sync
    // (by this walk or a read since) used that offset and left it where it is.
    return rect.InStep(entry.offset);
}

void RectTreeWalk::Remember(Entry& entry, Vec2 size) {
    const RectTransform& rect = *entry.rect;
    entry.primed = true;
    entry.anchorMin = rect.anchorMin;
    entry.anchorMax = rect.anchorMax;
    entry.pivot = rect.pivot;
    entry.sizeDelta = rect.sizeDelta;
    // RefreshIn has just synced the rect, so this is the offset of the current frame, which
    // Unchanged later hands to InStep.
    entry.offset = rect.syncedOffset_;
    entry.size = size;
}

void RectTreeWalk::Build(const SceneObject& root) {
    root_ = &root;
    stamp_ = root.StructureStamp();
    rootRect_ = RectTransform::Of(root);
    entries_.clear();
    // The new entries start unprimed as well, so the first pass after a rebuild refreshes every
    // one of them.
    rootPrimed_ = false;
    Collect(root, -1, true);
}

// For a root holding rect A, with a plain object B under A and rect C under B, A gets source -1
// and direct true, while C gets source 0 and direct false.
void RectTreeWalk::Collect(const SceneObject& object, int source, bool objectIsSource) {
    for (const auto& child : object.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        int childSource = source;
        bool childIsSource = false;
        if (const RectTransform* rect = RectTransform::Of(*child)) {
            entries_.push_back({rect, source, objectIsSource});
            childSource = static_cast<int>(entries_.size()) - 1;
            childIsSource = true;
        }
        if (!child->Children().empty()) Collect(*child, childSource, childIsSource);
    }
}

}  // namespace engine
