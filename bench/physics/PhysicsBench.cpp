// One contact workload replayed through our broadphase and through two libraries' broadphases,
// side by side: a field of enemies walking +z in lanes and projectiles flying -z through them.
// Each step moves every body to its recorded position, finds the overlapping pairs, tests them
// exactly as spheres and produces the lists of pairs that began and ended touching. Before any
// timing, every pipeline replays every step and must produce the same lists as the others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <box2d/b2_broad_phase.h>
#include <btBulletCollisionCommon.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/physics/detail/BroadPhase.h"
#include "engine/physics/detail/PairDiff.h"

using Engine::Bounds;
using Engine::BroadPhase;
using Engine::Vector3;

namespace {

using Keys = std::vector<std::uint64_t>;

// Recorded positions of every body at every step; all pipelines read the same table.
struct Workload {
    int bodies = 0;
    int steps = 0;
    std::vector<float> radius;
    std::vector<Vector3> positions;  // steps x bodies

    const Vector3* at(int step) const { return positions.data() + std::size_t(step) * std::size_t(bodies); }
};

// Half enemies (radius 0.5, 1 to 2 units/s along +z, some 250 to a lane 2 units wide, so that the
// faster ones run into the slower), half projectiles (radius 0.15, 15 units/s along -z,
// recycled to the far end when they leave the field, like pooled shots).
Workload MakeWorkload(int bodies, int steps) {
    Workload w;
    w.bodies = bodies;
    w.steps = steps;
    const int enemies = bodies / 2;
    const int lanes = std::max(1, enemies / 250);
    const float dt = 0.02f, fieldLength = 250.0f, shotRange = 400.0f;
    std::mt19937 rng(20261222);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Vector3> start(static_cast<std::size_t>(bodies)), velocity(static_cast<std::size_t>(bodies));
    for (int i = 0; i < bodies; ++i) {
        const bool enemy = i < enemies;
        const float lane = float(int(unit(rng) * float(lanes)) % lanes) * 2.0f;
        if (enemy) {
            start[std::size_t(i)] = {lane + (unit(rng) - 0.5f) * 0.8f, 0.0f, unit(rng) * fieldLength};
            velocity[std::size_t(i)] = {0.0f, 0.0f, 1.0f + unit(rng)};
            w.radius.push_back(0.5f);
        } else {
            start[std::size_t(i)] = {lane + (unit(rng) - 0.5f) * 0.6f, 0.0f, unit(rng) * shotRange};
            velocity[std::size_t(i)] = {0.0f, 0.0f, -15.0f};
            w.radius.push_back(0.15f);
        }
    }
    w.positions.resize(std::size_t(bodies) * std::size_t(steps));
    std::vector<Vector3> p = start;
    for (int s = 0; s < steps; ++s) {
        for (int i = 0; i < bodies; ++i) {
            Vector3& q = p[std::size_t(i)];
            q += velocity[std::size_t(i)] * dt;
            if (q.z < -50.0f) q.z += shotRange;
            w.positions[std::size_t(s) * std::size_t(bodies) + std::size_t(i)] = q;
        }
    }
    return w;
}

const Workload& WorkloadFor(int bodies) {
    static std::map<int, std::unique_ptr<Workload>> cache;
    auto& w = cache[bodies];
    // The largest field is replayed over fewer steps so that its table fits in memory.
    if (!w) w = std::make_unique<Workload>(MakeWorkload(bodies, bodies > 10000 ? 100 : 500));
    return *w;
}

bool Touching(const Workload& w, const Vector3* p, int a, int b) {
    const float r = w.radius[std::size_t(a)] + w.radius[std::size_t(b)];
    const Vector3 d = p[b] - p[a];
    return glm::dot(d, d) <= r * r;
}

// What every pipeline hands out per step.
struct StepLists {
    Keys entered, exited;
    Keys previous, touching;

