#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Components and records with every kind of field, registered like the game's own.
namespace ContentTest {

enum class Mode { OutlineAll, OutlineVisible, SilhouetteOnly };
inline const char* const* EnumNames(Mode) {
    static const char* const names[] = {"OutlineAll", "OutlineVisible", "SilhouetteOnly", nullptr};
    return names;
}

class Probe;

struct SpawnEntry {
    std::string name;
    int amount = 0;
    Engine::Ref<Engine::GameObject> prefab;

    void Fields(Engine::FieldVisitor& v) {
        v("name", name);
        v("amount", amount);
        v("prefab", prefab);
    }
};

// A data asset holding one field of every supported kind.
struct Settings {
    bool flag = false;
    int count = 0;
    float ratio = 0.25f;
    std::string label;
    Mode mode = Mode::OutlineAll;
    Engine::Vector2 offset{0.0f};
    Engine::Vector3 direction{0.0f};
    Engine::Vector2Int pair{0};
    Engine::Vector3Int cell{0};
    Engine::Color tint = Engine::Color::White();
    Engine::Quaternion turn = Engine::Rotation::identity;
    Engine::Ref<Probe> probe;
    Engine::AssetRef<Settings> next;
    std::vector<int> levels;
    std::array<float, 3> weights{};
    std::vector<bool> switches;
    std::vector<SpawnEntry> entries;
    SpawnEntry main;
    std::vector<std::vector<int>> grid;
    int loadedCalls = 0;  // not a field: counts OnLoaded

    void Fields(Engine::FieldVisitor& v) {
        v("flag", flag);
        v("count", count);
        v("ratio", ratio);
        v("label", label);
        v("mode", mode);
        v("offset", offset);
        v("direction", direction);
        v("pair", pair);
        v("cell", cell);
        v("tint", tint);
        v("turn", turn);
        v("probe", probe);
        v("next", next);
        v("levels", levels);
        v("weights", weights);
        v("switches", switches);
        v("entries", entries);
        v("main", main);
        v("grid", grid);
    }
    void OnLoaded() { ++loadedCalls; }
};

// A second asset type, to ask for an asset under the wrong one.
struct Tuning {
    float speed = 1.0f;
    void Fields(Engine::FieldVisitor& v) { v("speed", speed); }
};

class Probe : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override {
        v("_hp", _hp);
        v("_speed", _speed);
        v("_mode", _mode);
        v("_muzzle", _muzzle);
        v("_other", _other);
        v("_effect", _effect);
        v("_settings", _settings);
        v("_targets", _targets);
    }

    float _hp = 10.0f;
    int _speed = 1;
    Mode _mode = Mode::OutlineAll;
    Engine::Ref<Engine::Transform> _muzzle;
    Engine::Ref<Probe> _other;
    Engine::Ref<Engine::GameObject> _effect;
    Engine::AssetRef<Settings> _settings;
    std::vector<Engine::Ref<Engine::GameObject>> _targets;
};

// A second component type, so paths can pick a component by type.
class Marker : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override { v("_weight", _weight); }
    float _weight = 1.0f;
};

// Two classes with one class name: content must say which.
namespace A {
class Twin : public Engine::Component {};
}  // namespace A
namespace B {
class Twin : public Engine::Component {};
}  // namespace B

}  // namespace ContentTest
