#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class TweenBase;
class Tweener;
class Sequence;

// Owns every tween and sequence and plays them. Memory comes in blocks that are never given back,
// so a handle's pointer stays valid for the life of the process and, once the busiest moment has
// been seen, making and ending tweens allocates nothing.
class TweenPool {
public:
    static TweenPool& instance();

    // A fresh tween playing on its own; the frame hook is registered on first use.
    Tweener& NewTweener();
    Sequence& NewSequence();

    // Advances everything that plays on its own by the clock it runs on; a negative delta counts
    // as none. The frame calls this in its animation phase; benchmarks call it directly.
    void Update(float scaledDelta, float unscaledDelta);

    // Tweens and sequences playing on their own whose target is `target`.
    int Complete(ObjectHandle target, bool withCallbacks);
    int Kill(ObjectHandle target);
    void KillAll();
    // Tweens and sequences playing on their own that have not ended.
    int activeCount() const;

    // A tween joining a sequence stops playing on its own.
    void Adopt(Tweener& tween);
    // Hands a tween that belonged to an ended sequence back to the pool.
    void Recycle(Tweener& tween);

private:
    TweenPool() = default;

    template <class T>
    struct Store {
        static constexpr std::size_t blockSize = 256;
        std::vector<std::unique_ptr<T[]>> blocks;
        std::vector<T*> free;
        T& Take();
    };

    void EnsureHook();
    // Drops ended tweens from the playing list and takes their memory back.
    void Sweep();

    Store<Tweener> _tweeners;
    Store<Sequence> _sequences;
    std::vector<TweenBase*> _playing;
    int _hook = 0;
    bool _updating = false;
};

}  // namespace Engine
