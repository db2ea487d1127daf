#pragma once

#include <limits>
#include <string>

namespace Engine {

// What a designer may set a field to, declared with the field: `v("_hp", _hp, AtLeast(0))`,
// `v("_angle", _angle, Between(0, 180))`, `v("_sprite", _sprite, AssetName("sprite"))`. The content
// check reports a value outside the rule at its place in the file; `halvornctl content fields`
// shows the rule. On a list the rule holds for every element.
struct FieldRule {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    // For strings: the kind of asset the text names ("sprite", "font", "mesh", "material",
    // "template"); see AssetNames.
    const char* assetKind = nullptr;

    bool bounded() const {
        return min > -std::numeric_limits<double>::infinity() ||
               max < std::numeric_limits<double>::infinity();
    }
    bool Allows(double value) const { return value >= min && value <= max; }
    // "at least 0", "from 0 to 180", "at most 1", "the name of a sprite"; empty for no rule.
    std::string Describe() const;
};

inline FieldRule AtLeast(double min) {
    FieldRule r;
    r.min = min;
    return r;
}
inline FieldRule AtMost(double max) {
    FieldRule r;
    r.max = max;
    return r;
}
inline FieldRule Between(double min, double max) {
    FieldRule r;
    r.min = min;
    r.max = max;
    return r;
}
inline FieldRule AssetName(const char* kind) {
    FieldRule r;
    r.assetKind = kind;
    return r;
}

}  // namespace Engine
