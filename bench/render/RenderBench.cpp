#include <benchmark/benchmark.h>

#include <set>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/support/AllocationCounter.h"
#include "engine/assets/Content.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/ui/FloatingText.h"

using namespace Engine;

namespace {

// A busy level: 2,000 enemies of one model (body and head submeshes, two materials), 500 floating
// world labels and the HUD (coin counter, four upgrade buttons, a mission bar).
struct BusyLevel {
    Material body{"Lit", "Body"};
    Material skin{"Lit", "Skin"};
    std::shared_ptr<Mesh> model;

    BusyLevel() {
        SceneManager::UnloadAll();
        Time::Reset();
        auto capsule = Primitives::Capsule(0.35f, 1.4f);
        auto head = Primitives::Sphere(0.3f);
        Primitives::Part parts[] = {{capsule.get(), glm::mat4(1.0f), 0},
                                    {head.get(), glm::translate(glm::mat4(1.0f), Vector3{0, 1, 0}), 1}};
        model = Primitives::Combine(parts, "Enemy");
        GameObject& eye = GameObject::Create("Camera");
        eye.tag(Camera::mainCameraTag);
        eye.AddComponent<Camera>();
        eye.transform().position({0, 20, -20});
        eye.transform().eulerAngles({45, 0, 0});
        GameObject::Create("Sun").AddComponent<Light>();
        for (int i = 0; i < 2000; ++i) {
            GameObject& enemy = GameObject::Create("Enemy");
            enemy.transform().position(
                {static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40)});
            enemy.AddComponent<MeshFilter>().sharedMesh(model);
            enemy.AddComponent<MeshRenderer>().sharedMaterials({Ref<Material>(body), Ref<Material>(skin)});
        }
        for (int i = 0; i < 500; ++i) {
            GameObject& sign = GameObject::Create("FloatingText");
            sign.transform().position({static_cast<float>(i % 25) - 12.0f, 2.0f, static_cast<float>(i / 25)});
            sign.transform().localScale(Vector3{0.01f});
            auto& canvas = sign.AddComponent<UI::Canvas>();
            canvas.renderMode(UI::Canvas::RenderMode::WorldSpace);
            canvas.faceCamera(true);
            GameObject::Create("Text", &sign.transform())
                .AddComponent<UI::Label>()
                .text("+<sprite name=\"Coin\">15");
        }
        GameObject& hud = GameObject::Create("HUD");
        hud.AddComponent<UI::Canvas>();
        GameObject::Create("Coins", &hud.transform())
            .AddComponent<UI::Label>()
            .text("<sprite name=Coin>1.50K");
        for (int b = 0; b < 4; ++b) {
            GameObject& button = GameObject::Create("Upgrade", &hud.transform());
            button.AddComponent<UI::Image>();
            button.AddComponent<UI::Button>();
            GameObject::Create("Level", &button.transform())
                .AddComponent<UI::Label>()
                .text(std::to_string(b + 1));
            GameObject::Create("Cost", &button.transform())
                .AddComponent<UI::Label>()
                .text("<sprite name=\"Coin\">250");
        }
        GameObject& bar = GameObject::Create("MissionBar", &hud.transform());
        auto& fill = bar.AddComponent<UI::Image>();
        fill.type(UI::Image::Type::Filled);
        fill.fillAmount(0.3f);
        Runtime::Frame(1.0f / 60.0f);  // starts everything and lays the UI out
    }
    ~BusyLevel() { SceneManager::UnloadAll(); }
};

// Distinct mesh, submesh and material combinations, plus one batch per kind of canvas in use: the
// fewest calls anything could draw this list in.
int DrawFloor(const DrawList& list) {
    std::set<std::tuple<const Mesh*, int, const Material*>> pairs;
    for (const auto& b : list.meshBatches) pairs.insert({b.mesh, b.subMesh, b.material});
    std::set<bool> uiKinds;
    for (const auto& b : list.uiBatches) uiKinds.insert(b.worldSpace);
    return static_cast<int>(pairs.size() + uiKinds.size());
}

// What every draw-list benchmark reports: allocations per frame since `allocationsBefore`, the
// calls the list makes and the fewest it could make.
void ReportDrawList(benchmark::State& state, const DrawList& list, std::uint64_t allocationsBefore) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = list.drawCalls();
    state.counters["draw_floor"] = DrawFloor(list);
}

void BM_BuildDrawList(benchmark::State& state) {
    BusyLevel level;
    DrawList list;
    UI::Canvas::UpdateAllLayouts();
    Renderer::BuildDrawList(list);  // warm up: capacities reach their steady size
    const std::uint64_t before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        UI::Canvas::UpdateAllLayouts();
        Renderer::BuildDrawList(list);
        benchmark::DoNotOptimize(list.instances.data());
    }
    ReportDrawList(state, list, before);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The baseline: the same scene with one call per renderer slot and per canvas, the way a renderer
// without instancing or batching would issue it (walking the same data, so the CPU times compare).
void BM_UnbatchedDrawCount(benchmark::State& state) {
    BusyLevel level;
    std::vector<glm::mat4> matrices;
    std::vector<UIVertex> vertices;
    int calls = 0;
    for (auto _ : state) {
        calls = 0;
        matrices.clear();
        vertices.clear();
        UI::Canvas::UpdateAllLayouts();
        for (const MeshRenderer* r : MeshRenderer::active()) {
            matrices.push_back(r->transform().localToWorldMatrix());
            calls += static_cast<int>(r->sharedMaterials().size());
        }
        for (UI::Canvas* c : UI::Canvas::active()) {
            c->Collect(vertices);
            ++calls;
        }
        benchmark::DoNotOptimize(matrices.data());
    }
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_UnbatchedDrawCount)->Unit(benchmark::kMicrosecond);

