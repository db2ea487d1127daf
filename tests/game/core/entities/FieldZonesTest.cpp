/*
 * Checks the volumes that act on whatever enters them, and the zone that boosts the field when
 * pressed. The templates are written as JSON and loaded by the fixture, so the tests also cover
 * the binding of trigger relays to handler methods by name. Objects then move through the volumes
 * in fixed steps of 0.02 s, and the results are read from events and active flags. Step counts are
 * chosen from speeds and distances, so a change to a template's numbers shifts the moments the
 * tests look at.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/entities/DeathEffect.h"
#include "game/core/entities/Killbox.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/entities/PitTrap.h"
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
// DeathEffect serves here as the pooled component. Its life time of 100 is far longer than the
// test, so the bolt cannot switch itself off before it reaches the volume, and without gravity it
// flies level.
const char* const kBolt = R"({
  "name": "Bolt", "layer": 9,
  "components": [ { "type": "DeathEffect", "fields": { "_lifeTime": 100 } },
                  { "type": "Rigidbody", "fields": { "_gravity": [0, 0, 0] } } ],
  "children": [ { "name": "Body", "layer": 9, "components": [ { "type": "SphereCollider", "fields": { "_radius": 0.2 } } ] } ]
})";
// Shares the bolt's layer, so it passes the relay's filter and reaches the handler even though
// there is nothing to return to a pool.
const char* const kProp = R"({
  "name": "Prop", "layer": 9,
  "components": [ { "type": "Rigidbody", "fields": { "_gravity": [0, 0, 0] } }, { "type": "SphereCollider" } ]
})";
// The field's volumes as the scene has them: each relay bound in content to its zone's handler.
const char* const kKillZone = R"({
  "name": "KillZone",
  "components": [
    { "type": "BoxCollider", "fields": { "_isTrigger": true, "_size": [10, 2, 1] } },
    { "type": "ColliderEventHandler", "fields": { "filterByLayer": ["Minion", "Weapon"],
        "onTriggerEnter": [ { "object": "KillZone", "component": "Killbox", "method": "RemoveObject" } ] } },
    { "type": "Killbox" }
  ]
})";
// Start is the edge that begins the fall, and End lies 3 below it. End is 10 long because a
// falling minion keeps moving forward and must still come down on it.
const char* const kPit = R"({
  "name": "Pit",
  "components": [ { "type": "PitTrap" } ],
  "children": [
    { "name": "Start", "transform": { "position": [0, 0, 3] },
      "components": [ { "type": "BoxCollider", "fields": { "_isTrigger": true, "_size": [4, 1, 0.5] } },
        { "type": "ColliderEventHandler", "fields": { "filterByLayer": ["Minion"],
            "onTriggerEnter": [ { "object": "Pit", "component": "PitTrap", "method": "OnPitStarted" } ] } } ] },
    { "name": "End", "transform": { "position": [0, -3, 5] },
      "components": [ { "type": "BoxCollider", "fields": { "_isTrigger": true, "_size": [4, 0.5, 10] } },
        { "type": "ColliderEventHandler", "fields": { "filterByLayer": ["Minion"],
            "onTriggerEnter": [ { "object": "Pit", "component": "PitTrap", "method": "OnPitEnd" } ] } } ] }
  ]
})";

class FieldZonesTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        // The files must be written before LoadContent, which reads them and fails on any content
        // error.
        WriteAll({{"templates/Walker.json", kWalker},
                  {"templates/Bolt.json", kBolt},
                  {"templates/Prop.json", kProp},
                  {"templates/KillZone.json", kKillZone},
                  {"templates/Pit.json", kPit}});
        LoadContent();
    }
    static GameObject& Place(const char* name, Vector3 at) {
        GameObject& copy = Instantiate(*Templates::Find(name), at, Rotation::identity);
        copy.SetActive(true);
        return copy;
    }
};

TEST_F(FieldZonesTest, TheKillVolumeFreesPooledObjectsFoundOnTheirAncestorsWithoutPaying) {
    Killbox& killbox = *Place("KillZone", {0, 0, 6}).GetComponent<Killbox>();
    std::vector<PoolableObject*> seen;
    // Records before the pool handler runs, nulls included, so the test sees exactly what the
    // volume reported.
    killbox.onCollision += [&](PoolableObject* p) { seen.push_back(p); };
    killbox.onCollision += Bind(*pool, &ObjectPoolManager::ReturnToPool);

    Minion& walker = Spawn<Minion>("Walker");
    // One counter for both events, so either a drop or a death would show as a payment.
    int paid = 0;
    walker.onDrop += [&](float, Vector3) { ++paid; };
    walker.onDeath += [&](PoolableObject*) { ++paid; };
    DeathEffect& bolt = Spawn<DeathEffect>("Bolt", {2, 0, 0});
    bolt.gameObject().GetComponent<Rigidbody>()->velocity({0, 0, 5});
    GameObject& prop = Place("Prop", {-2, 0, 0});
    prop.GetComponent<Rigidbody>()->velocity({0, 0, 5});

    // 1.4 s at speed 5 covers 7 units. The volume's near face is at 6 - 0.5 = 5.5, so all three
    // objects have entered it by then.
    Steps(70);
    EXPECT_FALSE(walker.gameObject().activeSelf());
    EXPECT_FALSE(bolt.gameObject().activeSelf());
    EXPECT_TRUE(prop.activeSelf()) << "nothing pooled above it: nothing to free";
    EXPECT_EQ(paid, 0);
    ASSERT_EQ(seen.size(), 3u);
    // The single null is the prop. The bolt is reported as the pooled object itself, although the
    // collider that touched the volume sits on its child.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), nullptr), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), &bolt), 1);
}

TEST_F(FieldZonesTest, APitDropsAMinionAndItsEndFreesItWithoutAKill) {
    Place("Pit", {0, 0, 0});
    Minion& walker = Spawn<Minion>("Walker");
    int paid = 0;
    walker.onDrop += [&](float, Vector3) { ++paid; };
    walker.onDeath += [&](PoolableObject*) { ++paid; };
    // The walker's box reaches 0.3 ahead of it and the edge begins at 2.75, so they touch at z
    // 2.45, after 0.49 s at speed 5.
    Steps(45);  // over the edge at 0.5 s, falling since
    ASSERT_TRUE(walker.gameObject().activeSelf());
    EXPECT_LT(walker.transform().position().y, -0.5f);
    Steps(40);
    EXPECT_FALSE(walker.gameObject().activeSelf());
    EXPECT_EQ(paid, 0);
}

// Gives each test a placed zone with a different factor for spawning, speed and weapons, so that
// swapped arguments would show. The zone's two events are written to one log, which keeps their
// order as well as their number.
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
        // The glow starts switched off; it is found through the transform, and the tests read its
        // active flag as the sign of a running boost.
        glow = &copy.transform().Find("Glow")->gameObject();
        zone->onMultiplierOn += [this](float spawn, float speed, float weapon) {
            // Three characters are enough for these factors: 1.5 becomes "1.500000" and is cut to
            // "1.5".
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
    // 4.96 s after the second press and 7.96 s after the first. A boost that still ran on the
    // first press would have ended at 5 s.
    Steps(248);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(zone->isMultiplied());
    Steps(3);  // 8 s, give or take the rounding of 250 steps: five seconds after the second press
    EXPECT_EQ(log, (std::vector<std::string>{"on 2.0 1.5 3.0", "off"}));
    EXPECT_FALSE(glow->activeSelf());
    // Two more seconds show that the end is reported once and not on every step after it.
    Steps(100);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MultiplierZoneTest, AFocusChangeEndsTheBoostAndReportsTheEndEvenWhenIdle) {
    zone->OnPointerDown();
    Steps(10);
    // Losing and gaining focus both end the boost. The second call reports an end with no boost
    // running, so listeners must accept an "off" without an "on" before it.
    zone->OnApplicationFocus(false);
    EXPECT_EQ(log, (std::vector<std::string>{"on 2.0 1.5 3.0", "off"}));
    EXPECT_FALSE(zone->isMultiplied());
    zone->OnApplicationFocus(true);
    EXPECT_EQ(log, (std::vector<std::string>{"on 2.0 1.5 3.0", "off", "off"}));
    // Goes well past the five seconds of the cancelled press, which must not report another end.
    Steps(300);
    EXPECT_EQ(log.size(), 3u);
    // A fresh press starts a new boost at once.
    zone->OnPointerDown();
    EXPECT_EQ(log.back(), "on 2.0 1.5 3.0");
}

TEST_F(MultiplierZoneTest, TheTimerShowsTheSecondsLeftAndThePadJumpsOnEveryPressDuringTheBoost) {
    WriteAll({{"templates/Timed Boost.json", R"({
      "name": "Timed Boost",
      "components": [ { "type": "BoxCollider" }, { "type": "MultiplierZone", "fields": {
          "_multiplierTimePerClick": 5, "_timeDisplay": "Timed Boost/Timer", "_timeFill": "Timed Boost/Timer/Ring",
          "_timeText": "Timed Boost/Timer/Seconds", "_pressFeedback": "Timed Boost/Pad" } } ],
      "children": [ { "name": "Pad" },
                    { "name": "Timer", "active": false, "components": [ { "type": "Canvas" } ], "children": [
                        { "name": "Ring", "components": [ { "type": "Image" } ] },
                        { "name": "Seconds", "components": [ { "type": "Label" } ] } ] } ]
    })"}});
    // The new template is only found after loading again, since SetUp loaded the content before it
    // was written.
    LoadContent();
    GameObject& copy = Instantiate(*Templates::Find("Timed Boost"));
    copy.SetActive(true);
    auto& timed = *copy.GetComponent<MultiplierZone>();
    GameObject& timer = copy.transform().Find("Timer")->gameObject();
    auto& ring = *timer.transform().Find("Ring")->gameObject().GetComponent<UI::Image>();
    auto& seconds = *timer.transform().Find("Seconds")->gameObject().GetComponent<UI::Label>();
    Transform& pad = *copy.transform().Find("Pad");
    Steps(1);
    EXPECT_FALSE(timer.activeSelf());

    timed.OnPointerDown();
    EXPECT_TRUE(timer.activeSelf());
    EXPECT_EQ(seconds.text(), "5s");
    Steps(125);  // 2.5 s
    // The ring shows the share of time left, 2.5 / 5 = 0.5, while the text rounds up to whole
    // seconds, so 2.5 reads as "3s".
    EXPECT_NEAR(ring.fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(seconds.text(), "3s");
    EXPECT_EQ(pad.localScale(), Vector3{1.0f}) << "the first jump is over";
    timed.OnPointerDown();  // taken: the time starts again and the pad jumps
    // Only 0.1 s, short enough to catch the pad in mid-jump. The time left is 4.9 s, which gives
    // 4.9 / 5 = 0.98 on the ring and still "5s".
    Steps(5);
    EXPECT_NE(pad.localScale(), Vector3{1.0f});
    EXPECT_NEAR(ring.fillAmount(), 0.98f, 0.02f);
    EXPECT_EQ(seconds.text(), "5s");
    // Makes 5.3 s since the second press, so the boost has ended and the pad must be back at
    // exactly its own size.
    Steps(260);
    EXPECT_FALSE(timer.activeSelf()) << "the boost is over";
    EXPECT_EQ(pad.localScale(), Vector3{1.0f});
}

}  // namespace
}  // namespace FieldTest
