/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, with every number
 * written low byte first whatever the machine's own order.
 */
#include "engine/audio/WavFile.h"

namespace Engine::WavFile {

namespace {
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}
}  // namespace

std::string Encode(std::span<const std::int16_t> samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (const std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace Engine::WavFile
