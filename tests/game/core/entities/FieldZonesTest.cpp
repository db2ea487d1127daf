#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/entities/DeathEffect.h"
#include "game/core/entities/Killbox.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/entities/PitTrap.h"
#include "game/designer/ColliderEventHandler.h"
#include "tests/game/core/entities/FieldFixture.h"

using namespace Engine;
using namespace Halvorn::Core::Enitities;

namespace FieldTest {
namespace {

// A walker, a projectile whose collider sits on a child below its pooled object, and a prop that
// belongs to no pool; the volumes of the field are built per test.
const char* const kWalker = R"({
  "name": "Walker", "layer": 8, "tag": "Minion",
  "components": [
    { "type": "Rigidbody" },
    { "type": "BoxCollider", "fields": { "_isTrigger": true, "_center": [0, 0.5, 0], "_size": [0.6, 1, 0.6] } },
    { "type": "Minion", "fields": { "_rigid": "Walker", "_hp": 5, "_coinsPerKill": 3, "_moveSpeed": 5 } }
  ]
})";
const char* const kBolt = R"({
  "name": "Bolt", "layer": 9,
  "components": [ { "type": "DeathEffect", "fields": { "_lifeTime": 100 } },
                  { "type": "Rigidbody", "fields": { "_gravity": [0, 0, 0] } } ],
  "children": [ { "name": "Body", "layer": 9, "components": [ { "type": "SphereCollider", "fields": { "_radius": 0.2 } } ] } ]
})";
const char* const kProp = R"({
  "name": "Prop", "layer": 9,
  "components": [ { "type": "Rigidbody", "fields": { "_gravity": [0, 0, 0] } }, { "type": "SphereCollider" } ]
})";

class FieldZonesTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        WriteAll({{"templates/Walker.json", kWalker}, {"templates/Bolt.json", kBolt}, {"templates/Prop.json", kProp}});
        LoadContent();
    }
    // A trigger volume across the field at `z`, whose relay lets `layers` through.
    static ColliderEventHandler& Volume(const char* name, Vector3 at, std::int32_t layers, Vector3 size = {10, 2, 1}) {
        GameObject& o = scene().CreateObject(name);
        o.transform().position(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.isTrigger(true);
        box.size(size);
        auto& relay = o.AddComponent<ColliderEventHandler>();
        relay.filterByLayer = layers;
        return relay;
    }
};

TEST_F(FieldZonesTest, TheKillVolumeFreesPooledObjectsFoundOnTheirAncestorsWithoutPaying) {
    ColliderEventHandler& relay = Volume("Kill Zone", {0, 0, 6}, (1 << 8) | (1 << 9));
    Killbox& killbox = relay.gameObject().AddComponent<Killbox>();
    relay.onTriggerEnter += Bind(killbox, &Killbox::RemoveObject);
    std::vector<PoolableObject*> seen;
    killbox.onCollision += [&](PoolableObject* p) { seen.push_back(p); };
    killbox.onCollision += Bind(*pool, &ObjectPoolManager::ReturnToPool);

    Minion& walker = Spawn<Minion>("Walker");
    int paid = 0;
    walker.onDrop += [&](float, Vector3) { ++paid; };
    walker.onDeath += [&](PoolableObject*) { ++paid; };
    DeathEffect& bolt = Spawn<DeathEffect>("Bolt", {2, 0, 0});
    bolt.gameObject().GetComponent<Rigidbody>()->velocity({0, 0, 5});
    GameObject& prop = Instantiate(*Templates::Find("Prop"), {-2, 0, 0}, Rotation::identity);
    prop.SetActive(true);
    prop.GetComponent<Rigidbody>()->velocity({0, 0, 5});

    Steps(70);
    EXPECT_FALSE(walker.gameObject().activeSelf());
    EXPECT_FALSE(bolt.gameObject().activeSelf());
    EXPECT_TRUE(prop.activeSelf()) << "nothing pooled above it: nothing to free";
    EXPECT_EQ(paid, 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), nullptr), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), &bolt), 1);
}