// The same frame drawn for real by the GL backend into an off-screen target (Mesa's software
// rasteriser here, so the time is mostly pixels); draw_calls counts the backend's own GL calls.
void BM_RenderFrameOffscreen(benchmark::State& state) {
    Gl::OffscreenRenderer offscreen(540, 960);
    BusyLevel level;
    Runtime::Frame(1.0f / 60.0f);
    for (auto _ : state) {
        Runtime::Frame(1.0f / 60.0f);
        offscreen.Finish();
    }
    state.counters["draw_calls"] = offscreen.backend().drawCalls();
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);

// The field of a busy level as the game builds it: 2,000 of the shipped minions walking, each with
// its health bar on a world canvas over its head; the shipped HUD, and floating coin texts from the
// pool, about 300 alive at any time (each lives 0.9 s and new ones replace them every frame).
struct FieldWithHud {
    Halvorn::Core::Managers::GameUIManager* ui = nullptr;
    Halvorn::Core::Enitities::ObjectPoolManager* pool = nullptr;
    std::uint64_t frame = 0;

    FieldWithHud() {
        SceneManager::UnloadAll();
        Time::Reset();
        if (!Content::Load(HALVORN_SOURCE_CONTENT).empty())
            throw std::runtime_error("the content has errors");
        GameObject& eye = GameObject::Create("Camera");
        eye.tag(Camera::mainCameraTag);
        Camera& camera = eye.AddComponent<Camera>();
        eye.transform().position({0, 20, -20});
        eye.transform().eulerAngles({45, 0, 0});
        GameObject::Create("Sun").AddComponent<Light>();
        // The shipped minions, each hurt once so that its health bar shows.
        const char* kinds[] = {"Zombie", "Runner Zombie", "Brute Zombie"};
        for (int i = 0; i < 2000; ++i) {
            const auto* original =
                Templates::Find(kinds[i % 3])->GetComponent<Halvorn::Core::Enitities::Minion>();
            auto& minion =
                Instantiate(*original, {static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40)},
                            Quaternion{1, 0, 0, 0});
            minion.SetAsActive();
            minion.SetCamera(&camera);
            minion.TakeDamage(1.0f);
        }
        pool = &GameObject::Create("Pool").AddComponent<Halvorn::Core::Enitities::ObjectPoolManager>();
        GameObject& hud = Instantiate(*Templates::Find("HUD"));
        ui = hud.GetComponent<Halvorn::Core::Managers::GameUIManager>();
        ui->onFloatingText += Bind(*pool, &Halvorn::Core::Enitities::ObjectPoolManager::GetNext);
        Runtime::Frame(1.0f / 60.0f);  // the HUD wakes and lays out
        ui->ShowCoins(12345.0f);
        for (auto type :
             {Halvorn::Core::Data::UpgradeType::Weapon, Halvorn::Core::Data::UpgradeType::Minion,
              Halvorn::Core::Data::UpgradeType::Income, Halvorn::Core::Data::UpgradeType::WeaponSlot})
            ui->SetupButton(type, 3, 1500.0f);
        ui->MoveWeaponSlotUnlockButton({8, 0, 2});
        // Five seconds of play: the texts reach their steady count and the pool its steady size
        // (it grows by one copy whenever every text is busy, which stops once the count settles).
        for (int i = 0; i < 300; ++i) Step();
    }
    ~FieldWithHud() {
        SceneManager::UnloadAll();
        Content::Unload();
    }
    // One frame of play: the texts due this frame are spawned, then the clocks run.
    void Step() {
        constexpr std::uint64_t perSecond = 300 * 10 / 9;  // 300 alive at 0.9 s each
        const std::uint64_t due = (frame + 1) * perSecond / 60 - frame * perSecond / 60;
        // The game formats its texts anyway; the benchmark keeps one so as to count only the frame's own.
        static const std::string text = "+<sprite name=\"Coin\">15";
        for (std::uint64_t i = 0; i < due; ++i) {
            const Vector3 at{Random::Range(-20.0f, 20.0f), 1.5f, Random::Range(0.0f, 50.0f)};
            ui->SpawnFloatingText(at, text, Halvorn::Core::Managers::FloatingTextType::Coins);
        }
        ++frame;
        Runtime::Frame(1.0f / 60.0f);
    }
    // Copies of the coin text the pool holds: it grows only while the live count reaches new highs.
    std::size_t TextCopies() const {
        const auto* original = Templates::Find("CoinText")->GetComponent<Halvorn::Core::UI::FloatingText>();
        const auto* texts = pool->FindPool(original);
        return texts ? texts->size() : 0;
    }
    int LiveTexts() const {
        int live = 0;
        for (GameObject* o : SceneManager::activeScene().GetRootGameObjects())
            if (o->activeSelf() && o->name() == "CoinText") ++live;
        return live;
    }
};

void BM_FrameWithHud(benchmark::State& state) {
    FieldWithHud level;
    DrawList list;
    auto frame = [&] {
        level.Step();
        UI::Canvas::UpdateAllLayouts();
        Renderer::BuildDrawList(list);
    };
    // One text lifetime drawn before measuring: every pooled label lays its text out once, when
    // it is first drawn, and keeps that layout for the same text from then on.
    for (int i = 0; i < 60; ++i) frame();
    const std::size_t copiesBefore = level.TextCopies();
    const std::uint64_t before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(list.instances.data());
    }
    ReportDrawList(state, list, before);
    state.counters["live_texts"] = level.LiveTexts();
    state.counters["text_copies_made"] = static_cast<double>(level.TextCopies() - copiesBefore);
}
BENCHMARK(BM_FrameWithHud)->Unit(benchmark::kMicrosecond);

}  // namespace
