#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "game/core/data/UpgradeDatabase.h"
#include "game/core/data/WeaponSpawnerDatabase.h"
#include "game/core/entities/WeaponSpawner.h"
#include "game/core/managers/GameManager.h"
#include "tests/support/ContentFixture.h"

using namespace Halvorn::Core;

namespace {

// What a volley of a weapon level is worth: its damage per second over every projectile.
float DamagePerSecond(const Data::WeaponSpawnerLevelData& level) {
    float damage = 0.0f;
    for (const auto& weapon : level.weaponData)
        damage += weapon.damage * static_cast<float>(weapon.amountPerShot);
    return damage * level.shotsPerSecond;
}

// Every weapon and income level that the shipped prices sell gives the player more than the one
// before: a purchase that changes nothing takes coins for nothing (scripts/make-long-tables).
class ShippedUpgradeTables : public ContentTest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The fixture starts with the shipped fonts and sprites; the rest of the tree joins them.
        AddShipped();
        const std::vector<std::string> errors = Load();
        ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        upgrades = Engine::Resources::LoadAsset<Data::UpgradeDatabase>("Upgrade Database");
        weapons = Engine::Resources::LoadAsset<Data::WeaponSpawnerDatabase>("Weapon Spawner Database");
        ASSERT_TRUE(upgrades && weapons);
    }
    const Data::UpgradeDatabase* upgrades = nullptr;
    const Data::WeaponSpawnerDatabase* weapons = nullptr;
};

TEST_F(ShippedUpgradeTables, EveryWeaponLevelForSaleFiresHarderThanTheOneBefore) {
    const int highest = upgrades->HighestLevel(Data::UpgradeType::Weapon);
    ASSERT_GT(highest, 12);
    for (const auto& slot : weapons->weaponSpawnerSlots) {
        SCOPED_TRACE(slot.name);
        ASSERT_TRUE(slot.weaponSpawner);
        const Data::WeaponSpawnerData* table = slot.weaponSpawner->spawnerData();
        ASSERT_NE(table, nullptr);
        for (int level = 1; level <= highest; ++level) {
            const auto* before = table->GetLevel(Managers::GameManager::FiringLevel(level - 1));
            const auto* after = table->GetLevel(Managers::GameManager::FiringLevel(level));
            ASSERT_NE(after, before) << "weapon level " << level << " fires the level before it";
            EXPECT_GT(DamagePerSecond(*after), DamagePerSecond(*before)) << "weapon level " << level;
        }
    }
}

TEST_F(ShippedUpgradeTables, EveryIncomeLevelForSaleMultipliesMoreThanTheOneBefore) {
    const int highest = upgrades->HighestLevel(Data::UpgradeType::Income);
    ASSERT_GT(highest, 30);
    ASSERT_GT(static_cast<int>(upgrades->incomeMultiplier.size()), highest);
    for (int level = 1; level <= highest; ++level)
        EXPECT_GT(upgrades->GetIncomeMulitplier(level), upgrades->GetIncomeMulitplier(level - 1)) << level;
}

}  // namespace