TEST_F(FieldZonesTest, APitDropsAMinionAndItsEndFreesItWithoutAKill) {
    ColliderEventHandler& start = Volume("Pit Start", {0, 0, 3}, 1 << 8, {4, 1, 0.5f});
    ColliderEventHandler& end = Volume("Pit End", {0, -3, 5}, 1 << 8, {4, 0.5f, 10});
    PitTrap& pit = scene().CreateObject("Pit").AddComponent<PitTrap>();
    start.onTriggerEnter += Bind(pit, &PitTrap::OnPitStarted);
    end.onTriggerEnter += Bind(pit, &PitTrap::OnPitEnd);

    Minion& walker = Spawn<Minion>("Walker");
    int paid = 0;
    walker.onDrop += [&](float, Vector3) { ++paid; };
    walker.onDeath += [&](PoolableObject*) { ++paid; };
    Steps(45);  // over the edge at 0.5 s, falling since
    ASSERT_TRUE(walker.gameObject().activeSelf());
    EXPECT_LT(walker.transform().position().y, -0.5f);
    Steps(40);
    EXPECT_FALSE(walker.gameObject().activeSelf());
    EXPECT_EQ(paid, 0);
}

class MultiplierZoneTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        WriteAll({{"templates/Boost.json", R"({
          "name": "Boost",
          "components": [ { "type": "BoxCollider" }, { "type": "MultiplierZone", "fields": {
              "_minionSpawnMultiplier": 2, "_minionSpeedMultiplier": 1.5, "_weaponMultiplier": 3,
              "_multiplierTimePerClick": 5, "_boostIndicator": "Boost/Glow" } } ],
          "children": [ { "name": "Glow", "active": false } ]
        })"}});
        LoadContent();
        GameObject& copy = Instantiate(*Templates::Find("Boost"));
        copy.SetActive(true);
        zone = copy.GetComponent<MultiplierZone>();
        glow = &copy.transform().Find("Glow")->gameObject();
        zone->onMultiplierOn += [this](float spawn, float speed, float weapon) {
            log.push_back("on " + std::to_string(spawn).substr(0, 3) + " " + std::to_string(speed).substr(0, 3) +
                          " " + std::to_string(weapon).substr(0, 3));
        };
        zone->onMultiplierOff += [this] { log.push_back("off"); };
        Steps(1);
    }
    MultiplierZone* zone = nullptr;
    GameObject* glow = nullptr;
    std::vector<std::string> log;
};

TEST_F(MultiplierZoneTest, APressStartsTheBoostAndAPressDuringItOnlyReArmsTheTime) {
    zone->OnPointerDown();
    EXPECT_EQ(log, (std::vector<std::string>{"on 2.0 1.5 3.0"}));
    EXPECT_TRUE(glow->activeSelf());
    Steps(150);  // 3 s
    zone->OnPointerDown();
    zone->OnPointerUp();  // letting go changes nothing
    EXPECT_EQ(log.size(), 1u);
    Steps(248);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(zone->isMultiplied());
    Steps(3);  // 8 s, give or take the rounding of 250 steps: five seconds after the second press
    EXPECT_EQ(log, (std::vector<std::string>{"on 2.0 1.5 3.0", "off"}));
    EXPECT_FALSE(glow->activeSelf());
    Steps(100);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MultiplierZoneTest, AFocusChangeEndsTheBoostAndReportsTheEndEvenWhenIdle) {
    zone->OnPointerDown();
    Steps(10);
    zone->OnApplicationFocus(false);
    EXPECT_EQ(log, (std::vector<std::string>{"on 2.0 1.5 3.0", "off"}));
    EXPECT_FALSE(zone->isMultiplied());
    zone->OnApplicationFocus(true);
    EXPECT_EQ(log, (std::vector<std::string>{"on 2.0 1.5 3.0", "off", "off"}));
    Steps(300);
    EXPECT_EQ(log.size(), 3u);
    // A fresh press starts a new boost at once.
    zone->OnPointerDown();
    EXPECT_EQ(log.back(), "on 2.0 1.5 3.0");
}

}  // namespace
}  // namespace FieldTest
