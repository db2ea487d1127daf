#pragma once

#include <cstdint>

namespace Engine {

// How a looping tween starts its next cycle: Restart jumps back to the start value, Yoyo plays
// the cycle backwards (so two Yoyo loops go there and back again).
enum class LoopType : std::uint8_t { Restart, Yoyo };

}  // namespace Engine
