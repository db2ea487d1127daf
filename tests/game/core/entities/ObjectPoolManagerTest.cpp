#include <gtest/gtest.h>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using Halvorn::Core::Enitities::ObjectPoolManager;
using Halvorn::Core::Enitities::PoolableObject;

namespace {

// Behaves as every pooled object of the game does: free while inactive.
class Pooled : public PoolableObject {
public:
    bool CanBePooled() override { return !gameObject().activeSelf(); }
    void SetAsPoolable() override { gameObject().SetActive(false); }
    void SetAsActive() override { gameObject().SetActive(true); }
};

class ObjectPoolManagerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        pool = &scene().CreateObject("Pool").AddComponent<ObjectPoolManager>();
        GameObject& t = scene().CreateObject("Template");
        templ = &t.AddComponent<Pooled>();
    }
    PoolableObject* Next(Vector3 at = {}) { return pool->GetNext(templ, at, Quaternion{1, 0, 0, 0}); }
    // Ask for the size only after a first request, since that request is what makes the template's
    // pool.
    std::size_t Size() const { return pool->FindPool(templ)->size(); }

    ObjectPoolManager* pool = nullptr;
    Pooled* templ = nullptr;
};

TEST_F(ObjectPoolManagerTest, TheFirstRequestMakesTheBaseSizeAndHandsOutTheFirstCopyInactiveWhereAsked) {
    const Quaternion turned = Rotation::Euler({0, 90, 0});
    PoolableObject* first = pool->GetNext(templ, {1, 2, 3}, turned);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Size(), 10u);
    EXPECT_NE(first, templ);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_NEAR(first->transform().position().z, 3.0f, 1e-5f);
    // A quarter turn about y carries the forward direction from +z to +x.
    EXPECT_NEAR(first->transform().forward().x, 1.0f, 1e-5f);
    // The template stays active: only copies are put into the free state.
    EXPECT_TRUE(templ->gameObject().activeSelf());
}

TEST_F(ObjectPoolManagerTest, CopiesRotateAndThePoolGrowsByOneWhenEveryCopyIsBusy) {
    std::vector<PoolableObject*> handedOut;
    for (int i = 0; i < 10; ++i) {
        PoolableObject* copy = Next();
        ASSERT_NE(copy, nullptr);
        copy->SetAsActive();
        handedOut.push_back(copy);
    }
    // All ten copies are active, so the pool has to add one, and the new copy must also get the
    // requested position.
    PoolableObject* eleventh = Next({0, 0, 7});
    ASSERT_NE(eleventh, nullptr);
    EXPECT_EQ(Size(), 11u);
    for (PoolableObject* p : handedOut) EXPECT_NE(p, eleventh);
    EXPECT_NEAR(eleventh->transform().position().z, 7.0f, 1e-5f);

    // Freed copies come back in list order after the last hand-out, not in the order they were freed.
    eleventh->SetAsActive();
    // The last hand-out was the eleventh, at the end of the list, so the search wraps to the start
    // and meets copy 2 before copy 5, although 5 was freed first.
    handedOut[5]->SetAsPoolable();
    handedOut[2]->SetAsPoolable();
    EXPECT_EQ(Next(), handedOut[2]);
    handedOut[2]->SetAsActive();
    EXPECT_EQ(Next(), handedOut[5]);
}

TEST_F(ObjectPoolManagerTest, AnUnactivatedCopyIsHandedOutAgainOnlyWhenNothingElseIsFree) {
    PoolableObject* a = Next();
    PoolableObject* b = Next();
    EXPECT_NE(a, b);
    // These requests take the other eight copies; the search moves on each time and does not come
    // back to the inactive a.
    for (int i = 0; i < 8; ++i) Next()->SetAsActive();
    b->SetAsActive();
    // Only `a` is free now: asked twice without activating it, it is the answer both times.
    EXPECT_EQ(Next(), a);
    // The search starts after a, finds the other nine busy and comes full circle to a, so the pool
    // does not grow.
    EXPECT_EQ(Next(), a);
    EXPECT_EQ(Size(), 10u);
}

TEST_F(ObjectPoolManagerTest, ReturnToPoolFreesTheObjectAndIgnoresNothing) {
    PoolableObject* copy = Next();
    copy->SetAsActive();
    pool->ReturnToPool(copy);
    EXPECT_FALSE(copy->gameObject().activeSelf());
    // Passes by not crashing: a null object has to be accepted.
    pool->ReturnToPool(nullptr);
}

TEST_F(ObjectPoolManagerTest, ADestroyedCopyIsSkippedInsteadOfHandedOut) {
    PoolableObject* first = Next();
    for (int i = 0; i < 9; ++i) Next()->SetAsActive();
    Destroy(first->gameObject());
    // Destruction is queued, so it must be flushed before the pool can meet the dead entry.
    scene().FlushDestroyed();
    PoolableObject* next = Next();
    ASSERT_NE(next, nullptr);
    // The dead entry still counts: ten original places plus the copy added because the other nine
    // are busy.
    EXPECT_EQ(Size(), 11u);
}

// The content's reserve is made a few copies a frame, never more, and once made a crowd of that
// size is served without the pool growing; hand-outs go on in their rotation meanwhile.
TEST_F(ObjectPoolManagerTest, AReserveIsMadeAFewCopiesAFrameAndServesItsCrowdWithoutGrowing) {
    GameObject& original = Templates::Create("Reserved");
    Pooled& reserved = original.AddComponent<Pooled>();
    Engine::ContentErrors errors;
    const std::string file = "test";
    Engine::JsonFieldReader reader(file, errors, {nullptr, &Templates::paths()});
    reader.Read(Engine::Json::parse(R"({"_reserve": [{"poolable": {"template": "Reserved"}, "count": 25}],
                                        "_reservePerFrame": 4})"),
                "", [&](Engine::FieldVisitor& v) { pool->Fields(v); });
    ASSERT_TRUE(errors.empty()) << Engine::ToString(errors);

    PoolableObject* first = pool->GetNext(&reserved, {}, Quaternion{1, 0, 0, 0});
    first->SetAsActive();
    EXPECT_EQ(pool->FindPool(&reserved)->size(), 10u);  // the base size, on the first request
    std::vector<std::size_t> sizes;
    for (int frame = 0; frame < 6; ++frame) {
        Runtime::Frame(1.0f / 60.0f);
        sizes.push_back(pool->FindPool(&reserved)->size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{14, 18, 22, 25, 25, 25}));
    // The next hand-out follows the first, not the spares added at the end.
    PoolableObject* second = pool->GetNext(&reserved, {}, Quaternion{1, 0, 0, 0});
    EXPECT_NE(second, first);
    second->SetAsActive();
    for (int i = 2; i < 25; ++i) pool->GetNext(&reserved, {}, Quaternion{1, 0, 0, 0})->SetAsActive();
    EXPECT_EQ(pool->FindPool(&reserved)->size(), 25u);
    Templates::Clear();
}

}  // namespace
