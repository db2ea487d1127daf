#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace Engine {

// The mixer's samples streamed to one OpenAL source through a short ring of buffers: on the desktop
// through the system's OpenAL, in the browser through Emscripten's, which sits on the page's
// AudioContext. Nothing is opened before Start: a browser allows sound only after the player's first
// touch, and the web platform calls Start from it.
class OpenAlOutput final : public AudioOutput {
public:
    OpenAlOutput() = default;
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    bool Start() override;
    bool started() const override { return _source != 0; }
    void Update(Mixer& mixer, float seconds) override;

private:
    // About 90 ms in all: short enough that a tap is heard at once, long enough for a slow frame.
    static constexpr int bufferCount = 4;
    static constexpr int bufferSamples = 1024;

    void Fill(Mixer& mixer, unsigned buffer);
    void Close();

    void* _device = nullptr;
    void* _context = nullptr;
    unsigned _source = 0;
    std::array<unsigned, bufferCount> _buffers{};
    std::vector<std::int16_t> _samples = std::vector<std::int16_t>(bufferSamples);
    bool _failed = false;
    bool _primed = false;
};

}  // namespace Engine
