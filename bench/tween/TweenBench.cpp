#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace Engine;

namespace {

constexpr int kMovers = 10000;
constexpr int kSequences = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that nothing ends while a benchmark runs: the cost measured is the steady update.
constexpr float kLong = 100000.0f;

void FreshScene() {
    Tween::KillAll();
    SceneManager::UnloadAll();
    Time::Reset();
}

std::vector<Transform*> MakeTransforms(int count) {
    std::vector<Transform*> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(&GameObject::Create("mover").transform());
    return out;
}

Vector3 EndPoint(int i) {
    return {static_cast<float>(i % 100), 1.0f, static_cast<float>(i / 100)};
}

void PublishAllocations(benchmark::State& state, std::uint64_t before, const char* name) {
    state.counters[name] = benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - before) /
                                              static_cast<double>(state.iterations()));
}

// 10,000 position tweens and 1,000 three-step sequences shaped like the HUD panels' (a pop-in, a
// joined move, a settle), advanced one engine frame per iteration.
void BM_TweenUpdate(benchmark::State& state) {
    FreshScene();
    const std::vector<Transform*> movers = MakeTransforms(kMovers);
    const std::vector<Transform*> panels = MakeTransforms(kSequences);
    for (int i = 0; i < kMovers; ++i)
        Tween::LocalMove(*movers[static_cast<std::size_t>(i)], EndPoint(i), kLong);
    for (Transform* panel : panels) {
        Tween::NewSequence()
            .Append(Tween::Scale(*panel, 1.2f, kLong).SetEase(Ease::OutBack))
            .Join(Tween::LocalMove(*panel, Vector3{0.0f, 1.0f, 0.0f}, kLong))
            .Append(Tween::Scale(*panel, 1.0f, kLong).SetEase(Ease::Linear));
    }
    for (int i = 0; i < 3; ++i) Runtime::Frame(kFrame);  // warm up
    const std::uint64_t before = BenchSupport::AllocationCount();
    for (auto _ : state) Runtime::Frame(kFrame);
    PublishAllocations(state, before, "allocs_per_frame");
    state.SetItemsProcessed(state.iterations() * (kMovers + kSequences));
    FreshScene();
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

// The limit: a hand-written loop that eases and lerps the same 10,000 positions.
void BM_TweenBaseline(benchmark::State& state) {
    FreshScene();
    const std::vector<Transform*> movers = MakeTransforms(kMovers);
    struct Lerp {
        Vector3 from, to;
        double elapsed;
    };
    std::vector<Lerp> lerps;
    lerps.reserve(movers.size());
    for (int i = 0; i < kMovers; ++i)
        lerps.push_back({movers[static_cast<std::size_t>(i)]->localPosition(), EndPoint(i), 0.0});
    for (auto _ : state) {
        for (std::size_t i = 0; i < lerps.size(); ++i) {
            Lerp& l = lerps[i];
            l.elapsed += kFrame;
            float t = static_cast<float>(l.elapsed / kLong);
            t = t > 1.0f ? 1.0f : t;
            const float e = 1.0f - (1.0f - t) * (1.0f - t);  // OutQuad, the tweens' default
            movers[i]->localPosition(l.from * (1.0f - e) + l.to * e);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
    FreshScene();
}
BENCHMARK(BM_TweenBaseline)->Unit(benchmark::kMicrosecond);

// 64,000 plain float tweens per update, the figure tween libraries are usually compared by.
void BM_TweenFloats(benchmark::State& state) {
    FreshScene();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (float& v : values) {
        float* p = &v;
        Tween::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, kLong);
    }
    TweenPool& pool = TweenPool::instance();
    pool.Update(kFrame, kFrame);
    const std::uint64_t before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        pool.Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    PublishAllocations(state, before, "allocs_per_update");
    state.SetItemsProcessed(state.iterations() * count);
    FreshScene();
}
BENCHMARK(BM_TweenFloats)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Steady play with tweens coming and going: every frame 100 punches and 20 sequences with
// callbacks start, and as many from earlier frames end. Once the pool has grown, nothing allocates.
void BM_TweenChurn(benchmark::State& state) {
    FreshScene();
    const std::vector<Transform*> targets = MakeTransforms(100);
    int completed = 0;
    auto frame = [&] {
        for (Transform* t : targets)
            Tween::PunchScale(*t, Vector3{0.1f}, 0.1f).OnComplete([&completed] { ++completed; });
        for (int i = 0; i < 20; ++i) {
            Transform& t = *targets[static_cast<std::size_t>(i)];
            Tween::NewSequence()
                .Append(Tween::LocalMove(t, Vector3{1.0f}, 0.05f))
                .Join(Tween::Scale(t, 2.0f, 0.05f))
                .AppendCallback([&completed] { ++completed; })
                .Append(Tween::LocalMoveY(t, 0.0f, 0.05f));
        }
        Runtime::Frame(kFrame);
    };
    for (int i = 0; i < 30; ++i) frame();  // warm up: the pool grows to its steady size
    const std::uint64_t before = BenchSupport::AllocationCount();
    for (auto _ : state) frame();
    PublishAllocations(state, before, "allocs_per_frame");
    benchmark::DoNotOptimize(completed);
    FreshScene();
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
