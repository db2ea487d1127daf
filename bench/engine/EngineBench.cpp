#include <benchmark/benchmark.h>

#include <deque>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Callback.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

class Ticker : public Component {
public:
    void FixedUpdate() override { _ticks += 1; }
    long ticks() const { return _ticks; }

private:
    long _ticks = 0;
};

std::vector<Component*> MakeTickers(int count) {
    SceneManager::UnloadAll();
    Time::Reset();
    std::vector<Component*> tickers;
    tickers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) tickers.push_back(&GameObject::Create("ticker").AddComponent<Ticker>());
    Runtime::Frame(0.0f);  // Start everything
    return tickers;
}

void BM_FixedStepDispatch(benchmark::State& state) {
    MakeTickers(static_cast<int>(state.range(0)));
    const float step = Time::fixedDeltaTime();
    Runtime::Frame(step);  // warm up
    const std::uint64_t before = BenchSupport::AllocationCount();
    for (auto _ : state) Runtime::Frame(step);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SceneManager::UnloadAll();
}
BENCHMARK(BM_FixedStepDispatch)->Arg(100000);

// The limit: the same virtual call over the same objects, from a contiguous array of pointers.
void BM_FixedStepBaseline(benchmark::State& state) {
    std::vector<Component*> tickers = MakeTickers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (Component* c : tickers) c->FixedUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SceneManager::UnloadAll();
}
BENCHMARK(BM_FixedStepBaseline)->Arg(100000);

class Waiter : public Component {
public:
    Routine Loop() {
        for (;;) co_await WaitForSeconds(0.0f);
    }
};

void BM_RoutineResume(benchmark::State& state) {
    SceneManager::UnloadAll();
    Time::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        Waiter& w = GameObject::Create("waiter").AddComponent<Waiter>();
        w.StartRoutine(w.Loop());
    }
    Runtime::Frame(0.0f);
    Runtime::Frame(0.001f);
    const std::uint64_t before = BenchSupport::AllocationCount();
    for (auto _ : state) Runtime::Frame(0.001f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["resumed"] = static_cast<double>(RoutineScheduler::runningCount());
    SceneManager::UnloadAll();
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

class Part : public Component {
public:
    Ref<Transform> _anchor;
    Ref<Part> _partner;
    int _hp = 3;
    float _speed = 1.5f;
    void Fields(FieldVisitor& v) override {
        v("_anchor", _anchor);
        v("_partner", _partner);
        v("_hp", _hp);
        v("_speed", _speed);
    }
};

// A 5-object template with 10 components that point at each other.
void BM_Instantiate(benchmark::State& state) {
    SceneManager::UnloadAll();
    Scene templates("templates", -1, Scene::Kind::Dormant);
    GameObject& root = templates.CreateObject("Enemy");
    std::vector<Part*> parts;
    GameObject* parent = &root;
    for (int i = 0; i < 5; ++i) {
        GameObject& o = i == 0 ? root : templates.CreateObject("Bone", &parent->transform());
        parts.push_back(&o.AddComponent<Part>());
        parts.push_back(&o.AddComponent<Part>());
        parent = &o;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i]->_partner = *parts[(i + 3) % parts.size()];
        parts[i]->_anchor = root.transform();
    }
    std::vector<GameObject*> copies;
    for (auto _ : state) {
        copies.push_back(&Instantiate(root, Vector3{0.0f}, Rotation::identity));
        if (copies.size() == 1000) {
            state.PauseTiming();
            for (GameObject* c : copies) Destroy(*c);
            SceneManager::activeScene().FlushDestroyed();
            copies.clear();
            state.ResumeTiming();
        }
    }
    SceneManager::UnloadAll();
}
BENCHMARK(BM_Instantiate);

// A kill in a crowded scene: one object destroyed and one made per step among n others, the
// step's flush keeping the survivors in creation order. The victim is the newest object (the
// usual case: what was spawned last dies first) or the oldest (every survivor moves up one).
void BM_DestroyOneAmongMany(benchmark::State& state) {
    SceneManager::UnloadAll();
    Scene& scene = SceneManager::activeScene();
    std::deque<GameObject*> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(&scene.CreateObject("bystander"));
    const bool oldest = state.range(1) != 0;
    for (auto _ : state) {
        objects.push_back(&scene.CreateObject("newcomer"));
        GameObject* victim = oldest ? objects.front() : objects.back();
        oldest ? objects.pop_front() : objects.pop_back();
        Destroy(*victim);
        scene.FlushDestroyed();
    }
    SceneManager::UnloadAll();
}
BENCHMARK(BM_DestroyOneAmongMany)->ArgsProduct({{100, 10000}, {0, 1}})->ArgNames({"objects", "oldest"});

// Moving n subscriptions onto a callback one `+=` at a time (a merge hands every minion of the
// old spawners to the new one). Linear in n: the list grows in place while nobody else holds it.
void BM_CallbackSubscribe(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    int calls = 0;
    for (auto _ : state) {
        Callback<void(float)> callback;
        for (int i = 0; i < n; ++i) callback += [&calls](float) { ++calls; };
        benchmark::DoNotOptimize(callback.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CallbackSubscribe)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

// The baseline: the same handlers pushed onto a plain vector.
void BM_CallbackSubscribeBaseline(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    int calls = 0;
    for (auto _ : state) {
        std::vector<Delegate<void(float)>> handlers;
        for (int i = 0; i < n; ++i) handlers.emplace_back([&calls](float) { ++calls; });
        benchmark::DoNotOptimize(handlers.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CallbackSubscribeBaseline)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

}  // namespace
