#pragma once
// Generational handles. Every stored reference to an object or component is a `Ref<T>`: it reads empty once the
// target is destroyed, so "empty or destroyed" is one test (`if (!Instance)`). Never keep raw pointers across
// frames or across a routine's wait; resolve the handle again instead.
//
// A handle is an index into one process-wide slot table plus the generation of the slot when the handle was made.
// Destroying an object bumps its slot's generation, so every old handle stops resolving. Slot 0 is never used, so a
// default-constructed handle resolves to nothing without a special case. Main thread only.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class EngineObject;

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

class HandleTable {
public:
    static HandleTable& Instance() {
        static HandleTable table;
        return table;
    }

    Handle Allocate(EngineObject* object);
    void Release(Handle handle);

    EngineObject* Resolve(Handle h) const {
        if (h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }

    /// Live slots, less those of objects kept as long as their engine as a cache (template prototypes): what a
    /// leak check in a test compares.
    size_t LiveCount() const { return slots_.size() - 1 - free_.size() - cached_; }
    /// `count` slots more (or fewer, when negative) are held by a cache; see LiveCount.
    void CountCached(std::ptrdiff_t count) {
        cached_ = static_cast<size_t>(static_cast<std::ptrdiff_t>(cached_) + count);
    }

private:
    HandleTable() { slots_.push_back({nullptr, 0}); }
    struct Slot {
        EngineObject* object;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t cached_ = 0;
};

/// Base of everything a handle can point at (scene objects and components).
class EngineObject {
public:
    EngineObject() : handle_(HandleTable::Instance().Allocate(this)) {}
    virtual ~EngineObject() { HandleTable::Instance().Release(handle_); }
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    Handle GetHandle() const { return handle_; }

private:
    Handle handle_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const EngineObject*>(target)->GetHandle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(other.GetHandle()) {}

    T* Get() const { return static_cast<T*>(HandleTable::Instance().Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { handle_ = {}; }

    /// A handle to the same object as another type, empty when the object is gone or is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    Handle GetHandle() const { return handle_; }

    /// Two handles are equal when they name the same live target, or when both are empty/destroyed.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    Handle handle_;
};

inline Handle HandleTable::Allocate(EngineObject* object) {
    if (!free_.empty()) {
        uint32_t index = free_.back();
        free_.pop_back();
        slots_[index].object = object;
        return {index, slots_[index].generation};
    }
    slots_.push_back({object, 1});
    return {static_cast<uint32_t>(slots_.size() - 1), 1};
}

inline void HandleTable::Release(Handle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return;
    Slot& s = slots_[handle.index];
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // wrapped: generation 0 would match default handles of slot 0 only
    free_.push_back(handle.index);
}

}  // namespace engine
