#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace Engine {

// The project's layers, tags and collision matrix, as data/ProjectSettings.json holds them:
//
//     {"type": "ProjectSettings", "fields": {
//       "layers": [{"name": "Minion", "number": 8}, {"name": "Weapon", "number": 9}],
//       "tags": ["Minion", "Spawner"],
//       "ignoredCollisions": [["Minion", "Minion"]]}}
//
// The content loader reads this file before any other and hands it to Layers, so objects,
// templates and scenes can name their layers and tags.
struct ProjectSettings {
    struct Layer {
        std::string name;
        int number = 0;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("number", number);
        }
    };

    std::vector<Layer> layers;
    std::vector<std::string> tags;
    // Pairs of layers whose colliders never touch; every other pair does.
    std::vector<std::array<std::string, 2>> ignoredCollisions;

    void Fields(FieldVisitor& v) {
        v("layers", layers);
        v("tags", tags);
        v("ignoredCollisions", ignoredCollisions);
    }

    // The file's place in a content tree.
    static constexpr const char* path = "data/ProjectSettings.json";
};

}  // namespace Engine
