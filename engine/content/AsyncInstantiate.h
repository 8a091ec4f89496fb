#pragma once
// AsyncInstantiate: the handle of an asynchronous template instantiation (AssetRegistry::InstantiateAsync).
// The request completes at the start of the next frame (before any component starts): on success the instance
// exists, has woken and is enabled, and Result() names it; an unknown template fails at that same point with Error()
// set. Copies share one state. AssetRegistry::Release(handle) destroys the instance (at the end of the frame) and
// makes every copy of the handle invalid. A default-constructed handle is invalid.
//
//   engine::AsyncInstantiate op = Assets().InstantiateAsync(engine::TemplateRef("crate"), position, rotation);
//   co_await op;
//   if (op.Succeeded()) { ... op.Result() ... }

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

class AsyncInstantiate {
public:
    struct State {
        bool valid = false;  ///< a live request or result; false once released
        bool done = false;
        bool succeeded = false;
        Ref<SceneObject> result;
        std::string error;
        std::string key;  ///< the template name asked for
    };

    AsyncInstantiate() : state_(std::make_shared<State>()) {}
    explicit AsyncInstantiate(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool Valid() const { return state_->valid; }
    bool IsDone() const { return state_->done; }
    bool Succeeded() const { return state_->succeeded; }
    /// The instance once done (reads empty after a failure and once the instance is destroyed).
    Ref<SceneObject> Result() const { return state_->result; }
    /// Why the request failed ("" unless it failed).
    const std::string& Error() const { return state_->error; }
    const std::string& Key() const { return state_->key; }
    const std::shared_ptr<State>& GetState() const { return state_; }

    /// Resumes once the request is done (or released), never in the frame it was made.
    auto operator co_await() const {
        auto s = state_;
        return Until([s] { return s->done || !s->valid; });
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