    void Finish() {
        entered.clear();
        exited.clear();
        Engine::DiffSortedPairs(
            previous, touching, [&](std::uint64_t k) { entered.push_back(k); },
            [&](std::uint64_t k) { exited.push_back(k); });
        previous.swap(touching);
    }
};

class OursPipeline {
public:
    explicit OursPipeline(const Workload& w) : _w(w), _bounds(std::size_t(w.bodies)) {}
    void Step(int step) {
        const Vector3* p = _w.at(step);
        for (int i = 0; i < _w.bodies; ++i) {
            const Vector3 r{_w.radius[std::size_t(i)]};
            _bounds[std::size_t(i)] = {p[i] - r, p[i] + r};
        }
        _broadPhase.FindPairs(_bounds, _candidates);
        lists.touching.clear();
        for (std::uint64_t k : _candidates)
            if (Touching(_w, p, BroadPhase::First(k), BroadPhase::Second(k))) lists.touching.push_back(k);
        // Already in key order: the broadphase hands pairs out sorted.
        lists.Finish();
    }
    StepLists lists;

private:
    const Workload& _w;
    std::vector<Bounds> _bounds;
    BroadPhase _broadPhase;
    Keys _candidates;
};

// The design we measured against the grid: sweep and prune on z, the field's long axis, with the
// order kept from step to step by insertion sort.
class SweepPipeline {
public:
    explicit SweepPipeline(const Workload& w) : _w(w), _order(std::size_t(w.bodies)) {
        for (int i = 0; i < w.bodies; ++i) _order[std::size_t(i)] = i;
        const Vector3* p = w.at(0);
        std::sort(_order.begin(), _order.end(), [&](int a, int b) { return p[a].z < p[b].z; });
    }
    void Step(int step) {
        const Vector3* p = _w.at(step);
        auto low = [&](int i) { return p[i].z - _w.radius[std::size_t(i)]; };
        for (std::size_t i = 1; i < _order.size(); ++i)
            for (std::size_t j = i; j > 0 && low(_order[j - 1]) > low(_order[j]); --j)
                std::swap(_order[j - 1], _order[j]);
        lists.touching.clear();
        for (std::size_t i = 0; i < _order.size(); ++i) {
            const int a = _order[i];
            const float highA = p[a].z + _w.radius[std::size_t(a)];
            for (std::size_t j = i + 1; j < _order.size() && low(_order[j]) <= highA; ++j) {
                const int b = _order[j];
                if (Touching(_w, p, a, b)) lists.touching.push_back(BroadPhase::PairKey(a, b));
            }
        }
        std::sort(lists.touching.begin(), lists.touching.end());
        lists.Finish();
    }
    StepLists lists;

private:
    const Workload& _w;
    std::vector<int> _order;
};

int IndexOf(const btBroadphaseProxy* proxy) {
    return int(reinterpret_cast<std::intptr_t>(proxy->m_clientObject));
}

class BulletPipeline {
public:
    explicit BulletPipeline(const Workload& w) : _w(w), _dispatcher(&_configuration) {
        const Vector3* p = w.at(0);
        for (int i = 0; i < w.bodies; ++i) {
            btVector3 lo, hi;
            Box(p, i, lo, hi);
            _proxies.push_back(_broadPhase.createProxy(lo, hi, SPHERE_SHAPE_PROXYTYPE,
                                                       reinterpret_cast<void*>(std::intptr_t(i)), 1, -1,
                                                       &_dispatcher));
        }
    }
    void Step(int step) {
        const Vector3* p = _w.at(step);
        for (int i = 0; i < _w.bodies; ++i) {
            btVector3 lo, hi;
            Box(p, i, lo, hi);
            _broadPhase.setAabb(_proxies[std::size_t(i)], lo, hi, &_dispatcher);
        }
        _broadPhase.calculateOverlappingPairs(&_dispatcher);
        btOverlappingPairCache* cache = _broadPhase.getOverlappingPairCache();
        const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
        lists.touching.clear();
        for (int k = 0; k < cache->getNumOverlappingPairs(); ++k) {
            const int a = IndexOf(pairs[k].m_pProxy0), b = IndexOf(pairs[k].m_pProxy1);
            if (Touching(_w, p, a, b)) lists.touching.push_back(BroadPhase::PairKey(a, b));
        }
        std::sort(lists.touching.begin(), lists.touching.end());
        lists.Finish();
    }
    StepLists lists;

private:
    void Box(const Vector3* p, int i, btVector3& lo, btVector3& hi) const {
        const float r = _w.radius[std::size_t(i)];
        lo = btVector3(p[i].x - r, p[i].y - r, p[i].z - r);
        hi = btVector3(p[i].x + r, p[i].y + r, p[i].z + r);
    }
    const Workload& _w;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadPhase;
    std::vector<btBroadphaseProxy*> _proxies;
};

// The field lies on the ground, so the broadphase works on (x, z). The pair bookkeeping follows
// what the library's own contact manager does: UpdatePairs reports new candidate pairs of moved
// proxies, and each step drops the candidates whose fattened boxes no longer overlap.
class Box2DPipeline {
public:
    explicit Box2DPipeline(const Workload& w) : _w(w), _partners(std::size_t(w.bodies)) {
        const Vector3* p = w.at(0);
        for (int i = 0; i < w.bodies; ++i) {
            _proxies.push_back(_broadPhase.CreateProxy(Box(p, i), reinterpret_cast<void*>(std::intptr_t(i))));
            _last.push_back(p[i]);
        }
    }
    void Step(int step) {
        const Vector3* p = _w.at(step);
        for (int i = 0; i < _w.bodies; ++i) {
            const Vector3 d = p[i] - _last[std::size_t(i)];
            _broadPhase.MoveProxy(_proxies[std::size_t(i)], Box(p, i), b2Vec2(d.x, d.z));
            _last[std::size_t(i)] = p[i];
        }
        _broadPhase.UpdatePairs(this);
        lists.touching.clear();
        for (std::size_t k = 0; k < _candidates.size();) {
            const int a = BroadPhase::First(_candidates[k]), b = BroadPhase::Second(_candidates[k]);
            if (!_broadPhase.TestOverlap(_proxies[std::size_t(a)], _proxies[std::size_t(b)])) {
                Unlink(a, b);
                Unlink(b, a);
                _candidates[k] = _candidates.back();
                _candidates.pop_back();
                continue;
            }
            if (Touching(_w, p, a, b)) lists.touching.push_back(_candidates[k]);
            ++k;
        }
        std::sort(lists.touching.begin(), lists.touching.end());
        lists.Finish();
    }
    void AddPair(void* userA, void* userB) {
        const int a = int(reinterpret_cast<std::intptr_t>(userA)),
                  b = int(reinterpret_cast<std::intptr_t>(userB));
        if (a == b) return;
        auto& mine = _partners[std::size_t(a)];
        if (std::find(mine.begin(), mine.end(), b) != mine.end()) return;
        mine.push_back(b);
        _partners[std::size_t(b)].push_back(a);
        _candidates.push_back(BroadPhase::PairKey(a, b));
    }
    StepLists lists;

private:
    b2AABB Box(const Vector3* p, int i) const {
        const float r = _w.radius[std::size_t(i)];
        b2AABB box;
        box.lowerBound.Set(p[i].x - r, p[i].z - r);
        box.upperBound.Set(p[i].x + r, p[i].z + r);
        return box;
    }
    void Unlink(int a, int b) {
        auto& list = _partners[std::size_t(a)];
        auto it = std::find(list.begin(), list.end(), b);
        *it = list.back();
        list.pop_back();
    }
    const Workload& _w;
    b2BroadPhase _broadPhase;
    std::vector<std::int32_t> _proxies;
    std::vector<Vector3> _last;
    std::vector<std::vector<int>> _partners;
    Keys _candidates;
};

// Replays every step through all pipelines and stops the program if any list differs.
void CheckSamePairSets(int bodies) {
    const Workload& w = WorkloadFor(bodies);
    OursPipeline ours(w);
    SweepPipeline sweep(w);
    BulletPipeline bullet(w);
    Box2DPipeline box2d(w);
    // Sweep and prune needs minutes for the largest field (see Register); it is checked on the others.
    const bool withSweep = bodies <= 10000;
    std::size_t entered = 0, exited = 0, touching = 0;
    for (int s = 0; s < w.steps; ++s) {
        ours.Step(s);
        if (withSweep) sweep.Step(s);
        bullet.Step(s);
        box2d.Step(s);
        for (const StepLists* other : {&sweep.lists, &bullet.lists, &box2d.lists}) {
            if (other == &sweep.lists && !withSweep) continue;
            if (other->entered != ours.lists.entered || other->exited != ours.lists.exited ||
                other->previous != ours.lists.previous) {
                std::fprintf(stderr, "pair sets differ at %d bodies, step %d\n", bodies, s);
                std::exit(1);
            }
        }
        entered += ours.lists.entered.size();
        exited += ours.lists.exited.size();
        touching += ours.lists.previous.size();
    }
    std::printf("same pair sets: %d bodies, %d steps, %zu enters, %zu exits, %.0f touching pairs per step\n",
                bodies, w.steps, entered, exited, double(touching) / w.steps);
}

std::map<int, double>& OurMedians() {
    static std::map<int, double> medians;
    return medians;
}

// Each iteration replays the recorded steps once. The first step of a replay jumps every body
// back to its starting point, so it runs untimed; every other step is timed on its own.
template <class Pipeline>
void ReplaySteps(benchmark::State& state, bool ours) {
    const int bodies = int(state.range(0));
    const Workload& w = WorkloadFor(bodies);
    Pipeline pipeline(w);
    for (int s = 0; s < w.steps; ++s) pipeline.Step(s);  // warm: buffers reach their steady size
    std::vector<double> samples;
    samples.reserve(std::size_t(state.max_iterations) * std::size_t(w.steps));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pipeline.Step(0);
        state.ResumeTiming();
        const std::uint64_t before = BenchSupport::AllocationCount();
        for (int s = 1; s < w.steps; ++s) {
            const auto t0 = std::chrono::steady_clock::now();
            pipeline.Step(s);
            samples.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        allocations += BenchSupport::AllocationCount() - before;
        benchmark::DoNotOptimize(pipeline.lists.previous.data());
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples[samples.size() / 2];
    const double p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    state.counters["median_step_us"] = median;
    state.counters["p99_step_us"] = p99;
    state.counters["p99_over_median"] = p99 / median;
    if (ours) {
        OurMedians()[bodies] = median;
        state.counters["allocs_per_step"] = double(allocations) / double(samples.size());
    } else if (OurMedians().count(bodies)) {
        state.counters["median_over_ours"] = median / OurMedians()[bodies];
    }
}

void BM_PhysicsStep_Ours(benchmark::State& state) {
    ReplaySteps<OursPipeline>(state, true);
}
void BM_PhysicsStep_Bullet(benchmark::State& state) {
    ReplaySteps<BulletPipeline>(state, false);
}
void BM_PhysicsStep_Box2D(benchmark::State& state) {
    ReplaySteps<Box2DPipeline>(state, false);
}
void BM_PhysicsStep_SweepAndPrune(benchmark::State& state) {
    ReplaySteps<SweepPipeline>(state, false);
}

void Register(int bodies, int iterations, bool withSweep = true) {
    auto add = [&](const char* name, void (*fn)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, fn)
            ->Arg(bodies)
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond);
    };
    add("BM_PhysicsStep_Ours", BM_PhysicsStep_Ours);
    add("BM_PhysicsStep_Bullet", BM_PhysicsStep_Bullet);
    add("BM_PhysicsStep_Box2D", BM_PhysicsStep_Box2D);
    if (withSweep) add("BM_PhysicsStep_SweepAndPrune", BM_PhysicsStep_SweepAndPrune);
}

}  // namespace

int main(int argc, char** argv) {
    for (int bodies : {1000, 10000, 100000}) CheckSamePairSets(bodies);
    Register(10000, 5);
    Register(1000, 20);
    Register(100000, 2, false);
    return BenchSupport::RunBenchmarks(argc, argv);
}
