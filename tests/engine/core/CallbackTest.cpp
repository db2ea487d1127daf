/*
 * Exercises a callback that holds a list of handlers: raising it, replacing or copying the list,
 * taking handlers out, and listing the objects they are bound to. Counter objects made in the
 * fixture's scene serve as bound targets, and lambdas capturing locals record what ran. The last
 * tests cover a handler that grows the list during a raise and an event whose raising and
 * assigning are kept for its owner class.
 */
#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/Runtime.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class Counter : public Component {
public:
    int hits = 0;
    int Hit(int amount) {
        hits += amount;
        return hits;
    }
    // Has the signature of Hit, so a handler bound to it differs from one bound to Hit in nothing
    // but the method.
    int Twice(int amount) { return Hit(amount * 2); }
};

class CallbackTest : public EngineTest::EngineFixture {};

TEST_F(CallbackTest, RaisingCallsEveryHandlerInOrderAndYieldsTheLastValue) {
    std::vector<int> order;
    Callback<int(int)> cb;
    EXPECT_TRUE(cb.empty());
    EXPECT_EQ(cb(1), 0);  // nothing attached: a value-initialised result
    cb += [&](int x) {
        order.push_back(1);
        return x + 1;
    };
    cb += [&](int x) {
        order.push_back(2);
        return x * 10;
    };
    EXPECT_EQ(cb(3), 30);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(CallbackTest, AssignmentReplacesTheListAndCopiesCopyTheHandlers) {
    int a = 0, b = 0;
    Callback<void()> cb;
    cb = [&] { ++a; };
    cb += [&] { ++a; };
    // The copy has its own two handlers, so the assignment below leaves it alone; raising it adds
    // 2 to a, while cb adds 1 to b.
    Callback<void()> copy = cb;
    cb = [&] { ++b; };
    cb();
    copy();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(cb.size(), 1u);
    EXPECT_EQ(copy.size(), 2u);
}

TEST_F(CallbackTest, UnsubscribeRemovesOnlyAMatchingHandler) {
    Counter& c = scene().CreateObject("counter").AddComponent<Counter>();
    Counter& other = scene().CreateObject("other").AddComponent<Counter>();
    Callback<int(int)> cb;
    // Kept as a Handler so that the very same callable can be given to += and later to -=.
    auto lambda = Callback<int(int)>::Handler([](int) { return -1; });
    cb += Bind(c, &Counter::Hit);
    cb += Bind(other, &Counter::Hit);
    cb += lambda;
    cb -= [](int) { return -1; };  // a different callable, even if it looks the same
    EXPECT_EQ(cb.size(), 3u);
    cb -= Bind(c, &Counter::Twice);  // same object, other method
    cb -= Bind(other, &Counter::Hit);
    EXPECT_EQ(cb.size(), 2u);
    cb -= lambda;
    EXPECT_EQ(cb(5), 5);
    EXPECT_EQ(c.hits, 5);
    EXPECT_EQ(other.hits, 0);
}

TEST_F(CallbackTest, BoundHandlersTellTheirLiveTargets) {
    GameObject& ao = scene().CreateObject("a");
    Counter& a = ao.AddComponent<Counter>();
    Counter& b = scene().CreateObject("b").AddComponent<Counter>();
    Callback<int(int)> cb;
    cb += Bind(a, &Counter::Hit);
    cb += [](int x) { return x; };
    cb += Bind(b, &Counter::Hit);
    auto targets = cb.Targets();
    // Three handlers but two targets: the plain lambda is bound to no object.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].get(), &a);
    EXPECT_EQ(targets[1].get(), &b);
    EXPECT_TRUE(cb.Contains(Bind(b, &Counter::Hit)));

    Destroy(ao);
    Runtime::Frame(0.0f);
    targets = cb.Targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].get(), &b);
    EXPECT_THROW(cb(1), MissingReferenceError);  // a handler into a destroyed object is an error
}

TEST_F(CallbackTest, AHandlerChangingTheListAffectsTheNextRaiseNotThisOne) {
    int calls = 0;
    Callback<void()> cb;
    cb += [&] {
        ++calls;
        cb += [&] { ++calls; };
    };
    cb();
    EXPECT_EQ(calls, 1);
    cb();
    // The second raise runs the original handler and the one added by the first, 1 + 2 = 3; the
    // one it adds itself waits.
    EXPECT_EQ(calls, 3);
}

class Owner {
public:
    Event<Owner, void(int)> onChanged;
    void Change(int v) { onChanged(v); }
    void Reset() {
        onChanged = [](int) {};
    }
};

TEST_F(CallbackTest, OthersMaySubscribeToAnEventButOnlyItsOwnerRaisesOrAssignsIt) {
    Owner owner;
    int seen = 0;
    owner.onChanged += [&](int v) { seen = v; };
    owner.Change(7);
    EXPECT_EQ(seen, 7);
    // Checked at compile time, since a call that compiled would already break the rule.
    static_assert(!std::is_invocable_v<Event<Owner, void(int)>&, int>, "outsiders cannot raise");
    static_assert(!std::is_assignable_v<Event<Owner, void(int)>&, Delegate<void(int)>>,
                  "outsiders cannot assign");
    owner.Reset();
    owner.Change(9);
    EXPECT_EQ(seen, 7);
}

}  // namespace
