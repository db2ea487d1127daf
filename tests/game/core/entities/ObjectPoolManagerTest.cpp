#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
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
    PoolableObject* eleventh = Next({0, 0, 7});
    ASSERT_NE(eleventh, nullptr);
    EXPECT_EQ(Size(), 11u);
    for (PoolableObject* p : handedOut) EXPECT_NE(p, eleventh);
    EXPECT_NEAR(eleventh->transform().position().z, 7.0f, 1e-5f);

    // Freed copies come back in list order after the last hand-out, not in the order they were freed.
    eleventh->SetAsActive();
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
    for (int i = 0; i < 8; ++i) Next()->SetAsActive();
    b->SetAsActive();
    // Only `a` is free now: asked twice without activating it, it is the answer both times.
    EXPECT_EQ(Next(), a);
    EXPECT_EQ(Next(), a);
    EXPECT_EQ(Size(), 10u);
}

TEST_F(ObjectPoolManagerTest, ReturnToPoolFreesTheObjectAndIgnoresNothing) {
    PoolableObject* copy = Next();
    copy->SetAsActive();
    pool->ReturnToPool(copy);
    EXPECT_FALSE(copy->gameObject().activeSelf());
    pool->ReturnToPool(nullptr);
}

TEST_F(ObjectPoolManagerTest, ADestroyedCopyIsSkippedInsteadOfHandedOut) {
    PoolableObject* first = Next();
    for (int i = 0; i < 9; ++i) Next()->SetAsActive();
    Destroy(first->gameObject());
    scene().FlushDestroyed();
    PoolableObject* next = Next();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Size(), 11u);
}

}  // namespace
