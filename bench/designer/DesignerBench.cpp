#include <benchmark/benchmark.h>

#include "engine/render/Primitives.h"
#include "game/designer/HOutline.h"

using namespace Engine;

namespace {

// A detailed model: a sphere of about 33,000 vertices, each ring's seam and each pole sharing
// positions, as imported models do along their hard edges.
const Mesh& DetailedModel() {
    static const auto mesh = Primitives::Sphere(0.5f, 256, 128);
    return *mesh;
}

// The outline's smoothing, the work a designer can move into the editor with precomputation.
void BM_OutlineSmoothNormals(benchmark::State& state) {
    const Mesh& mesh = DetailedModel();
    for (auto _ : state) benchmark::DoNotOptimize(HOutline::SmoothNormals(mesh));
    state.counters["vertices"] = mesh.vertexCount();
}

// Baseline: what loading precomputed normals costs, one copy of a normal per vertex.
void BM_OutlineStoredNormals(benchmark::State& state) {
    const Mesh& mesh = DetailedModel();
    for (auto _ : state) {
        std::vector<Vector3> copy = mesh.normals();
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["vertices"] = mesh.vertexCount();
}

BENCHMARK(BM_OutlineStoredNormals)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutlineSmoothNormals)->Unit(benchmark::kMicrosecond);

}  // namespace
