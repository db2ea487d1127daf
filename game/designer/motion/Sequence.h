#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/designer/motion/SequenceParams.h"

namespace Engine {
class Tweener;
}

namespace MotionInspector {

// Moves, turns and scales objects along a timeline that designers fill in: each step appended
// after the others, inserted at a time, or joined to the step before it.
class Sequence : public Engine::Component {
public:
    bool playOnEnable = false;
    std::vector<SequenceParams> sequence;

    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

    // Starts the steps as a new sequence beside any still playing.
    void StartSequence();
    Engine::TweenHandle playingSequence() const { return _playingSequence; }

private:
    // The step's tween, or null when its target has no placement to animate.
    Engine::Tweener* MakeTween(std::size_t index);

    Engine::TweenHandle _playingSequence;
};

}  // namespace MotionInspector
