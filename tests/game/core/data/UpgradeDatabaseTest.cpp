/*
 * Checks how upgrade prices are derived from a base and a factor, and how the database answers
 * lookups inside and beyond its tables. DerivedCosts builds a price list on its own. Loaded fills
 * a database from JSON and then derives its lists, an order that matters because the bases and
 * factors come from the JSON. Past the end, prices become infinite, while the income multiplier
 * keeps its last value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameSaverRuntime/JsonRecordReader.h"
#include "game/core/data/UpgradeDatabase.h"

namespace {

using Halvorn::Core::Data::UpgradeDatabase;
using Halvorn::Core::Data::UpgradeType;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Derivation {
    float base;
    float mult;
    std::size_t size;
    // The expected first elements, which may be fewer than the whole list.
    std::vector<float> start;
    float last;  // negative: not checked here
};
// GoogleTest finds this by argument lookup and uses it to describe a failing case, so it must stay
// in the same namespace as the struct.
void PrintTo(const Derivation& d, std::ostream* out) {
    *out << "base " << d.base << " factor " << d.mult;
}

class CostDerivation : public ::testing::TestWithParam<Derivation> {};

TEST_P(CostDerivation, FollowsTheTable) {
    const Derivation& d = GetParam();
    const std::vector<float> costs = UpgradeDatabase::DerivedCosts(d.base, d.mult);
    // This must stop the test on a mismatch, since the next line steps into the list by the length
    // of start.
    ASSERT_EQ(costs.size(), d.size);
    EXPECT_EQ(std::vector<float>(costs.begin(), costs.begin() + d.start.size()), d.start);
    if (d.last >= 0) {
        EXPECT_EQ(costs.back(), d.last);
    }
}

// Element 0 is free, element 1 is the base unrounded, and each later one is rounded up: 10 x 1.5 =
// 15, then 22.5 becomes 23 and 34.5 becomes 35. A list ends at 200 elements or before the first
// price that overflows. The base 2.5 with factor 1 stays 2.5 once and then holds at 3.
INSTANTIATE_TEST_SUITE_P(
    Examples, CostDerivation,
    ::testing::Values(Derivation{10, 1.5f, 200, {0, 10, 15, 23, 35, 53, 80, 120}, -1},
                      // 5 x 2^125 is the last price; the next one overflows and ends the list
                      Derivation{5, 2, 127, {0, 5, 10, 20}, std::ldexp(5.0f, 125)},
                      Derivation{2.5f, 1, 200, {0, 2.5f, 3, 3, 3}, 3}, Derivation{1, 0, 200, {0, 1, 0, 0}, 0},
                      // an overflow at the very first step leaves only element 0 and the base
                      Derivation{3e38f, 10, 2, {0, 3e38f}, 3e38f}));

TEST(CostDerivationFirstCase, EndsAtTheTwoHundredthElement) {
    const auto costs = UpgradeDatabase::DerivedCosts(10, 1.5f);
    // Every element is the ceiling of the one before times the factor, in single precision.
    for (std::size_t i = 2; i < costs.size(); ++i) EXPECT_EQ(costs[i], std::ceil(costs[i - 1] * 1.5f)) << i;
}

// The asset as the content loader fills it: its fields from JSON, then the derived lists.
UpgradeDatabase Loaded(const char* json) {
    UpgradeDatabase database;
    // A fatal assertion is not possible in a function that returns a value, so a failed read is
    // recorded and the test carries on.
    EXPECT_TRUE(Quillfen::GameSaver::JsonRecordReader::Read(json, database));
    database.DeriveCostTables();
    return database;
}

TEST(UpgradeDatabase, LoadingDerivesThePriceListsFromBaseAndFactor) {
    const UpgradeDatabase database = Loaded(R"({"weaponUpgradeCostBase":10,"weaponUpgradeCostMult":1.5,
        "minionUpgradeCostBase":5,"minionUpgradeCostMult":2,"weaponSlotUnlockCost":[0,100,250],
        "weaponSlotUnlock":[{"x":0,"y":2},{"x":1,"y":4}]})");
    EXPECT_EQ(database.weaponUpgradeCost, UpgradeDatabase::DerivedCosts(10, 1.5f));
    EXPECT_EQ(database.minionUpgradeCost, UpgradeDatabase::DerivedCosts(5, 2));
    // The JSON names no income keys, so this list comes from the default base 1 and factor 0.
    EXPECT_EQ(database.incomeUpgradeCost, UpgradeDatabase::DerivedCosts(1, 0));
    EXPECT_EQ(database.GetUpgradeCost(UpgradeType::Weapon, 3), 23);
    // The minion list has 127 elements, so index 126 is its last price and 127 is already past the
    // end.
    EXPECT_EQ(database.GetUpgradeCost(UpgradeType::Minion, 126), std::ldexp(5.0f, 125));
    EXPECT_EQ(database.GetUpgradeCost(UpgradeType::Minion, 127), kInfinity);
    EXPECT_EQ(database.weaponSlotUnlock.at(1), Engine::Vector2Int(1, 4));
}

TEST(UpgradeDatabase, PricesPastTheListAreInfiniteAndMaxed) {
    const UpgradeDatabase database = Loaded(R"({"weaponSlotUnlockCost":[0,100,250]})");
    EXPECT_EQ(database.GetUpgradeCost(UpgradeType::WeaponSlot, 1), 100);
    EXPECT_EQ(database.GetUpgradeCost(UpgradeType::WeaponSlot, 2), 250);
    EXPECT_FALSE(database.IsMaxUpgradeLevel(UpgradeType::WeaponSlot, 2));
    EXPECT_EQ(database.GetUpgradeCost(UpgradeType::WeaponSlot, 3), kInfinity);
    // A level is maxed once it has no price: three elements cover levels 0 to 2, so 3 is the first
    // maxed level.
    EXPECT_TRUE(database.IsMaxUpgradeLevel(UpgradeType::WeaponSlot, 3));
    EXPECT_TRUE(database.IsMaxUpgradeLevel(UpgradeType::Weapon, 200));
    EXPECT_FALSE(database.IsMaxUpgradeLevel(UpgradeType::Weapon, 199));
    // A number that is no upgrade type counts as maxed even at level 0, so it can never be bought.
    for (const int notAType : {4, -1, 99}) {
        EXPECT_EQ(database.GetUpgradeCost(static_cast<UpgradeType>(notAType), 1), kInfinity);
        EXPECT_TRUE(database.IsMaxUpgradeLevel(static_cast<UpgradeType>(notAType), 0));
    }
}

TEST(UpgradeDatabase, MinionLevelSpawnCountsThresholdsUntilTheFirstAboveTheLevel) {
    const std::pair<const char*, std::vector<std::pair<int, int>>> tables[] = {
        {R"({"minionLevelUnlock":[5,12,30]})",
         {{1, 0}, {4, 0}, {5, 1}, {11, 1}, {12, 2}, {29, 2}, {30, 3}, {500, 3}}},
        // the count stops at the first element above the level, even if later ones are lower
        {R"({"minionLevelUnlock":[5,3,30]})", {{4, 0}, {10, 2}, {30, 3}}},
        {R"({})", {{0, 0}, {100, 0}}},
    };
    for (const auto& [json, cases] : tables) {
        const UpgradeDatabase database = Loaded(json);
        for (const auto& [level, expected] : cases)
            EXPECT_EQ(database.GetMinionLevelSpawn(level), expected) << json << level;
    }
}

TEST(UpgradeDatabase, IncomeMultiplierHoldsItsLastValuePastTheTable) {
    const UpgradeDatabase database = Loaded(R"({"incomeMultiplier":[1,1.5,2]})");
    EXPECT_EQ(database.GetIncomeMulitplier(0), 1);
    EXPECT_EQ(database.GetIncomeMulitplier(1), 1.5f);
    EXPECT_EQ(database.GetIncomeMulitplier(2), 2);
    EXPECT_EQ(database.GetIncomeMulitplier(9), 2);
    // With no entries there is no last value to hold, so the lookup throws instead of inventing a
    // multiplier.
    EXPECT_THROW(Loaded("{}").GetIncomeMulitplier(0), std::out_of_range);
}

}  // namespace
