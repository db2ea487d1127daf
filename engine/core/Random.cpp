#include "engine/core/Random.h"

namespace Engine {

namespace {
// The effects' sequence for a seed; the play stream keeps the seed's own, so every seed plays as
// it did before effects had a stream of their own.
constexpr std::uint64_t kEffectsSequence = 0x9e3779b97f4a7c15ULL;
}  // namespace

// PCG32 (XSH RR): small state, good statistics, trivially portable.
std::uint32_t RandomStream::NextUInt() {
    const std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

void RandomStream::Seed(std::uint64_t seed, std::uint64_t sequence) {
    _state = 0;
    _increment = (sequence << 1u) | 1u;
    NextUInt();
    _state += seed;
    NextUInt();
}

void Random::InitState(std::uint64_t seed) {
    _play.Seed(seed, seed);
    _effects.Seed(seed, seed ^ kEffectsSequence);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's nearly-divisionless method: unbiased.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32u));
}

float RandomStream::value() {
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float RandomStream::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 RandomStream::insideUnitCircle() {
    // Rejection keeps to plain arithmetic, so every platform draws the same points.
    for (;;) {
        const float x = value() * 2.0f - 1.0f;
        const float y = value() * 2.0f - 1.0f;
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace Engine
