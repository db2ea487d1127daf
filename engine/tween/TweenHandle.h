#pragma once

#include <cstdint>

namespace Engine {

class TweenBase;

// A weak reference to a pooled tween or sequence. Tweens are recycled when they end, so code
// that keeps one (a panel's running sequence) keeps a handle: it reads as inactive once the tween
// has completed or been killed, even after its slot has been reused for a new tween.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenBase& tween);

    bool active() const;
    // Jumps to the end values, runs the completion actions if asked, and ends the tween.
    // Does nothing on an inactive handle.
    void Complete(bool withCallbacks = true) const;
    // Ends the tween where it stands, without completion actions. Does nothing when inactive.
    void Kill() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    TweenBase* _tween = nullptr;
    std::uint32_t _generation = 0;
};

}  // namespace Engine
