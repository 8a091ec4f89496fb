/*
 * Keeps one physics world per scene and routes components, fixed steps, settings and queries to
 * those worlds. A world is created when the first component of its scene registers, and a
 * component's proxy_ then leads back to the world that holds it. Each fixed step moves strays to
 * their new scene's world, syncs and steps the worlds, and delivers the collected contact events
 * once the stepping loop is done. Queries first bring the worlds up to date, then merge their
 * results by distance and serial. Exits found while a scene unloads wait in pending_ for the next
 * step.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The query's direction as a unit vector and its length clamped to the longest ray; false when it cannot hit.
bool PrepareRay(Vec3 origin, Vec3& direction, float& maxDistance) {
    // Tested before normalizing, so no NaN or infinite coordinate reaches the worlds through a
    // ray.
    if (!Finite(origin) || !Finite(direction)) return false;
    direction = math::Normalized(direction);
    // A zero direction has no unit vector; a Linecast whose start equals its end stops here.
    if (math::SqrMagnitude(direction) == 0.0f) return false;
    // NaN needs its own test because comparing it with < yields false.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    // Turns the default infinite length into 100000 m, the value of Physics::MaxRayLength; a
    // length of 50 stays 50.
    maxDistance = std::min(maxDistance, 100000.0f);
    return true;
}

// Sorts only the entries from index `from` on, so hits the caller already had keep their place.
// The serial breaks distance ties, which keeps the merged order independent of the order of the
// worlds: two hits at 2 m with serials 7 and 3 come out as 3, 7.
void SortHits(std::vector<RaycastHit>& hits, size_t from) {
    std::stable_sort(
        hits.begin() + static_cast<std::ptrdiff_t>(from), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.collider->Serial() < b.collider->Serial();
        });
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    // All bits set: each pair of layers collides until IgnoreLayerCollision clears its bits.
    layerMatrix_.fill(~0u);
}

PhysicsSystem::~PhysicsSystem() {
    // Every world is detached before the first one is destroyed.
    for (auto& w : worlds_) w->DetachAll();
    worlds_.clear();
}

// Null when no engine is current; the Physics facade relies on this to choose its fallbacks.
PhysicsSystem* PhysicsSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Module<PhysicsSystem>() : nullptr;
}

// ---- Worlds and registration ----

PhysicsWorld* PhysicsSystem::FindWorld(const Scene& scene) const {
    for (const auto& w : worlds_)
        if (&w->GetScene() == &scene) return w.get();
    return nullptr;
}

// Null for a null scene even when `create` is set. Worlds are held by unique_ptr, so growing the
// vector does not move them and the world pointers kept in proxies stay valid.
PhysicsWorld* PhysicsSystem::WorldFor(Scene* scene, bool create) {
    if (!scene) return nullptr;
    if (PhysicsWorld* w = FindWorld(*scene)) return w;
    if (!create) return nullptr;
    worlds_.push_back(std::make_unique<PhysicsWorld>(*this, *scene));
    return worlds_.back().get();
}

void PhysicsSystem::Register(Collider& collider) {
    // A set proxy_ means already registered, which makes a second call harmless.
    if (collider.proxy_) return;
    PhysicsWorld* world = WorldFor(collider.Object().GetScene(), true);
    if (!world) {
        Log::Error("{} on {} is in no scene; it takes no part in physics", collider.TypeName(),
                   collider.Object().Path());
        return;
    }
    world->AddCollider(collider);
}

void PhysicsSystem::Unregister(Collider& collider, bool deliverExits) {
    if (!collider.proxy_) return;
    std::vector<ContactEvent> exits;
    // Goes through the proxy's world, not the object's current scene, because the object may have
    // changed scenes since it registered.
    collider.proxy_->world->RemoveCollider(collider, exits);
    // The exit callbacks run inside this call, before it returns; without deliverExits the
    // collected exits are dropped.
    if (deliverExits) Deliver(exits);
}

void PhysicsSystem::Register(Rigidbody& body) {
    if (body.proxy_) return;
    PhysicsWorld* world = WorldFor(body.Object().GetScene(), true);
    if (!world) {
        Log::Error("Rigidbody on {} is in no scene; it takes no part in physics", body.Object().Path());
        return;
    }
    world->AddBody(body);
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    if (body.proxy_) body.proxy_->world->RemoveBody(body);
}

void PhysicsSystem::Register(CharacterJoint& joint) {
    if (joint.proxy_) return;
    if (PhysicsWorld* world = WorldFor(joint.Object().GetScene(), true)) world->AddJoint(joint);
}

void PhysicsSystem::Unregister(CharacterJoint& joint) {
    if (joint.proxy_) joint.proxy_->world->RemoveJoint(joint);
}

void PhysicsSystem::OnSceneUnloaded(Scene& scene) {
    // Objects that left the scene since the last step (kept across loads) move to their new world first.
    MoveStrays(pending_);
    // An iterator is needed for the erase below, so FindWorld would not do.
    auto it = std::find_if(worlds_.begin(), worlds_.end(), [&](const auto& w) { return &w->GetScene() == &scene; });
    if (it == worlds_.end()) return;
    (*it)->DetachAll();
    worlds_.erase(it);
}

// Gathers the strays of all worlds before moving the first, because Register may append a world to
// worlds_ and so invalidate a loop over it.
void PhysicsSystem::MoveStrays(std::vector<ContactEvent>& events) {
    std::vector<Component*> strays;
    for (auto& w : worlds_) w->CollectStrays(strays);
    for (Component* c : strays) {
        if (auto* collider = dynamic_cast<Collider*>(c)) {
            // Calls RemoveCollider directly, since Unregister would either drop the exits or
            // deliver them in the middle of the move. Here they join the caller's events.
            collider->proxy_->world->RemoveCollider(*collider, events);
            Register(*collider);
        } else if (auto* body = dynamic_cast<Rigidbody*>(c)) {
            Unregister(*body);
            Register(*body);
        } else if (auto* joint = dynamic_cast<CharacterJoint*>(c)) {
            Unregister(*joint);
            Register(*joint);
        }
    }
}

// ---- The step ----

void PhysicsSystem::OnFixedStep(float fixedDeltaTime) {
    std::vector<ContactEvent> events;
    // Takes over the exits left by OnSceneUnloaded and empties pending_, so exits parked there by
    // callbacks during delivery wait for the next step.
    events.swap(pending_);
    MoveStrays(events);
    // Worlds registered by callbacks during delivery step from the next step on.
    const size_t count = worlds_.size();
    for (size_t i = 0; i < count; ++i) {
        // Takes in changes made to the components before simulating, so the step starts from the
        // current transforms.
        worlds_[i]->SyncIn();
        worlds_[i]->Step(fixedDeltaTime, events);
    }
    // Comes after the loop because a callback may register components or unload a scene, which
    // changes worlds_.
    Deliver(events);
}

void PhysicsSystem::Deliver(std::vector<ContactEvent>& events) {
    // Reused from object to object to save allocations, but local to the call: a callback that
    // unregisters a collider can re-enter Deliver, and the inner call must not overwrite this
    // list.
    std::vector<Ref<Component>> targets;
    auto deliverSide = [&](Collider& self, Collider& other, const ContactEvent& e, bool first) {
        // Callbacks go to the collider's own object first, then to its rigid body's object if that
        // is a different one. The comparison keeps components from being called twice when both
        // share an object.
        SceneObject* objects[2] = {&self.Object(), nullptr};
        if (Rigidbody* body = self.AttachedRigidbody(); body && &body->Object() != objects[0])
            objects[1] = &body->Object();
        Collision collision;
        const bool isCollision =
            e.type == ContactEvent::Type::CollisionEnter || e.type == ContactEvent::Type::CollisionExit;
        if (isCollision) {
            collision.collider = &other;
            collision.rigidbody = other.AttachedRigidbody();
            collision.thisCollider = &self;
            // Events are recorded as seen from `a`, so the second side gets vectors reversed: an
            // impulse of (0,5,0) on a becomes (0,-5,0) for b.
            const float sign = first ? 1.0f : -1.0f;
            collision.relativeVelocity = e.relativeVelocity * sign;
            collision.impulse = e.impulse * sign;
            collision.contacts.reserve(e.contacts.size());
            // Copied by value, so the event's own contacts stay unflipped for the other side.
            for (ContactPoint c : e.contacts) {
                c.normal *= sign;
                c.thisCollider = &self;
                c.otherCollider = &other;
                collision.contacts.push_back(c);
            }
        }
        // `self` and `other` are plain references that would dangle if a callback destroyed a
        // collider. stillTouching tests these Refs first and short-circuits before reading either
        // one.
        const Ref<Collider> otherRef(&other);
        const Ref<Collider> selfRef(&self);
        // An enter or stay whose collider left during this delivery (a callback disabled it) goes no further.
        const bool ending = e.type == ContactEvent::Type::TriggerExit || e.type == ContactEvent::Type::CollisionExit;
        auto stillTouching = [&] {
            return otherRef && selfRef && (ending || (self.InSimulation() && other.InSimulation()));
        };
        for (SceneObject* object : objects) {
            if (!object || !object->ActiveInHierarchy() || object->IsDestroying()) continue;
            targets.clear();
            // Snapshot of the components as Refs: a callback may add or remove components, which
            // would upset a loop over Components() itself.
            for (const auto& c : object->Components()) targets.emplace_back(c.get());
            for (const Ref<Component>& ref : targets) {
                Component* c = ref.Get();
                // Destroyed by an earlier callback of this same event.
                if (!c) continue;
                // Leaves this side altogether, including the body's object; the other side makes
                // its own check. Exits pass as long as both colliders exist, even when they are no
                // longer simulated.
                if (!stillTouching()) return;
                switch (e.type) {
                    case ContactEvent::Type::TriggerEnter:
                        GuardedCall(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                        break;
                    case ContactEvent::Type::TriggerStay:
                        GuardedCall(c, "OnTriggerStay", [&] { c->OnTriggerStay(other); });
                        break;
                    case ContactEvent::Type::TriggerExit:
                        GuardedCall(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
                        break;
                    case ContactEvent::Type::CollisionEnter:
                        GuardedCall(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                        break;
                    case ContactEvent::Type::CollisionExit:
                        GuardedCall(c, "OnCollisionExit", [&] { c->OnCollisionExit(collision); });
                        break;
                }
            }
        }
    };
    for (const ContactEvent& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // A collider destroyed since the event was recorded cancels it for both sides.
        if (!a || !b) continue;
        deliverSide(*a, *b, e, true);
        // Resolved again because the first side's callbacks may have destroyed either collider.
        a = e.a.Get();
        b = e.b.Get();
        if (a && b) deliverSide(*b, *a, e, false);
    }
}

// ---- Settings ----

void PhysicsSystem::SetGravity(Vec3 gravity) {
    if (!Finite(gravity)) {
        Log::Warning("Physics gravity ({}, {}, {}) is not finite; unchanged", gravity.x, gravity.y, gravity.z);
        return;
    }
    gravity_ = gravity;
    for (auto& w : worlds_) w->SetGravity(gravity);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layers {} and {} must be 0..31; ignored", a, b);
        return;
    }
    // Row a alone tells whether anything changed, since the two rows mirror each other. A repeated
    // call with the same setting thus skips the refiltering.
    const uint32_t before = layerMatrix_[a];
    if (ignore) {
        // Both rows change to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5 of
        // row 3 and bit 3 of row 5.
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    } else {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    }
    if (layerMatrix_[a] != before)
        for (auto& w : worlds_) w->RefilterAll();
}

void PhysicsSystem::FlushAll() {
    for (auto& w : worlds_) w->Flush();
}

void PhysicsSystem::SyncTransforms() {
    for (auto& w : worlds_) {
        w->SyncIn();
        // Bullet's queries cull by bounding boxes, so the boxes must follow the poses SyncIn has
        // just moved.
        w->Bullet().updateAabbs();
    }
}

void PhysicsSystem::BeforeQuery() {
    // With auto sync off only pending rebuilds are flushed; a transform moved since the last step
    // stays unseen until the next step or SyncTransforms.
    if (autoSyncTransforms_)
        SyncTransforms();
    else
        FlushAll();
}

// ---- Queries ----

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, RaycastHit* hit) {
    if (!PrepareRay(origin, direction, maxDistance)) return false;
    BeforeQuery();
    const PhysicsWorld::QueryFilter filter{layerMask, UseTriggers(triggers)};
    RaycastHit best;
    bool found = false;
    for (auto& w : worlds_) {
        RaycastHit h;
        if (!w->RaycastClosest(origin, direction, maxDistance, filter, h)) continue;
        // Keeps a running best under the same rule as SortHits, so the single hit equals the first
        // one RaycastAll would order.
        if (!found || h.distance < best.distance ||
            (h.distance == best.distance && h.collider->Serial() < best.collider->Serial())) {
            best = h;
            found = true;
        }
    }
    // `hit` may be null when the caller wants only yes or no, and it is left untouched on a miss.
    if (found && hit) *hit = best;
    return found;
}

void PhysicsSystem::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                               QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    if (!PrepareRay(origin, direction, maxDistance)) return;
    BeforeQuery();
    // Marks where this query's hits begin, so the sort leaves earlier entries of `out` alone.
    const size_t first = out.size();
    const PhysicsWorld::QueryFilter filter{layerMask, UseTriggers(triggers)};
    for (auto& w : worlds_) w->RaycastAll(origin, direction, maxDistance, filter, out);
    SortHits(out, first);
}

bool PhysicsSystem::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask,
                               QueryTriggerInteraction triggers, RaycastHit* hit) {
    std::vector<RaycastHit> hits;
    // Written as !(radius > 0) so that a NaN radius is refused as well.
    if (!PrepareRay(origin, direction, maxDistance) || !(radius > 0.0f) || !std::isfinite(radius)) return false;
    BeforeQuery();
    const PhysicsWorld::QueryFilter filter{layerMask, UseTriggers(triggers)};
    for (auto& w : worlds_) w->SphereCast(origin, radius, direction, maxDistance, filter, true, hits);
    if (hits.empty()) return false;
    // Hits from several worlds share one list, so the nearest is known only after sorting.
    SortHits(hits, 0);
    if (hit) *hit = hits.front();
    return true;
}

void PhysicsSystem::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask,
                                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    if (!PrepareRay(origin, direction, maxDistance) || !(radius > 0.0f) || !std::isfinite(radius)) return;
    BeforeQuery();
    const size_t first = out.size();
    const PhysicsWorld::QueryFilter filter{layerMask, UseTriggers(triggers)};
    for (auto& w : worlds_) w->SphereCast(origin, radius, direction, maxDistance, filter, false, out);
    SortHits(out, first);
}

void PhysicsSystem::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                  std::vector<Collider*>& out) {
    // Radius 0 is accepted here, unlike in sphere casts, and makes the query a point test.
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) return;
    BeforeQuery();
    const PhysicsWorld::QueryFilter filter{layerMask, UseTriggers(triggers)};
    // Distances are needed only for ordering, so they stay in this local list and `out` receives
    // just the colliders, appended in sorted order.
    std::vector<PhysicsWorld::Overlap> overlaps;
    for (auto& w : worlds_) w->OverlapSphere(center, radius, filter, overlaps);
    std::stable_sort(overlaps.begin(), overlaps.end(), [](const auto& a, const auto& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->Serial() < b.collider->Serial();
    });
    for (const auto& o : overlaps) out.push_back(o.collider);
}

// ---- Inspection ----

size_t PhysicsSystem::SimulatedObjectCount(const Scene& scene) {
    PhysicsWorld* w = FindWorld(scene);
    if (!w) return 0;
    // Applies pending rebuilds first so the count includes them; this is why the method is not
    // const.
    w->Flush();
    return w->ObjectCount();
}

size_t PhysicsSystem::ContactPairCount(const Scene& scene) const {
    const PhysicsWorld* w = FindWorld(scene);
    // Reads the count as it stands, without a flush; a scene with no world has 0 pairs.
    return w ? w->PairCount() : 0;
}

}  // namespace engine
