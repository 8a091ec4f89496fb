#pragma once
// AssetRef<A>: a content field naming an asset of type A. Content writes "<kind>:<name>" ("clip:splash"); the loader
// checks that the asset exists. Get() looks it up in the current engine's registry (loading it on first use).
// Assets are shared: every AssetRef to one asset sees the same object, and changes made to it at run time last
// until the engine is destroyed (the files are never written). See AssetRegistry.h for how to define an asset type.

#include <string>

#include "engine/content/AssetRegistry.h"

namespace engine {

template <class A>
class AssetRef {
public:
    using Asset = A;

    AssetRef() = default;
    explicit AssetRef(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsSet() const { return !name_.empty(); }

    /// The asset, or null when no name is set or the asset is unknown (the registry logs that once).
    A* Get() const { return name_.empty() ? nullptr : CurrentAssets().template GetMutable<A>(name_); }
    A* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.name_ == b.name_; }

private:
    std::string name_;
};

}  // namespace engine
