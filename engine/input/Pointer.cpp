/*
 * Queues injected pointer events and plays them back in the input phase of a frame. A press is
 * offered to the handlers in ascending order until one takes it; that handler then owns the
 * pointer and gets the drags and the release. Ownership is held as an entry id, with 0 for none,
 * so removing a handler cannot leave a dangling owner.
 */
#include "engine/input/Pointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/detail/WorldPointerPicker.h"

namespace Engine {

void Pointer::InjectPress(const Vector2& position) {
    Inject(EventKind::Press, position);
}
void Pointer::InjectMove(const Vector2& position) {
    Inject(EventKind::Move, position);
}
void Pointer::InjectRelease(const Vector2& position) {
    Inject(EventKind::Release, position);
}

void Pointer::Inject(EventKind kind, const Vector2& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        throw ArgumentError("pointer position must be finite, got (" + std::to_string(position.x) + ", " +
                            std::to_string(position.y) + ")");
    // The first event wires the pointer into the frame and the scene's colliders into the pointer.
    if (!Runtime::HasHook(_hook)) _hook = Runtime::AddHook(Phase::Input, 0, &Pointer::ProcessEvents);
    // Checked on every event, so the picker comes back after RemoveAllHandlers.
    if (!HasHandler(WorldPointerPicker::instance())) AddHandler(WorldPointerPicker::instance(), worldOrder);
    _queue.push_back(Event{kind, position});
}

void Pointer::AddHandler(PointerHandler& handler, int order) {
    for (const Entry& e : _handlers)
        if (e.handler == &handler) throw ArgumentError("pointer handler added twice");
    // Each registration gets a new id, so a handler removed and added again does not inherit a
    // press it owned before.
    const Entry entry{&handler, order, ++_nextId};
    // upper_bound places the entry after those of equal order, so ties are offered in the order
    // they were added.
    auto at = std::upper_bound(_handlers.begin(), _handlers.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.order < b.order; });
    _handlers.insert(at, entry);
}

void Pointer::RemoveHandler(PointerHandler& handler) {
    auto at = std::find_if(_handlers.begin(), _handlers.end(),
                           [&](const Entry& e) { return e.handler == &handler; });
    if (at == _handlers.end()) return;
    if (at->id == _owner) _owner = 0;
    _handlers.erase(at);
}

bool Pointer::HasHandler(const PointerHandler& handler) {
    return std::any_of(_handlers.begin(), _handlers.end(),
                       [&](const Entry& e) { return e.handler == &handler; });
}

void Pointer::RemoveAllHandlers() {
    _handlers.clear();
    _owner = 0;
}

void Pointer::Reset() {
    _queue.clear();
    _position = Vector2{0.0f};
    _pressed = false;
    _owner = 0;
}

PointerHandler* Pointer::Owner() {
    if (_owner == 0) return nullptr;
    for (const Entry& e : _handlers)
        if (e.id == _owner) return e.handler;
    return nullptr;
}

void Pointer::ProcessEvents() {
    // What handlers inject while they run belongs to the next frame.
    std::swap(_queue, _processing);
    for (const Event& e : _processing) {
        _position = e.position;
        switch (e.kind) {
            case EventKind::Press: Press(e.position); break;
            case EventKind::Move: break;
            case EventKind::Release: Release(e.position); break;
        }
    }
    _processing.clear();
    // At most one drag a frame, at the last position, however many moves were queued. It is also
    // sent when the pointer is held still, but not in the frame of the press.
    if (!_pressed || _pressFrame == Time::frameCount()) return;
    if (PointerHandler* owner = Owner()) RunGuarded("pointer drag", [&] { owner->OnDrag(_position); });
}

void Pointer::Press(const Vector2& position) {
    // A second press without a release ends the first one here, so its owner still gets OnRelease.
    if (_pressed) Release(position);
    _pressed = true;
    _pressFrame = Time::frameCount();
    // Offer by id: a handler may add or remove handlers while it looks at the press.
    _offerScratch.clear();
    for (const Entry& e : _handlers) _offerScratch.push_back(e.id);
    for (int id : _offerScratch) {
        auto at =
            std::find_if(_handlers.begin(), _handlers.end(), [id](const Entry& e) { return e.id == id; });
        // The handler was removed by one offered earlier in this press.
        if (at == _handlers.end()) continue;
        PointerHandler* handler = at->handler;
        bool taken = false;
        RunGuarded("pointer press", [&] { taken = handler->OnPress(position); });
        if (taken) {
            // If the handler removed itself during OnPress, this id matches no entry and Owner()
            // returns null.
            _owner = id;
            return;
        }
    }
}

void Pointer::Release(const Vector2& position) {
    if (!_pressed) return;
    _pressed = false;
    PointerHandler* owner = Owner();
    // Cleared before the callback, so the pointer is already free while OnRelease runs; the
    // handler was looked up first for that reason.
    _owner = 0;
    if (owner) RunGuarded("pointer release", [&] { owner->OnRelease(position); });
}

}  // namespace Engine
