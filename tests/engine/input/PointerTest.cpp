/*
 * Checks how injected pointer events reach registered handlers. Injected events wait until a frame
 * runs; a press is then offered to handlers by order until one claims it, and that owner receives
 * the drags and the release. The recording handlers write what they are told into one shared log,
 * so each test compares a whole sequence of calls. Pointer state is static, which is why the
 * fixture resets it around every test.
 */
#include "engine/input/Pointer.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/input/PointerHandler.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Pointer;
using Engine::Runtime;
using Engine::Vector2;

// Takes presses inside its rectangle and writes down what it is told.
class RecordingHandler : public Engine::PointerHandler {
public:
    // Keeps a reference to the log, so the log must outlive the handler.
    RecordingHandler(std::string name, std::vector<std::string>& log, Vector2 min, Vector2 max)
        : _name(std::move(name)), _log(log), _min(min), _max(max) {}

    // The return value decides ownership of the gesture. Refusals are logged too, which makes
    // visible who was asked and in what order. The rectangle includes its edges.
    bool OnPress(const Vector2& p) override {
        const bool inside = p.x >= _min.x && p.y >= _min.y && p.x <= _max.x && p.y <= _max.y;
        _log.push_back(_name + (inside ? " press " : " declines ") + Text(p));
        return inside;
    }
    void OnDrag(const Vector2& p) override { _log.push_back(_name + " drag " + Text(p)); }
    void OnRelease(const Vector2& p) override { _log.push_back(_name + " release " + Text(p)); }

private:
    // The cast drops fractions, so positions in these tests are whole numbers.
    static std::string Text(const Vector2& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    std::string _name;
    std::vector<std::string>& _log;
    Vector2 _min;
    Vector2 _max;
};

class PointerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Pointer::Reset();
    }
    void TearDown() override {
        // Handlers are unregistered while they still exist, since the fixture's members are
        // destroyed only after TearDown. A test may already have removed one itself, so
        // RemoveHandler has to accept a handler that is no longer registered.
        for (RecordingHandler* h : _added) Pointer::RemoveHandler(*h);
        Pointer::Reset();
        EngineFixture::TearDown();
    }
    // Each handler has its own allocation, so its address stays valid for Pointer and for the
    // returned reference when the vector grows.
    RecordingHandler& Add(const char* name, int order, Vector2 min, Vector2 max) {
        _handlers.push_back(std::make_unique<RecordingHandler>(name, log, min, max));
        Pointer::AddHandler(*_handlers.back(), order);
        _added.push_back(_handlers.back().get());
        return *_handlers.back();
    }
    static void Frame() { Runtime::Frame(0.016f); }

    // Declared before the handlers, and therefore destroyed after them, because they refer to it.
    std::vector<std::string> log;

private:
    std::vector<std::unique_ptr<RecordingHandler>> _handlers;
    std::vector<RecordingHandler*> _added;
};

TEST_F(PointerTest, PressDragsEveryLaterFrameThenReleases) {
    Add("world", Pointer::worldOrder, {0, 0}, {1000, 1000});
    Pointer::InjectPress({10, 20});
    EXPECT_FALSE(Pointer::pressed());  // nothing happens before the frame's input phase
    Frame();
    EXPECT_TRUE(Pointer::pressed());
    EXPECT_EQ(Pointer::position(), (Vector2{10, 20}));
    Frame();  // held without moving still drags
    Pointer::InjectMove({30, 40});
    Pointer::InjectMove({50, 60});
    Frame();  // one drag per frame, at the latest position
    // The frame with the release reports no drag, although the position changes from 50,60 to
    // 55,65. The extra frame afterwards shows that dragging has stopped.
    Pointer::InjectRelease({55, 65});
    Frame();
    Frame();
    EXPECT_FALSE(Pointer::pressed());
    EXPECT_EQ(Pointer::position(), (Vector2{55, 65}));
    const std::vector<std::string> expected = {"world press 10,20", "world drag 10,20", "world drag 50,60",
                                               "world release 55,65"};
    EXPECT_EQ(log, expected);
}

TEST_F(PointerTest, AUiHandlerAheadOfTheWorldTakesPressesOverItsRectangle) {
    // Added after the world picker, yet asked first because of its order.
    Add("world", Pointer::worldOrder, {0, 0}, {1000, 1000});
    Add("button", Pointer::uiOrder, {100, 100}, {200, 150});

    // This point lies in both rectangles. Once the button claims the press the world is not even
    // asked, so no "world declines" entry appears.
    Pointer::InjectPress({150, 120});
    Frame();
    Pointer::InjectRelease({150, 120});
    Frame();
    Pointer::InjectPress({500, 500});
    Frame();
    Frame();
    Pointer::InjectRelease({520, 480});
    Frame();
    const std::vector<std::string> expected = {"button press 150,120",    "button release 150,120",
                                               "button declines 500,500", "world press 500,500",
                                               "world drag 500,500",      "world release 520,480"};
    EXPECT_EQ(log, expected);
}

TEST_F(PointerTest, EventsOfOneFrameAreHandledInOrder) {
    Add("world", Pointer::worldOrder, {0, 0}, {1000, 1000});
    // A tap between two frames, then a press with its release lost.
    Pointer::InjectPress({1, 1});
    Pointer::InjectRelease({2, 2});
    Pointer::InjectPress({3, 3});
    Frame();
    // The pointer is still held from 3,3, so this press first ends the old gesture with a release
    // at the new position, 4,4, and then starts another one there.
    Pointer::InjectPress({4, 4});
    Frame();
    Pointer::InjectRelease({5, 5});
    Pointer::InjectRelease({6, 6});  // a release without a press changes only the position
    Frame();
    const std::vector<std::string> expected = {"world press 1,1",   "world release 2,2", "world press 3,3",
                                               "world release 4,4", "world press 4,4",   "world release 5,5"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Pointer::position(), (Vector2{6, 6}));
}

TEST_F(PointerTest, UnclaimedPressesAndRemovedOwnersGetNothingMore) {
    RecordingHandler& world = Add("world", Pointer::worldOrder, {0, 0}, {100, 100});
    Pointer::InjectPress({500, 500});  // over nothing
    Frame();
    Frame();
    EXPECT_TRUE(Pointer::pressed());
    // The release is over the world handler, yet it hears nothing: ownership is settled at the
    // press, and nobody claimed that one.
    Pointer::InjectRelease({50, 50});
    Frame();

    Pointer::InjectPress({50, 50});
    Frame();
    // Removing the owner in the middle of a gesture ends its calls at once: no drag in the next
    // frame and no release later.
    Pointer::RemoveHandler(world);
    Frame();
    Pointer::InjectRelease({50, 50});
    Frame();
    const std::vector<std::string> expected = {"world declines 500,500", "world press 50,50"};
    EXPECT_EQ(log, expected);

    // A position that is not a number is refused by the inject call itself, not later in the
    // frame.
    EXPECT_THROW(Pointer::InjectMove({std::numeric_limits<float>::quiet_NaN(), 0}), Engine::ArgumentError);
    RecordingHandler& twice = Add("twice", 0, {}, {});
    // A different order does not make it a different registration; the same handler cannot be
    // added twice.
    EXPECT_THROW(Pointer::AddHandler(twice, 1), Engine::ArgumentError);
}

}  // namespace
