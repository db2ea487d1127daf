#include <gtest/gtest.h>

#include <random>

#include "engine/physics/detail/BroadPhase.h"

using namespace Engine;

namespace {

std::vector<std::uint64_t> BruteForce(const std::vector<Bounds>& boxes, const BroadPhase::Groups* groups = nullptr) {
    auto meet = [&](int i, int j) { return !groups || ((groups->meets[groups->groupOf[i]] >> groups->groupOf[j]) & 1u); };
    std::vector<std::uint64_t> pairs;
    for (int i = 0; i < int(boxes.size()); ++i)
        for (int j = i + 1; j < int(boxes.size()); ++j)
            if (!boxes[i].empty() && !boxes[j].empty() && meet(i, j) && boxes[i].Intersects(boxes[j]))
                pairs.push_back(BroadPhase::PairKey(i, j));
    return pairs;
}

// Crowds (of hundreds, and of a few dozen in a smaller field) of small boxes around negative and
// positive coordinates, some holes, and a few volumes
// hundreds of times larger than the rest, each crowd drifting for a few calls and then replaced
// by a new one, with and without groups that keep some kinds apart (one of them a crowd that never
// meets itself): every pair the grid reports
// must be a real overlap, none may be missing, none doubled, all in order.
TEST(BroadPhaseTest, MatchesBruteForceOnMixedCrowds) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-30.0f, 30.0f), size(0.1f, 1.5f), drift(-0.3f, 0.3f);
    // Group 0 meets everything, 1 meets 0 and 2, 2 meets 0 and 1 but not itself, 3 only 0.
    const std::uint32_t meets[32] = {0b1111, 0b0101, 0b0011, 0b0001};
    std::vector<std::uint8_t> groupOf(603);
    for (std::size_t i = 0; i < groupOf.size(); ++i) groupOf[i] = std::uint8_t(i % 4);
    const BroadPhase::Groups groups{groupOf.data(), meets};
    // A crowd that never meets its own kind (group 2), among a few boxes that meet it (group 1).
    std::vector<std::uint8_t> crowdOf(603);
    for (std::size_t i = 0; i < crowdOf.size(); ++i) crowdOf[i] = i % 5 ? 2 : 1;
    const BroadPhase::Groups apart{crowdOf.data(), meets};
    BroadPhase broadPhase;
    std::vector<std::uint64_t> pairs;
    for (int round = 0; round < 20; ++round) {
        const bool small = round >= 12;
        const int crowd = small ? 60 : 600;
        const float spread = small ? 0.2f : 1.0f;
        std::vector<Bounds> boxes;
        for (int i = 0; i < crowd; ++i) {
            const Vector3 c = Vector3{pos(rng), pos(rng) * 0.1f, pos(rng)} * spread;
            const Vector3 h{size(rng), size(rng), size(rng)};
            boxes.push_back({c - h, c + h});
        }
        boxes[5] = Bounds{};  // a free slot
        boxes[17] = Bounds{};
        boxes.push_back({{-40, -1, -2}, {40, 1, 2}});            // a long kill volume
        boxes.push_back({{-5, -5, -5}, {5, 5, 5}});              // a pit
        boxes.push_back({{-1e9f, -1, -1e9f}, {1e9f, 1, 1e9f}});  // a floor past any grid
        const BroadPhase::Groups* kept = round % 2 == 0 ? nullptr : round % 4 == 1 ? &groups : &apart;
        for (int call = 0; call < 4; ++call) {
            broadPhase.FindPairs(boxes, pairs, kept);
            ASSERT_EQ(pairs, BruteForce(boxes, kept)) << "round " << round << ", call " << call;
            for (std::size_t i = 0; i < std::size_t(crowd); ++i) {
                if (boxes[i].empty()) continue;
                const Vector3 step{drift(rng), 0.0f, drift(rng)};
                boxes[i] = {boxes[i].min + step, boxes[i].max + step};
            }
        }
    }
}

TEST(BroadPhaseTest, TouchingFacesOverlapAndNothingPairsWithItself) {
    BroadPhase broadPhase;
    std::vector<std::uint64_t> pairs;
    // Two unit boxes sharing the face x = 1, exactly on a cell border, and a third one apart.
    const std::vector<Bounds> boxes = {
        {{0, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {2, 1, 1}}, {{3, 0, 0}, {4, 1, 1}}};
    broadPhase.FindPairs(boxes, pairs);
    EXPECT_EQ(pairs, std::vector<std::uint64_t>{BroadPhase::PairKey(0, 1)});
}

}  // namespace
