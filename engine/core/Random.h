#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

// The game's one seedable generator. Our own arithmetic (no std distributions, which differ
// between standard libraries), so a seed gives the same game on desktop and in the browser.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float value();
    // Uniform point inside the unit circle.
    static Vector2 insideUnitCircle();
    static std::uint32_t NextUInt();
    // Back to the state a process starts in, as if never seeded.
    static void Reset() { _state = startState, _increment = startIncrement; }

private:
    static constexpr std::uint64_t startState = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t startIncrement = 0xda3e39cb94b95bdbULL;
    static inline std::uint64_t _state = startState;
    static inline std::uint64_t _increment = startIncrement;
};

}  // namespace Engine
