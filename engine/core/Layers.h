#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The project's layer names, tags and collision matrix. Content defines them in
// data/ProjectSettings.json (the content loader fills this before it reads any object); code
// and tests may set them directly. Layer 0 is always "Default"; "Untagged" and "MainCamera" are
// always tags.
class Layers {
public:
    static constexpr int count = 32;

    // The number of the layer called `name`, or -1.
    static int NumberOf(std::string_view name);
    // The name of layer `number`; empty for a layer without one.
    static const std::string& NameOf(int number);
    // Names layer `number` (0-31); an empty name unnames it. Throws ArgumentError for a bad number.
    static void Name(int number, std::string name);
    // Every named layer's name, by number.
    static std::vector<std::string> Names();

    static bool IsTag(std::string_view tag);
    static void AddTag(std::string tag);
    static const std::vector<std::string>& tags();

    // The collision matrix: two layers whose pair is ignored never touch. Every pair touches until
    // told otherwise.
    static void IgnoreCollision(int layerA, int layerB, bool ignore = true);
    static bool IgnoresCollision(int layerA, int layerB);
    // The layers that `layer` touches, bit n for layer n.
    static std::uint32_t CollisionMask(int layer);

    // Back to the start: only "Default" named, the built-in tags, every pair touching.
    static void Reset();

private:
    struct State {
        std::array<std::string, count> names;
        std::vector<std::string> tags;
        std::array<std::uint32_t, count> masks;
    };
    static State& state();
    static State Initial();
};

}  // namespace Engine
