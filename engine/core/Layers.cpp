/*
 * Keeps layer names, tags and collision masks in one static State, built on first use and replaced
 * whole by Reset. The collision matrix is one 32-bit mask per layer, and IgnoreCollision writes
 * both halves of a pair, so a lookup from either side agrees. Functions that take a layer number
 * check it before they index or shift with it.
 */
#include "engine/core/Layers.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= Layers::count)
        throw ArgumentError("layer must be 0-31, not " + std::to_string(layer));
}

}  // namespace

Layers::State Layers::Initial() {
    State s;
    s.names[0] = "Default";
    s.tags = {"Untagged", "MainCamera"};
    s.masks.fill(~0u);
    return s;
}

Layers::State& Layers::state() {
    static State s = Initial();
    return s;
}

int Layers::NumberOf(std::string_view name) {
    // Unnamed layers hold an empty string, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = state().names;
    for (int i = 0; i < count; ++i)
        if (names[std::size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::NameOf(int number) {
    CheckLayer(number);
    return state().names[std::size_t(number)];
}

void Layers::Name(int number, std::string name) {
    CheckLayer(number);
    state().names[std::size_t(number)] = std::move(name);
}

std::vector<std::string> Layers::Names() {
    std::vector<std::string> out;
    for (const std::string& n : state().names)
        if (!n.empty()) out.push_back(n);
    return out;
}

bool Layers::IsTag(std::string_view tag) {
    const auto& tags = state().tags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void Layers::AddTag(std::string tag) {
    if (!IsTag(tag)) state().tags.push_back(std::move(tag));
}

const std::vector<std::string>& Layers::tags() {
    return state().tags;
}

void Layers::IgnoreCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    auto& masks = state().masks;
    if (ignore) {
        // For layers 3 and 5 this clears bit 5 in masks[3] and bit 3 in masks[5].
        masks[std::size_t(layerA)] &= ~(1u << layerB);
        masks[std::size_t(layerB)] &= ~(1u << layerA);
    } else {
        masks[std::size_t(layerA)] |= 1u << layerB;
        masks[std::size_t(layerB)] |= 1u << layerA;
    }
}

bool Layers::IgnoresCollision(int layerA, int layerB) {
    // layerB is checked here because it is the shift count; CollisionMask checks layerA.
    CheckLayer(layerB);
    return !(CollisionMask(layerA) & (1u << layerB));
}

std::uint32_t Layers::CollisionMask(int layer) {
    CheckLayer(layer);
    return state().masks[std::size_t(layer)];
}

void Layers::Reset() {
    // Assigns into the same static object, so a reference held from tags() then reads the reset
    // list.
    state() = Initial();
}

}  // namespace Engine
