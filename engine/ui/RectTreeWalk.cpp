#include "engine/ui/RectTreeWalk.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTreeWalk::Refresh(const SceneObject& root) {
    if (&root != root_ || root.StructureStamp() != stamp_) Build(root);
    if (rootRect_) rootRect_->Refresh();
    const RectTransform::Frame rootFrame =
        rootRect_ ? RectTransform::Frame{rootRect_, rootRect_->Size(), true} : RectTransform::FrameAbove(root);
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        const Entry& entry = entries_[i];
        RectTransform::Frame frame = rootFrame;
        if (entry.source >= 0)
            frame = {entries_[entry.source].rect, sizes_[entry.source], entry.direct};
        else if (!entry.direct)
            frame.direct = false;
        sizes_[i] = entry.rect->RefreshIn(frame);
    }
}

void RectTreeWalk::Build(const SceneObject& root) {
    root_ = &root;
    stamp_ = root.StructureStamp();
    rootRect_ = RectTransform::Of(root);
    entries_.clear();
    Collect(root, -1, true);
    sizes_.assign(entries_.size(), Vec2{0.0f, 0.0f});
}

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
