#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

// One generator: PCG32, a 64-bit state stepped along the sequence its increment selects.
class RandomStream {
public:
    constexpr RandomStream(std::uint64_t state, std::uint64_t increment)
        : _state(state), _increment(increment) {}
    // `sequence` picks one of the generator's independent sequences for the same seed.
    void Seed(std::uint64_t seed, std::uint64_t sequence);
    // Uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1].
    float value();
    // Uniform point inside the unit circle.
    Vector2 insideUnitCircle();
    std::uint32_t NextUInt();

private:
    std::uint64_t _state;
    std::uint64_t _increment;
};

// The game's seedable generators. Our own arithmetic (no std distributions, which differ between
// standard libraries), so a seed gives the same game on desktop and in the browser.
//
// Two streams come from one seed. The static calls draw from the play stream: whatever decides
// what happens (where a minion stands, where a shot goes, which cell a spawner gets). What only
// looks different (a burst of coins flying to the counter) draws from `effects()`, so that how
// often an effect plays, which depends on the frames as they are drawn, never moves the play: a
// run replays the same however long its frames are.
class Random {
public:
    // Seeds both streams.
    static void InitState(std::uint64_t seed);
    static int Range(int min, int max) { return _play.Range(min, max); }
    static float Range(float min, float max) { return _play.Range(min, max); }
    static float value() { return _play.value(); }
    static Vector2 insideUnitCircle() { return _play.insideUnitCircle(); }
    static std::uint32_t NextUInt() { return _play.NextUInt(); }
    // The stream for what is only seen, never for what happens in play.
    static RandomStream& effects() { return _effects; }
    // Both streams back to the state a process starts in, as if never seeded.
    static void Reset() { _play = playStart, _effects = effectsStart; }

private:
    static constexpr RandomStream playStart{0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};
    static constexpr RandomStream effectsStart{0x2c5b1f0e4a7d9c31ULL, 0x7a9e3c1d5b2f4e69ULL};
    static inline RandomStream _play = playStart;
    static inline RandomStream _effects = effectsStart;
};

}  // namespace Engine
