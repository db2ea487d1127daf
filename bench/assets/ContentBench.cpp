// Loading a whole content tree against nlohmann's bare parse of the same files, the least that
// reading them can cost. The tree: the project's settings, 200 templates and a scene of 2,000
// objects whose components carry numbers, vectors, strings and references inside their tree and to
// templates.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"

namespace {

namespace fs = std::filesystem;

// Has one field for each kind of value the generated tree carries: numbers, a string, a vector,
// single references and a list of references.
class BenchUnit : public Engine::Component {
public:
    // These names must match the keys that Unit writes into the JSON.
    void Fields(Engine::FieldVisitor& v) override {
        v("_hp", _hp);
        v("_speed", _speed);
        v("_level", _level);
        v("_label", _label);
        v("_offset", _offset);
        v("_muzzle", _muzzle);
        v("_effect", _effect);
        v("_targets", _targets);
    }

private:
    float _hp = 1.0f;
    float _speed = 1.0f;
    int _level = 0;
    std::string _label;
    Engine::Vector3 _offset{0.0f};
    Engine::Ref<Engine::Transform> _muzzle;
    Engine::Ref<Engine::GameObject> _effect;
    std::vector<Engine::Ref<Engine::GameObject>> _targets;
};
HALVORN_COMPONENT(BenchUnit);

constexpr int templateCount = 200;
constexpr int sceneRoots = 200;
constexpr int childrenPerRoot = 9;  // 200 * (1 + 9) = 2,000 objects

// Doubled braces are literal ones to fmt. `self` goes inside quotes as the start of a path, while
// `effect` is inserted bare because it is already a JSON object. The paths name Part0 to Part2, so
// the owner needs at least three children. For i = 8 the unit gets 11 hp, speed 2 and level 3.
std::string Unit(int i, const std::string& self, const std::string& effect) {
    return fmt::format(
        R"({{"type": "BenchUnit", "fields": {{"_hp": {}, "_speed": {}, "_level": {}, "_label": "unit {}",
      "_offset": [{}, 0.5, -1.25], "_muzzle": "{}/Part0", "_effect": {}, "_targets": ["{}/Part1", "{}/Part2"]}}}})",
        10 + i % 7, 1.5 + (i % 3) * 0.25, i % 5, i, i * 0.5, self, effect, self, self);
}

// Only the outer object carries a component; its children are a name and a position, there to be
// counted and referred to.
std::string Object(const std::string& name, int i, const std::string& effect, int children) {
    std::string kids;
    for (int c = 0; c < children; ++c)
        kids += fmt::format(R"({}{{"name": "Part{}", "transform": {{"position": [{}, 1, 0]}}}})",
                            c ? ", " : "", c, c);
    return fmt::format(R"({{"name": "{}", "tag": "Minion", "layer": 3, "transform": {{"position": [{}, 0, {}],
      "rotation": [0, {}, 0]}}, "components": [{}], "children": [{}]}})",
                       name, i, i % 10, (i * 15) % 360, Unit(i, name, effect), kids);
}

const fs::path& Tree() {
    static const fs::path root = [] {
        fs::path r = fs::temp_directory_path() / "halvorn_bench_content";
        fs::remove_all(r);
        fs::create_directories(r / "templates");
        fs::create_directories(r / "scenes");
        fs::create_directories(r / "data");
        // Objects name their tag, and a tag exists only where the project's settings list it.
        std::ofstream(r / "data" / "ProjectSettings.json")
            << R"({"type": "ProjectSettings", "fields": {"tags": ["Minion"]}})";
        for (int i = 0; i < templateCount; ++i) {
            const std::string name = fmt::format("Template{}", i);
            const std::string effect =
                fmt::format(R"({{"template": "Template{}"}})", (i + 1) % templateCount);
            std::ofstream(r / "templates" / (name + ".json")) << Object(name, i, effect, 3);
        }
        std::string objects;
        for (int i = 0; i < sceneRoots; ++i) {
            const std::string effect = fmt::format(R"({{"template": "Template{}"}})", i % templateCount);
            objects += (i ? ",\n" : "") + Object(fmt::format("Root{}", i), i, effect, childrenPerRoot);
        }
        std::ofstream(r / "scenes" / "Big.json") << R"({"index": 7, "objects": [)" << objects << "]}";
        return r;
    }();
    return root;
}

void BM_LoadContent(benchmark::State& state) {
    // Called ahead of the loop, so generating the tree is not timed.
    const std::string root = Tree().string();
    // Unload comes once, after the loop, so later iterations call Load without an Unload in
    // between.
    for (auto _ : state) {
        Engine::ContentErrors errors = Engine::Content::Load(root);
        // A load with errors would give a meaningless time, so the benchmark reports the first
        // error and stops.
        if (!errors.empty()) {
            state.SkipWithError(errors.front().ToString().c_str());
            break;
        }
    }
    Engine::Content::Unload();
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

void BM_ParseOnlyBaseline(benchmark::State& state) {
    // The list is gathered before timing starts, so the loop measures opening, reading and parsing
    // but not the directory walk.
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(Tree()))
        if (e.is_regular_file()) files.push_back(e.path());
    for (auto _ : state) {
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The parsed value is not used otherwise; this keeps the compiler from dropping the
            // work.
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        }
    }
}
BENCHMARK(BM_ParseOnlyBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
