/*
 * Checks which physics contacts a relay passes on to its listeners. Small spheres are sent through
 * a trigger volume, or against a solid wall, and the listeners write down the names of the objects
 * reported to them. The relay's layer set and tag filter are set before the physics steps run, and
 * the recorded names are then compared with those that should have passed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/designer/ColliderEventHandler.h"
#include "tests/support/PhysicsFixture.h"

using namespace Engine;

namespace {

// A relay on a trigger volume at the origin; visitors are dropped into it from outside.
class ColliderEventHandlerTest : public EngineTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        GameObject& volume = scene().CreateObject("Volume");
        volume.AddComponent<BoxCollider>().isTrigger(true);
        // No layer filter is set here, so the relay starts with its empty default set. A test that
        // expects names has to fill the set first.
        relay = &volume.AddComponent<ColliderEventHandler>();
        relay->onTriggerEnter += [this](Collider& c) { entered.push_back(c.gameObject().name()); };
        relay->onTriggerExit += [this](Collider& c) { exited.push_back(c.gameObject().name()); };
    }
    // The sphere starts at z = -3 and moves at 10 units a second, so its centre reaches the
    // volume's centre after about 0.3 seconds and then leaves on the far side.
    GameObject& Visitor(const std::string& name, int layer, const std::string& tag = "Untagged") {
        GameObject& o = Make(name.c_str(), {0, 0, -3});
        o.layer(layer);
        o.tag(tag);
        o.AddComponent<SphereCollider>().radius(0.25f);
        auto& body = o.AddComponent<Rigidbody>();
        // Without this the sphere would fall while it flies and could miss the volume.
        body.gravity(Vectors::zero);
        body.velocity({0, 0, 10});
        return o;
    }

    ColliderEventHandler* relay = nullptr;
    std::vector<std::string> entered, exited;
};

TEST_F(ColliderEventHandlerTest, TheEmptyLayerSetRelaysNothingWhateverTheTag) {
    relay->filterByTag = "Minion";
    // The tag matches and the layer is 0, so only the empty layer set can be what holds this
    // visitor back.
    Visitor("minion", 0, "Minion");
    Steps(60);
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(exited.empty());
}

TEST_F(ColliderEventHandlerTest, OnlyLayersInTheSetPassAndTheTopBitIsALayerLikeAnyOther) {
    // The shift uses an unsigned 1 so that layer 31 lands in the top bit without passing through a
    // negative number.
    relay->filterByLayer = LayerMask{(1u << 0) | (1u << 8) | (1u << 31)};
    Visitor("on 8", 8);
    // Layer 9 sits right beside an accepted one, which would expose a set compared as a number
    // instead of bit by bit.
    Visitor("on 9", 9);
    Visitor("on 31", 31);
    Steps(60);
    EXPECT_EQ(entered, (std::vector<std::string>{"on 8", "on 31"}));
    EXPECT_EQ(exited, (std::vector<std::string>{"on 8", "on 31"}));
}

TEST_F(ColliderEventHandlerTest, ATagFilterPassesOnlyTheExactTag) {
    // The three visitors share this accepted layer, so the tag alone decides between them.
    relay->filterByLayer = LayerMask{1u << 8};
    relay->filterByTag = "Minion";
    Visitor("exact", 8, "Minion");
    Visitor("lower case", 8, "minion");
    Visitor("untagged", 8);
    Steps(60);
    EXPECT_EQ(entered, (std::vector<std::string>{"exact"}));
}

TEST_F(ColliderEventHandlerTest, SolidContactsAreRelayedWithTheOtherColliderThroughTheSameFilter) {
    GameObject& wall = scene().CreateObject("Wall");
    // Stands five units to the side, clear of the trigger volume at the origin and its own relay.
    wall.transform().position({5, 0, 0});
    wall.AddComponent<BoxCollider>();
    auto& wallRelay = wall.AddComponent<ColliderEventHandler>();
    wallRelay.filterByLayer = LayerMask{1u << 3};
    std::vector<std::string> log;
    wallRelay.onCollisionEnter += [&](Collider& c) { log.push_back("enter " + c.gameObject().name()); };
    wallRelay.onCollisionExit += [&](Collider& c) { log.push_back("exit " + c.gameObject().name()); };
    // Both spheres start from the same place with the same speed and differ only in name and
    // layer, so the missing "stray" entries come from the filter.
    for (auto [name, layer] : {std::pair{"ball", 3}, std::pair{"stray", 4}}) {
        GameObject& o = Make(name, {5, 0, -3});
        o.layer(layer);
        o.AddComponent<SphereCollider>().radius(0.25f);
        auto& body = o.AddComponent<Rigidbody>();
        body.gravity(Vectors::zero);
        body.velocity({0, 0, 10});
    }
    Steps(60);
    // The names are those of the spheres and not of the wall, which shows that the listener
    // receives the other side of the contact.
    EXPECT_EQ(log, (std::vector<std::string>{"enter ball", "exit ball"}));
}

}  // namespace
