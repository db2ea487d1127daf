#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

// Mono 16-bit PCM in a RIFF WAVE file: what the mixer played, for ears and for level meters.
namespace WavFile {
std::string Encode(std::span<const std::int16_t> samples, int rate);
}

}  // namespace Engine
