#pragma once
// VectorPool: cleared vectors lent out and given back, so the short lists a frame builds again and again (the
// components of a batch being activated or destroyed) reuse their storage. A list taken while another is out (a
// callback that activates more objects) is a different one.

#include <utility>
#include <vector>

namespace engine {

template <class T>
class VectorPool {
public:
    /// An empty vector, with the capacity of one given back earlier when there is one.
    std::vector<T> Take() {
        if (spare_.empty()) return {};
        std::vector<T> list = std::move(spare_.back());
        spare_.pop_back();
        return list;
    }
    void Give(std::vector<T>&& list) {
        list.clear();
        spare_.push_back(std::move(list));
    }

private:
    std::vector<std::vector<T>> spare_;
};

}  // namespace engine
