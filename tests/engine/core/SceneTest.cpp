/*
 * Checks how a scene's objects are made, copied, destroyed and replaced along with the scene.
 * Destroy and LoadScene leave their work for the end of a frame, so the tests look before and
 * after a Runtime::Frame, often one of zero length. Refs show whether an object is still there,
 * and Recorders write the order of events to the journal. Templates for copying live in a dormant
 * scene, where objects do not wake.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using EngineTest::Recorder;
using Journal = std::vector<std::string>;

namespace {

class SceneTest : public EngineTest::EngineFixture {
protected:
    Journal journal;
};

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameThenEmptiesEveryRef) {
    GameObject& parent = scene().CreateObject("parent");
    parent.AddComponent<Recorder>(&journal);
    GameObject& child = scene().CreateObject("child", &parent.transform());
    Ref<Recorder> childRecorder(child.AddComponent<Recorder>(&journal));
    Ref<GameObject> parentRef(parent);
    Runtime::Frame(0.0f);
    journal.clear();

    Destroy(parent);
    Destroy(parent);  // twice is harmless
    // The object still exists until the frame ends, so the Ref holds even though destroyed is
    // already true.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent.destroyed());
    EXPECT_TRUE(journal.empty());

    Runtime::Frame(0.0f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(scene().objectCount(), 0u);
    // Both objects get a last Update, then every OnDisable comes before the first OnDestroy; the
    // child goes with its parent.
    EXPECT_EQ(journal, (Journal{"parent:Update", "child:Update", "parent:OnDisable", "child:OnDisable",
                                "parent:OnDestroy", "child:OnDestroy"}));
    EXPECT_THROW((void)childRecorder->name(), MissingReferenceError);
}

TEST_F(SceneTest, FindAndTheRootListKeepCreationOrderAfterADestroy) {
    GameObject& first = scene().CreateObject("first");
    GameObject& older = scene().CreateObject("twin");
    scene().CreateObject("twin");
    scene().CreateObject("last");
    Destroy(first);
    Runtime::Frame(0.0f);
    EXPECT_EQ(scene().Find("twin"), &older);
    std::vector<std::string> names;
    for (GameObject* root : scene().GetRootGameObjects()) names.push_back(root->name());
    // Filling the gap left by the first root with the last one would give last, twin, twin.
    EXPECT_EQ(names, (std::vector<std::string>{"twin", "twin", "last"}));
}

TEST_F(SceneTest, DelayedDestructionCountsGameTime) {
    Ref<GameObject> o(scene().CreateObject("timed"));
    Destroy(*o, 0.5f);
    // 24 x 0.02 = 0.48 s, just short of 0.5. The ten frames at scale zero must not count; the one
    // after them completes the delay.
    for (int i = 0; i < 24; ++i) Runtime::Frame(0.02f);
    EXPECT_TRUE(o);
    Time::timeScale(0.0f);
    for (int i = 0; i < 10; ++i) Runtime::Frame(0.02f);
    EXPECT_TRUE(o);
    Time::timeScale(1.0f);
    Runtime::Frame(0.02f);
    EXPECT_FALSE(o);
}

TEST_F(SceneTest, AStaleRefStaysEmptyAfterItsSlotIsReused) {
    Ref<GameObject> stale(scene().CreateObject("first"));
    Destroy(*stale);
    Runtime::Frame(0.0f);
    // A Ref that went by the slot alone could now lead to this new object.
    GameObject& second = scene().CreateObject("second");
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_NE(Ref<GameObject>(second).get(), nullptr);
}

class Unit : public Component {
public:
    Ref<Transform> _muzzle;
    Ref<GameObject> _outside;
    std::vector<Ref<Unit>> _squad;
    int _hp = 10;
    // Names the fields for the visitor; the copy test below finds their values in the copy made by
    // Instantiate.
    void Fields(FieldVisitor& v) override {
        v("_muzzle", _muzzle);
        v("_outside", _outside);
        v("_squad", _squad);
        v("_hp", _hp);
    }
};

TEST_F(SceneTest, InstantiateCopiesTheTreeAndRepointsRefsThatPointInsideIt) {
    Scene templates("templates", -1, Scene::Kind::Dormant);
    GameObject& world = scene().CreateObject("world");
    GameObject& prefab = templates.CreateObject("Zombie");
    prefab.tag("Enemy");
    prefab.layer(8);
    GameObject& muzzle = templates.CreateObject("Muzzle", &prefab.transform());
    muzzle.transform().localPosition({0, 1, 2});
    Unit& unit = prefab.AddComponent<Unit>();
    Unit& buddy = muzzle.AddComponent<Unit>();
    // Covers the cases for a Ref: into the tree but on another object, outside the tree, and
    // inside a list that includes the unit itself.
    unit._muzzle = muzzle.transform();
    unit._outside = world;
    unit._squad = {Ref<Unit>(unit), Ref<Unit>(buddy)};
    unit._hp = 42;

    Unit& copy = Instantiate(unit, {5, 0, 0}, Rotation::Euler(0, 90, 0));
    GameObject& root = copy.gameObject();
    EXPECT_EQ(root.scene(), &scene());
    EXPECT_EQ(root.name(), "Zombie");
    EXPECT_EQ(root.tag(), "Enemy");
    EXPECT_EQ(root.layer(), 8);
    EXPECT_EQ(copy._hp, 42);
    ASSERT_EQ(root.transform().childCount(), 1);
    Transform& copiedMuzzle = root.transform().GetChild(0);
    EXPECT_EQ(copy._muzzle.get(), &copiedMuzzle);
    EXPECT_EQ(copy._outside.get(), &world);
    EXPECT_EQ(copy._squad[0].get(), &copy);
    EXPECT_EQ(copy._squad[1].get(), copiedMuzzle.gameObject().GetComponent<Unit>());
    // The child keeps its local offset under the rotated, moved root.
    const Vector3 p = copiedMuzzle.position();
    // The yaw of 90 turns the local (0, 1, 2) into (2, 1, 0), and the root's (5, 0, 0) is added:
    // (7, 1, 0).
    EXPECT_NEAR(p.x, 7.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // The template is untouched and never ran.
    EXPECT_EQ(unit._muzzle.get(), &muzzle.transform());
}

TEST_F(SceneTest, ACopyWakesOnlyAfterTheWholeTreeExists) {
    Scene templates("templates", -1, Scene::Kind::Dormant);
    GameObject& prefab = templates.CreateObject("p");
    prefab.AddComponent<Recorder>(&journal);
    templates.CreateObject("c", &prefab.transform()).AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty());
    Instantiate(prefab);
    EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
}

TEST_F(SceneTest, LoadingASceneDiscardsTheOldObjectsAtTheEndOfTheFrame) {
    int builds = 0;
    SceneManager::Register(0, "Menu",
                           [&](Scene& s) { s.CreateObject("menu").AddComponent<Recorder>(&journal); });
    SceneManager::Register(1, "Level", [&](Scene& s) {
        ++builds;
        s.CreateObject("level").AddComponent<Recorder>(&journal);
    });
    SceneManager::LoadSceneNow(0);
    Runtime::Frame(0.0f);
    journal.clear();

    SceneManager::LoadScene(1);
    // LoadScene only leaves a request; Menu stays active and still gets the coming frame.
    EXPECT_EQ(SceneManager::activeScene().name(), "Menu");
    Runtime::Frame(0.0f);
    EXPECT_EQ(SceneManager::activeScene().name(), "Level");
    // The old object is destroyed before the new one wakes, and level does not start within this
    // frame.
    EXPECT_EQ(journal,
              (Journal{"menu:Update", "menu:OnDisable", "menu:OnDestroy", "level:Awake", "level:OnEnable"}));

    SceneManager::ReloadActiveScene();
    Runtime::Frame(0.0f);
    // Reloading ran the builder a second time, and the count of 1 shows that the first object
    // went.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 1u);
}

TEST_F(SceneTest, LoadingAnUnknownSceneIsAClearError) {
    SceneManager::Register(0, "Menu", [](Scene&) {});
    try {
        SceneManager::LoadScene(3);
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "there is no scene with index 3; registered: 0 (Menu)");
    }
    // The failed call must leave no load waiting for the end of the frame.
    EXPECT_FALSE(SceneManager::loadPending());
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::out_of_range);
}

TEST_F(SceneTest, BadLayersAreRefused) {
    GameObject& o = scene().CreateObject("o");
    // Layers run from 0 to 31, so these are the nearest values outside on either side.
    EXPECT_THROW(o.layer(32), ArgumentError);
    EXPECT_THROW(o.layer(-1), ArgumentError);
    o.layer(31);
    EXPECT_EQ(o.layer(), 31);
}

}  // namespace
