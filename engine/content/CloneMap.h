#pragma once
// CloneMap: original -> copy for every object and component of a subtree being instantiated. Field copies use it to
// point handles into the copied subtree at the copies; handles to anything outside the subtree are kept as they are.

#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    void Add(const EngineObject& original, EngineObject& copy) { map_[&original] = &copy; }

    /// The copy of `original`, or null when it is not part of the copied subtree.
    EngineObject* Find(const EngineObject* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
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

    size_t Size() const { return map_.size(); }

private:
    std::unordered_map<const EngineObject*, EngineObject*> map_;
};

}  // namespace engine
