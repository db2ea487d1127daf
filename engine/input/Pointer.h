#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

class PointerHandler;

// The one pointer the game reads: mouse, first finger, or whatever a bot or test injects. Every
// source goes through the Inject calls; the events queue up and are handed out in the frame's
// input phase, in the order they came.
//
// A press is offered to the handlers in order (lowest order first, then the order they were
// added); the first that takes it owns the gesture: it gets a drag on every later frame while the
// pointer is held, then the release. A UI layer adds its canvases at `uiOrder`, ahead of world
// picking at `worldOrder`, so a button takes a press before the objects behind it.
class Pointer {
public:
    static constexpr int uiOrder = -100;
    static constexpr int worldOrder = 0;

    // As of the input phase that handled the latest event; inside a handler, that event's position.
    static Vector2 position() { return _position; }
    static bool pressed() { return _pressed; }

    // Throw ArgumentError for a position that is not finite. A press while already pressed (a lost
    // release) first releases the running gesture where the new press is.
    static void InjectPress(const Vector2& position);
    static void InjectMove(const Vector2& position);
    static void InjectRelease(const Vector2& position);

    // The handler must stay alive until removed. Removing the owner of a running gesture ends
    // that gesture without a release.
    static void AddHandler(PointerHandler& handler, int order);
    static void RemoveHandler(PointerHandler& handler);
    static bool HasHandler(const PointerHandler& handler);
    // Takes every handler away, as at start-up (part of the engine's reset between tests); the
    // layers that add one add it again when next needed.
    static void RemoveAllHandlers();

    // Forgets queued events, the running gesture and the position; handlers stay.
    static void Reset();

private:
    enum class EventKind : std::uint8_t { Press, Move, Release };
    struct Event {
        EventKind kind;
        Vector2 position;
    };
    struct Entry {
        PointerHandler* handler;
        int order;
        int id;
    };

    static void Inject(EventKind kind, const Vector2& position);
    static void ProcessEvents();
    static void Press(const Vector2& position);
    static void Release(const Vector2& position);
    static PointerHandler* Owner();

    static inline std::vector<Event> _queue;
    static inline std::vector<Event> _processing;
    static inline std::vector<Entry> _handlers;
    static inline std::vector<int> _offerScratch;
    static inline Vector2 _position{0.0f};
    static inline bool _pressed = false;
    static inline int _owner = 0;  // id of the handler owning the running gesture; 0 when none
    static inline std::uint64_t _pressFrame = 0;
    static inline int _nextId = 0;
    static inline int _hook = 0;
};

}  // namespace Engine
