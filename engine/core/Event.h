#pragma once
// Event<Args...>: a typed multicast event. Registrations are (owner, handler) pairs and duplicates are allowed.
// Remove drops the most recent equal registration (a no-op when there is none). Raise calls the handlers in the
// order they were added, over a snapshot: a handler that adds or removes changes the next raise, not this one;
// a handler removed during a raise that has not yet run is skipped. Raising with no listener does nothing.
// Delivery is immediate (on the raising call). A handler whose owner component was destroyed is skipped, and an
// exception escaping a handler is logged (GuardedCall.h) and the other handlers still run.
// Listeners add themselves in OnEnable and remove themselves in OnDisable.

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/GuardedCall.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    /// Adds a member-function handler of `owner`.
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        auto reg = std::make_shared<Registration>();
        reg->owner = owner;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            reg->liveness = Ref<EngineObject>(static_cast<EngineObject*>(owner));
            reg->checkLiveness = true;
        }
        reg->type = typeid(T);
        static_assert(sizeof(method) <= 16);
        std::memcpy(reg->key.data(), &method, sizeof(method));
        reg->call = [owner, method](Args... a) { (owner->*method)(a...); };
        registrations_.push_back(std::move(reg));
    }
    /// Adds a free handler (a lambda) owned by `owner`; remove it with RemoveAll(owner).
    void Add(const void* owner, std::function<void(Args...)> handler) {
        auto reg = std::make_shared<Registration>();
        reg->owner = owner;
        reg->call = std::move(handler);
        registrations_.push_back(std::move(reg));
    }
    /// The same for an owner that is a component or object: a handler that throws is logged with its name. (It
    /// still runs after the owner is destroyed, as any free handler does.)
    template <class T>
    requires std::is_base_of_v<EngineObject, T>
    void Add(const T* owner, std::function<void(Args...)> handler) {
        Add(static_cast<const void*>(owner), std::move(handler));
        registrations_.back()->liveness = Ref<EngineObject>(const_cast<T*>(owner));
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        std::array<unsigned char, 16> key{};
        std::memcpy(key.data(), &method, sizeof(method));
        for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it) {
            Registration& r = **it;
            if (r.owner == owner && r.type == std::type_index(typeid(T)) && r.key == key) {
                r.removed = true;
                registrations_.erase(std::next(it).base());
                return;
            }
        }
    }
    void RemoveAll(const void* owner) {
        std::erase_if(registrations_, [owner](const auto& r) {
            if (r->owner != owner) return false;
            r->removed = true;
            return true;
        });
    }
    void Clear() {
        for (auto& r : registrations_) r->removed = true;
        registrations_.clear();
    }

    void Raise(Args... args) {
        const size_t n = registrations_.size();
        if (n == 0) return;
        // The snapshot of a few registrations lives on the stack: most events have one or two listeners.
        if (n <= kInlineSnapshot) {
            std::array<std::shared_ptr<Registration>, kInlineSnapshot> snapshot;
            std::copy(registrations_.begin(), registrations_.end(), snapshot.begin());
            Deliver(snapshot.data(), n, args...);
        } else {
            const auto snapshot = registrations_;
            Deliver(snapshot.data(), n, args...);
        }
    }

    size_t Count() const { return registrations_.size(); }
    bool Empty() const { return registrations_.empty(); }

private:
    static constexpr size_t kInlineSnapshot = 4;

    struct Registration;
    static void Deliver(const std::shared_ptr<Registration>* snapshot, size_t count, Args&... args) {
        for (size_t i = 0; i < count; ++i) {
            const Registration& r = *snapshot[i];
            if (r.removed) continue;
            if (r.checkLiveness && !r.liveness) continue;
            GuardedCall(r.liveness.Get(), "event handler", [&] { r.call(args...); });
        }
    }

    struct Registration {
        const void* owner = nullptr;
        Ref<EngineObject> liveness;  // the owner when it is a component or object (named in logs)
        bool checkLiveness = false;  // member handlers: skipped once the owner is destroyed
        std::type_index type = typeid(void);
        std::array<unsigned char, 16> key{};
        std::function<void(Args...)> call;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Registration>> registrations_;
};

}  // namespace engine
