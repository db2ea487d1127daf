/*
 * Checks events whose handlers are bound in content: JSON names an object, a component, a method
 * and perhaps an argument, and raising the event calls that method. Trip owns the events and Tally
 * records the calls it receives, so the tests load a template or scene, raise an event and compare
 * Tally's list. They cover copies of templates, targets that are gone or throw, switching objects
 * on and off, button clicks and writing bindings back. A table at the end lists bindings that
 * loading must reject, with the path of each error.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentWriter.h"
#include "engine/assets/Templates.h"
#include "engine/core/ContentEvent.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "tests/support/ContentFixture.h"

namespace ContentTest {

// What content binds to: a few methods of each argument kind, recording their calls.
class Tally : public Engine::Component {
public:
    // One entry per call, with the argument in the text, so a single comparison checks the order,
    // number and values of the calls.
    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    // The object comes either from the binding's argument, given as a path, or from the event
    // itself when the binding has no argument.
    void Touch(Engine::GameObject& o) { calls.push_back("Touch " + o.name()); }
    // Throws without recording anything, so it leaves no entry in calls.
    void Fail() { throw std::runtime_error("out of order"); }
    // Content can call only what is listed here, under the given names. The order matters too: the
    // error for an unknown method lists them as Ping, Add, Say, Touch, Fail.
    void Methods(Engine::MethodList& m) override {
        m("Ping", &Tally::Ping);
        m("Add", &Tally::Add);
        m("Say", &Tally::Say);
        m("Touch", &Tally::Touch);
        m("Fail", &Tally::Fail);
    }
};

// What raises: an event without a value and one that passes the object it met.
class Trip : public Engine::Component {
public:
    // Passes nothing, so a bound method that takes a value needs an "argument" in the content.
    Engine::ContentEvent<> onFire;
    // Passes the object on to bound methods that take one and have no argument of their own.
    Engine::ContentEvent<Engine::GameObject&> onMeet;
    void Fields(Engine::FieldVisitor& v) override {
        // The name is the key in the JSON and also appears in the log when a target is gone.
        v("onFire", onFire);
        v("onMeet", onMeet);
    }
};

HALVORN_COMPONENT(Tally);
HALVORN_COMPONENT(Trip);

namespace {

using Engine::GameObject;

// A trap: its trip wire fires the tally on its own child and the one in the scene's HUD.
const char* const trapTemplate = R"({
  "components": [{"type": "Trip", "fields": {
    "onFire": [
      {"object": "Trap/Counter", "component": "Tally", "method": "Add", "argument": 5},
      {"object": "Trap/Counter", "component": "Tally", "method": "Ping"},
      {"object": "Trap/Counter", "component": "Tally", "method": "Touch", "argument": "Trap"}
    ],
    "onMeet": [
      {"object": "Trap/Counter", "component": "Tally", "method": "Touch"},
      {"object": "Trap/Counter", "component": "Tally", "method": "Say", "argument": "met"}
    ]}}],
  "children": [{"name": "Counter", "components": [{"type": "Tally"}]}]
})";

class ContentEvents : public ContentFixture {
protected:
    // Expects an object built from trapTemplate, whose first child carries the Tally. It serves
    // for the template and its copies alike, which lets a test compare the two.
    static Tally& CounterOf(GameObject& trap) {
        return *trap.transform().GetChild(0).gameObject().GetComponent<Tally>();
    }
};

TEST_F(ContentEvents, ACopiedTemplateCallsItsOwnPartsInOrderThenCodeHandlers) {
    Write("templates/Trap.json", trapTemplate);
    // ASSERT rather than EXPECT, because the lines below dereference what the load should have
    // created.
    ASSERT_EQ(Load(), std::vector<std::string>{});
    GameObject& copy = Engine::Instantiate(*Engine::Templates::Find("Trap"));
    Trip& trip = *copy.GetComponent<Trip>();
    std::vector<std::string> order;
    trip.onFire += [&] { order.push_back("code"); };

    trip.onFire();
    // The template's bindings say Trap/Counter, yet the calls arrive at the copy's child:
    // references inside a template follow the copy. The entries are in the order of the JSON list.
    EXPECT_EQ(CounterOf(copy).calls, (std::vector<std::string>{"Add 5", "Ping", "Touch Trap"}));
    EXPECT_EQ(order, std::vector<std::string>{"code"});
    EXPECT_TRUE(CounterOf(*Engine::Templates::Find("Trap")).calls.empty()) << "the template was called";

    // An object outside the trap, so its name in the list can only have come from the event's
    // value.
    GameObject& stranger = scene().CreateObject("Stranger");
    // Drops the three onFire entries, so that the next comparison sees onMeet alone.
    CounterOf(copy).calls.clear();
    trip.onMeet(stranger);
    // Touch has no argument in the content and gets the stranger; Say has one and gets "met"
    // instead of the event's value.
    EXPECT_EQ(CounterOf(copy).calls, (std::vector<std::string>{"Touch Stranger", "Say met"}));
}

TEST_F(ContentEvents, AGoneTargetIsSkippedWithAWarningAndAThrowingOneIsLogged) {
    Write("scenes/Field.json", R"({"index": 0, "objects": [
      {"name": "Wire", "components": [{"type": "Trip", "fields": {"onFire": [
        {"object": "Left", "component": "Tally", "method": "Ping"},
        {"object": "Right", "component": "Tally", "method": "Fail"},
        {"object": "Right", "component": "Tally", "method": "Add", "argument": 1}]}}]},
      {"name": "Left", "components": [{"type": "Tally"}]},
      {"name": "Right", "components": [{"type": "Tally"}]}]})");
    ASSERT_EQ(Load(), std::vector<std::string>{});
    Engine::Scene& field = Engine::SceneManager::LoadSceneNow(0);
    GameObject* left = field.Find("Left");
    Engine::Destroy(*left);
    // Lets one frame of zero length pass after Destroy, so that the target is gone when the event
    // is raised.
    Engine::Runtime::Frame(0.0f);
    // Created just before the event, so that the lines searched below belong to it.
    Engine::LogCapture log;

    field.Find("Wire")->GetComponent<Trip>()->onFire();
    EXPECT_TRUE(log.Contains("onFire: the bound Tally.Ping of \"Left\" is gone; skipped"))
        << log.lines().size();
    // The text after the colon is the message of the exception thrown by Fail.
    EXPECT_TRUE(log.Contains("Right (Tally.Fail): out of order"));
    // Add is bound last, behind the gone target and the throwing one, so its entry proves that
    // neither stops the rest of the list.
    EXPECT_EQ(field.Find("Right")->GetComponent<Tally>()->calls, std::vector<std::string>{"Add 1"});
}

// "GameObject" in place of a component type addresses the object itself. Each child starts in the
// state opposite to the one its binding sets, so both calls have a visible effect.
TEST_F(ContentEvents, AnObjectItselfIsSwitchedOnAndOffByName) {
    Write("templates/Lamp.json", R"({"components": [{"type": "Trip", "fields": {"onFire": [
      {"object": "Lamp/Glow", "component": "GameObject", "method": "SetActive", "argument": false},
      {"object": "Lamp/Spark", "component": "GameObject", "method": "SetActive", "argument": true}]}}],
      "children": [{"name": "Glow"}, {"name": "Spark", "active": false}]})");
    ASSERT_EQ(Load(), std::vector<std::string>{});
    GameObject& lamp = Engine::Instantiate(*Engine::Templates::Find("Lamp"));
    lamp.GetComponent<Trip>()->onFire();
    EXPECT_FALSE(lamp.transform().GetChild(0).gameObject().activeSelf());
    EXPECT_TRUE(lamp.transform().GetChild(1).gameObject().activeSelf());
    // Spark is still off in the template, so the event changed only the copy.
    EXPECT_FALSE(Engine::Templates::Find("Lamp")->transform().GetChild(1).gameObject().activeSelf());
}

TEST_F(ContentEvents, AButtonClickIsBoundInContent) {
    Write("scenes/Menu.json", R"({"index": 0, "objects": [
      {"name": "Play", "components": [{"type": "Button", "fields": {"onClick": [
        {"object": "Shop", "component": "Tally", "method": "Say", "argument": "clicked"}]}}]},
      {"name": "Shop", "components": [{"type": "Tally"}]}]})");
    ASSERT_EQ(Load(), std::vector<std::string>{});
    Engine::Scene& menu = Engine::SceneManager::LoadSceneNow(0);
    auto& button = *menu.Find("Play")->GetComponent<Engine::UI::Button>();
    button.OnWidgetPress({0, 0});
    // A press followed by a release makes the click; the single entry expected below shows that
    // the pair raises onClick once.
    button.OnWidgetRelease({0, 0}, true);
    EXPECT_EQ(menu.Find("Shop")->GetComponent<Tally>()->calls, std::vector<std::string>{"Say clicked"});
}

TEST_F(ContentEvents, BindingsAreWrittenBackAsTheyWereRead) {
    Write("templates/Trap.json", trapTemplate);
    ASSERT_EQ(Load(), std::vector<std::string>{});
    const Engine::OrderedJson written =
        Engine::ContentWriter::WriteTemplate(*Engine::Templates::Find("Trap"));
    // Compares parsed JSON, so the layout of trapTemplate does not matter. Bindings without an
    // argument have to be written without one, or the two sides would differ.
    EXPECT_EQ(written["components"][0]["fields"],
              Engine::OrderedJson::parse(trapTemplate)["components"][0]["fields"]);
}

struct BadBinding {
    const char* what;
    // A complete JSON object, pasted in as the second element of onMeet.
    const char* binding;
    // The rest of the message after /onMeet/1, so it starts with a slash and the key at fault.
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const BadBinding& b) {
    return out << b.what;
}

class ContentEventErrors : public ContentFixture, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(ContentEventErrors, AreReportedWhereTheBindingIs) {
    // A valid binding comes first, so the bad one has index 1 and the path has to show it. The
    // Tally stands after the Trip that refers to it, so bindings may name components further down
    // the list.
    Write("templates/Trap.json", std::string(R"({"components": [{"type": "Trip", "fields": {"onMeet": [)") +
                                     R"({"object": "Trap", "component": "Tally", "method": "Ping"}, )" +
                                     GetParam().binding + R"(]}}, {"type": "Tally"}]})");
    EXPECT_EQ(Load(), std::vector<std::string>{"content/templates/Trap.json: /components/0/fields/onMeet/1" +
                                               GetParam().error});
}

// Pong is close to Ping and gets a suggestion, while Explode is near nothing and gets the whole
// list. A wrong argument is reported at /argument, but a missing one at /method, since there is no
// such key to point to: onMeet would pass a GameObject where Add takes a whole number. Button is a
// known type that the object lacks, Taly is no type at all, and the two get different messages.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentEventErrors,
    ::testing::Values(
        BadBinding{"unknown method", R"({"object": "Trap", "component": "Tally", "method": "Pong"})",
                   R"(/method: Tally has no method "Pong" that content can call; did you mean Ping?)"},
        BadBinding{
            "unknown method, nothing near",
            R"({"object": "Trap", "component": "Tally", "method": "Explode"})",
            R"(/method: Tally has no method "Explode" that content can call; its methods are Ping, Add, )"
            R"(Say, Touch, Fail)"},
        BadBinding{"wrong argument kind",
                   R"({"object": "Trap", "component": "Tally", "method": "Add", "argument": "x"})",
                   R"(/argument: expected a whole number (what Add takes), got "x")"},
        BadBinding{
            "argument missing", R"({"object": "Trap", "component": "Tally", "method": "Add"})",
            R"(/method: Add takes a whole number, but this event passes a GameObject: give the value as "argument")"},
        BadBinding{"argument for a method without one",
                   R"({"object": "Trap", "component": "Tally", "method": "Ping", "argument": 1})",
                   R"(/argument: Ping takes no argument)"},
        BadBinding{"dangling object", R"({"object": "Trap/Nothing", "component": "Tally", "method": "Ping"})",
                   R"(/object: cannot find "Trap/Nothing": "Trap" has no child named "Nothing")"},
        BadBinding{"dangling object argument",
                   R"({"object": "Trap", "component": "Tally", "method": "Touch", "argument": "Trap/X"})",
                   R"(/argument: cannot find "Trap/X": "Trap" has no child named "X")"},
        BadBinding{
            "component not on the object", R"({"object": "Trap", "component": "Button", "method": "Ping"})",
            R"(/component: "Trap" has no Button component; its components are Transform, Trip, Tally)"},
        BadBinding{
            "what a game object cannot do",
            R"({"object": "Trap", "component": "GameObject", "method": "SetActiv", "argument": true})",
            R"(/method: GameObject has no method "SetActiv" that content can call; did you mean SetActive?)"},
        BadBinding{"unknown component type", R"({"object": "Trap", "component": "Taly", "method": "Ping"})",
                   R"(/component: unknown component type "Taly"; did you mean Tally?)"},
        BadBinding{"missing method", R"({"object": "Trap", "component": "Tally"})",
                   R"(/method: missing: name the method to call)"},
        BadBinding{"unknown key", R"({"object": "Trap", "component": "Tally", "method": "Ping", "arg": 1})",
                   R"(/arg: unknown key; a binding has object, component, method and argument)"}));

}  // namespace
}  // namespace ContentTest
