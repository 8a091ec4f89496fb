#pragma once
// CloneMap: original -> copy for every object and component of a subtree being instantiated. Field copies use it to
// point handles into the copied subtree at the copies; handles to anything outside the subtree are kept as they are.
//
// A copy adds every pair first and then looks them up, so the pairs are kept in a flat list that is sorted once, at
// the first lookup after an add (one allocation per copy instead of one per pair). Adding an original again replaces
// its copy.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    void Reserve(size_t pairs) { pairs_.reserve(pairs); }
    void Add(const EngineObject& original, EngineObject& copy) {
        pairs_.emplace_back(&original, &copy);
        sorted_ = false;
    }

    /// The copy of `original`, or null when it is not part of the copied subtree.
    EngineObject* Find(const EngineObject* original) const {
        if (!sorted_) Sort();
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                                   [](const Pair& p, const EngineObject* key) { return p.first < key; });
        return it == pairs_.end() || it->first != original ? nullptr : it->second;
    }

    /// `ref` pointed at its copy when its target was copied; otherwise `ref` unchanged (empty stays empty).
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return ref;
        EngineObject* copy = Find(target);
        if (!copy) return ref;
        return Ref<T>(dynamic_cast<T*>(copy));
    }

    size_t Size() const {
        if (!sorted_) Sort();
        return pairs_.size();
    }

private:
    using Pair = std::pair<const EngineObject*, EngineObject*>;

    /// Orders the pairs by original, keeping only the latest copy of an original added twice.
    void Sort() const {
        std::stable_sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
        size_t kept = 0;
        for (size_t i = 0; i < pairs_.size(); ++i) {
            if (kept > 0 && pairs_[kept - 1].first == pairs_[i].first)
                pairs_[kept - 1] = pairs_[i];
            else
                pairs_[kept++] = pairs_[i];
        }
        pairs_.resize(kept);
        sorted_ = true;
    }

    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};

}  // namespace engine
