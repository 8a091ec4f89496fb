/*
 * Finds the widgets under a screen point and turns pointer downs, moves and ups into handler
 * calls. SortedCanvases orders the canvases, RaycastAll walks each one's objects, and Press,
 * PointerMove and PointerUp carry one Pointer record from press to release. Events go out
 * synchronously through Execute, so a handler can destroy objects or call back in here; state is
 * therefore written before the calls, and references are read again after them. A move or release
 * needs an earlier press of the same pointer id and otherwise fails with NotPressed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// State of one pointer id, reused by its later presses. Press resets the per-press fields but
// leaves hovered, because UpdateHover needs the old list to tell which objects were left.
struct EventSystem::Pointer {
    int id = 0;
    bool pressed = false;
    bool byPath = false;  // pressed on a named widget: it stays the widget under the finger
    bool eligibleForClick = false;
    PointerEventData data;
    std::vector<Ref<SceneObject>> hovered;  // deepest first
};

namespace {

/// The first object at or above `from` with an active and enabled component implementing I.
template <class I>
SceneObject* FindHandler(SceneObject* from) {
    // Disabled components are passed over, so the search goes on to an ancestor when the nearest
    // implementer is disabled.
    for (SceneObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return o;
    return nullptr;
}

bool HasAnyHandler(SceneObject* from) {
    return FindHandler<IPointerDownHandler>(from) || FindHandler<IPointerUpHandler>(from) ||
           FindHandler<IPointerClickHandler>(from) || FindHandler<IDragHandler>(from) ||
           FindHandler<IBeginDragHandler>(from) || FindHandler<IEndDragHandler>(from) ||
           FindHandler<IPointerEnterHandler>(from) || FindHandler<IPointerExitHandler>(from);
}

/// Calls `call(handler)` on every active and enabled component of `target` implementing I. Handlers may destroy,
/// deactivate or add components meanwhile; an exception ends that handler only.
template <class I, class F>
void Execute(SceneObject* target, const char* eventName, F&& call) {
    if (!target) return;
    // The list is taken before the first call, because handlers may change the component list
    // during the loop. Components added meanwhile are not called for this event.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        // Checked just before each call, since an earlier handler may have destroyed or disabled
        // this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        GuardedCall(c, eventName, [&] { call(*dynamic_cast<I*>(c)); });
    }
}

// Logs the reason and builds the failed result from it; the log line comes first because the
// message is moved into the result afterwards.
UiResult Fail(UiResult::Status status, std::string message, SceneObject* target, LogLevel level = LogLevel::Warning) {
    Log::Write(level, "UI input: " + message);
    UiResult r;
    r.status = status;
    r.message = std::move(message);
    r.target = Ref<SceneObject>(target);
    return r;
}

UiResult Success(SceneObject* target) {
    UiResult r;
    r.target = Ref<SceneObject>(target);
    return r;
}

// Reads the root's mode, so a nested canvas that overrides sorting ranks with its root whatever
// its own renderMode says.
int ModeRank(const Canvas& canvas) {
    return canvas.RootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}
// Defined here because destroying the unique_ptr<Pointer> elements needs the complete Pointer
// type, which the header only declares.
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() {
    return Engine::Current().Module<EventSystem>();
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    std::vector<Canvas*> canvases;
    engine_.VisitObjects(false, [&](SceneObject& o) {
        for (Canvas* c : o.GetComponents<Canvas>()) {
            if (!c->Enabled()) continue;
            Canvas* root = c->RootCanvas();
            // Without overrideSorting a nested canvas gets no entry of its own; RaycastAll reaches
            // its widgets while walking the canvas above.
            if (root != c && !c->overrideSorting) continue;
            if (!root->IsScreenSpace()) continue;
            if (auto* raycaster = o.GetComponent<GraphicRaycaster>(); raycaster && !raycaster->Enabled()) continue;
            // Fitted here so that hit tests use the current screen size even before the next late
            // update. A nested canvas is not fitted itself.
            if (root == c) c->FitToScreen();
            canvases.push_back(c);
        }
        return true;
    });
    // Bottom first: a camera canvas with sortingOrder 10 still comes before an overlay canvas with
    // 0. The sort is stable, so on equal keys the canvas visited later ends up on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (ModeRank(*a) != ModeRank(*b)) return ModeRank(*a) < ModeRank(*b);
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) const {
    struct Hit {
        RaycastResult result;
        size_t canvasIndex;
    };
    std::vector<Hit> hits;
    const std::vector<Canvas*> canvases = SortedCanvases();
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        Canvas* canvas = canvases[ci];
        int depth = 0;
        // Walks parents before children and siblings in order, the order of drawing, so a larger
        // depth means nearer the top. The lambda takes itself as a parameter in order to recurse.
        auto visit = [&](auto& self, SceneObject& o, bool isRoot) -> void {
            if (!o.ActiveInHierarchy()) return;
            // The starting object is exempt, or an override-sorting canvas would skip itself
            // during its own walk. A nested one with a disabled raycaster is skipped here and has
            // no entry in the list either, so its widgets take no hits.
            if (!isRoot)
                if (auto* nested = o.GetComponent<Canvas>(); nested && nested->Enabled() && nested->overrideSorting)
                    return;  // sorts on its own
            // Counts each active object walked, with or without a graphic, so depths of hits may
            // have gaps; only their order matters.
            ++depth;
            for (Graphic* g : o.GetComponents<Graphic>()) {
                if (!g->Enabled() || !g->raycastTarget) continue;
                const RectTransform* rect = g->Rect();
                if (!rect || !rect->ScreenRect().Contains(screenPosition)) continue;
                // Tested after the rect because it climbs the ancestors, which is needless for
                // widgets the point misses.
                if (!CanvasGroup::AllowsRaycasts(o)) continue;
                RaycastResult r;
                r.object = Ref<SceneObject>(&o);
                r.graphic = Ref<Graphic>(g);
                r.canvas = Ref<Canvas>(canvas);
                r.sortingOrder = canvas->sortingOrder;
                r.depth = depth;
                hits.push_back({r, ci});
                break;  // one result per object
            }
            for (const auto& child : o.Children()) self(self, *child, false);
        };
        visit(visit, canvas->Object(), true);
    }
    // Reverses the drawing order: a hit on canvas 1 at depth 2 comes before one on canvas 0 at
    // depth 9, because depth only decides within one canvas.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (Hit& h : hits) out.push_back(std::move(h.result));
    return out;
}

SceneObject* EventSystem::RaycastTop(Vec2 screenPosition) const {
    const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front().object.Get();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    // A pressed pointer is tested at its tracked position. Without a press only pointer 0 can be
    // over a widget, and only while the pointer kind is Mouse.
    if (p && p->pressed) return RaycastTop(p->data.position) != nullptr;
    if (pointerId == 0 && InputSystem::Current().GetPointerKind() == PointerKind::Mouse)
        return RaycastTop(InputSystem::Current().MousePosition()) != nullptr;
    return false;
}

Vec2 EventSystem::AimPoint(const SceneObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->ScreenRect().Center();
    const Vec3 p = object.GetTransform().Position();
    return {p.x, p.y};
}

EventSystem::Pointer* EventSystem::FindPointer(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->id == pointerId) return p.get();
    return nullptr;
}

// Creates the record on first use. Each record is its own heap allocation, so references to it
// stay valid when a handler presses a new pointer id and the vector grows.
EventSystem::Pointer& EventSystem::GetPointer(int pointerId) {
    if (Pointer* p = FindPointer(pointerId)) return *p;
    pointers_.push_back(std::make_unique<Pointer>());
    pointers_.back()->id = pointerId;
    return *pointers_.back();
}

bool EventSystem::IsPressed(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p && p->pressed;
}

int EventSystem::PointerPressing(const SceneObject& object) const {
    for (const auto& p : pointers_)
        if (p->pressed && (p->data.pointerPressRaycast.Get() == &object || p->data.pointerPress.Get() == &object))
            return p->id;
    return -1;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p ? &p->data : nullptr;
}

// The first check that fails decides the status. Only the outcome is logged or returned; no
// pointer state changes and no event is sent.
UiResult EventSystem::CheckReachable(SceneObject& object) const {
    const std::string path = object.Path();
    if (object.IsDestroying())
        return Fail(UiResult::Status::NotFound, path + " is being destroyed", &object, LogLevel::Error);
    if (!object.ActiveInHierarchy()) return Fail(UiResult::Status::Inactive, path + " is not active", &object);
    if (!CanvasGroup::AllowsRaycasts(object))
        return Fail(UiResult::Status::Blocked, path + " is under a canvas group that blocks no raycasts", &object);
    if (!CanvasGroup::AllowsInteraction(object))
        return Fail(UiResult::Status::NotInteractable, path + " is under a non-interactable canvas group", &object);
    // A selectable between the widget and the object that takes the press decides (a disabled one included).
    SceneObject* press = FindHandler<IPointerDownHandler>(&object);
    // The same fallback as in Press: an object that only handles clicks can take the press too.
    if (!press) press = FindHandler<IPointerClickHandler>(&object);
    // Climbs no further than the object taking the press, so a non-interactable selectable above
    // it does not matter. With no such object the loop runs up to the root.
    for (SceneObject* o = &object; o; o = o->Parent()) {
        for (Selectable* s : o->GetComponents<Selectable>())
            if (!s->IsInteractable())
                return Fail(UiResult::Status::NotInteractable,
                            std::string(s->TypeName()) + " on " + o->Path() + " is not interactable", &object);
        if (o == press) break;
    }
    if (!HasAnyHandler(&object))
        return Fail(UiResult::Status::NoHandler, "nothing at or above " + path + " handles pointer input", &object);
    return Success(&object);
}

// Compares the old and new ancestor chains, so shared ancestors get no event: moving from Panel/A
// to Panel/B sends exit to A and enter to B, nothing to Panel. Exits go out before enters, each
// from the deepest object upwards. A null target leaves everything.
void EventSystem::UpdateHover(Pointer& pointer, SceneObject* over) {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = over; o; o = o->Parent()) chain.push_back(o);
    auto inChain = [&](SceneObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    // Copied because the stored list is replaced before the events go out; a handler that asks
    // about this pointer already sees the new state.
    const std::vector<Ref<SceneObject>> old = pointer.hovered;
    pointer.hovered.clear();
    for (SceneObject* o : chain) pointer.hovered.emplace_back(o);
    pointer.data.pointerEnter = Ref<SceneObject>(over);
    for (const Ref<SceneObject>& ref : old)
        if (SceneObject* o = ref.Get(); o && !inChain(o))
            Execute<IPointerExitHandler>(o, "OnPointerExit", [&](auto& h) { h.OnPointerExit(pointer.data); });
    for (SceneObject* o : chain) {
        const bool wasIn = std::any_of(old.begin(), old.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
        if (!wasIn)
            Execute<IPointerEnterHandler>(o, "OnPointerEnter", [&](auto& h) { h.OnPointerEnter(pointer.data); });
    }
}

// Shared end of both ways to press. A null hit still counts as a press, so a press on empty screen
// can be moved and released, and it clears the selection.
UiResult EventSystem::Press(Pointer& pointer, SceneObject* hit) {
    // Held as a Ref and read again at each step, because the hover and down handlers may destroy
    // the hit object.
    Ref<SceneObject> hitRef(hit);
    pointer.pressed = true;
    pointer.eligibleForClick = true;
    PointerEventData& d = pointer.data;
    d.pointerId = pointer.id;
    d.button = PointerButton::Left;
    d.delta = {0.0f, 0.0f};
    d.pressPosition = d.position;
    d.pointerPressRaycast = hitRef;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.used = false;
    InputSystem::Current().PointerDown(pointer.id, d.position);

    UpdateHover(pointer, hitRef.Get());
    // Pressing anything but the selected selectable deselects it; an interactable selectable selects itself.
    SceneObject* selectable = nullptr;
    for (SceneObject* o = hitRef.Get(); o && !selectable; o = o->Parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) selectable = o;
    if (selected_.Get() != selectable) selected_.Reset();

    SceneObject* down = FindHandler<IPointerDownHandler>(hitRef.Get());
    // Set before the event so that a down handler can already read which object took the press.
    d.pointerPress = Ref<SceneObject>(down);
    Execute<IPointerDownHandler>(down, "OnPointerDown", [&](auto& h) { h.OnPointerDown(d); });
    // Looked up after the down event: it applies when nothing handles the press, or when the
    // object that did is gone by now.
    if (!d.pointerPress) d.pointerPress = Ref<SceneObject>(FindHandler<IPointerClickHandler>(hitRef.Get()));
    d.pointerDrag = Ref<SceneObject>(FindHandler<IDragHandler>(hitRef.Get()));
    return Success(hitRef.Get());
}

UiResult EventSystem::PointerDownAt(Vec2 screenPosition, int pointerId) {
    Pointer& p = GetPointer(pointerId);
    // Ends the earlier press with its up events before its data is overwritten. The raycast below
    // comes afterwards, so it sees what those handlers changed.
    if (p.pressed) PointerUp(pointerId);
    p.byPath = false;
    p.data.position = screenPosition;
    return Press(p, RaycastTop(screenPosition));
}

UiResult EventSystem::PointerDownOn(SceneObject& object, int pointerId) {
    // Checked before the old press is released, so a refused call leaves a pointer that is already
    // down as it was.
    UiResult check = CheckReachable(object);
    if (!check) return check;
    Ref<SceneObject> ref(&object);
    Pointer& p = GetPointer(pointerId);
    if (p.pressed) PointerUp(pointerId);
    if (!ref) return Fail(UiResult::Status::NotFound, "the widget was destroyed before the press", nullptr);
    // From here the named widget counts as the one under the pointer: moves leave the hover alone,
    // and release does not raycast, even if another widget covers it.
    p.byPath = true;
    p.data.position = AimPoint(*ref);
    return Press(p, ref.Get());
}

UiResult EventSystem::PointerMove(Vec2 delta, int pointerId) {
    Pointer* p = FindPointer(pointerId);
    if (!p || !p->pressed)
        return Fail(UiResult::Status::NotPressed, "pointer " + std::to_string(pointerId) + " is not down", nullptr);
    PointerEventData& d = p->data;
    d.position += delta;
    d.delta = delta;
    InputSystem::Current().PointerMove(p->id, d.position);
    if (!p->byPath) UpdateHover(*p, RaycastTop(d.position));
    SceneObject* drag = d.pointerDrag.Get();
    // There is no distance threshold: one pixel starts a drag, while a zero delta does not. The
    // same call then also sends the first OnDrag. If the dragged object also took the press, the
    // click stays possible.
    if (drag && !d.dragging && delta != Vec2{0.0f, 0.0f}) {
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(d); });
        // A drag taken by another object (a scroll view under a button) ends the press: no click.
        if (SceneObject* press = d.pointerPress.Get(); press && press != d.pointerDrag.Get()) {
            Execute<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(d); });
            p->eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    if (d.dragging)
        if (SceneObject* target = d.pointerDrag.Get())
            Execute<IDragHandler>(target, "OnDrag", [&](auto& h) { h.OnDrag(d); });
    return Success(d.pointerDrag.Get() ? d.pointerDrag.Get() : d.pointerPressRaycast.Get());
}

// Sends up, then the click if one is due, then the end of a drag.
UiResult EventSystem::PointerUp(int pointerId) {
    Pointer* p = FindPointer(pointerId);
    if (!p || !p->pressed)
        return Fail(UiResult::Status::NotPressed, "pointer " + std::to_string(pointerId) + " is not down", nullptr);
    PointerEventData& d = p->data;
    d.delta = {0.0f, 0.0f};
    InputSystem::Current().PointerUp(p->id, d.position);
    // Found before any handler runs, so changes made by OnPointerUp do not alter what the pointer
    // was released over.
    const Ref<SceneObject> under(p->byPath ? d.pointerPressRaycast.Get() : RaycastTop(d.position));
    // This and the next three lines copy what the events below need, because a handler that
    // presses again overwrites the record.
    const Ref<SceneObject> press = d.pointerPress;
    const Ref<SceneObject> drag = d.pointerDrag;
    const bool click = p->eligibleForClick;
    const bool dragging = d.dragging;
    // Cleared before the events, so that a handler can start a new press without PointerDownAt or
    // PointerDownOn releasing this one a second time.
    p->pressed = false;
    p->eligibleForClick = false;
    Execute<IPointerUpHandler>(press.Get(), "OnPointerUp", [&](auto& h) { h.OnPointerUp(d); });
    // Compares click handlers, not the widgets hit: pressing a button's label and releasing over
    // its icon still clicks the button, since both lead up to it.
    if (click && press && FindHandler<IPointerClickHandler>(under.Get()) == press.Get())
        Execute<IPointerClickHandler>(press.Get(), "OnPointerClick", [&](auto& h) { h.OnPointerClick(d); });
    if (dragging) Execute<IEndDragHandler>(drag.Get(), "OnEndDrag", [&](auto& h) { h.OnEndDrag(d); });
    if (!p->pressed) {  // a handler may have pressed again
        d.dragging = false;
        d.pointerPress.Reset();
        d.pointerDrag.Reset();
        // A lifted finger is over nothing, so the hovered objects get their exit; for other
        // pointer kinds the hover stays.
        if (InputSystem::Current().GetPointerKind() == PointerKind::Touch) UpdateHover(*p, nullptr);
    }
    return Success(under.Get());
}

}  // namespace engine
