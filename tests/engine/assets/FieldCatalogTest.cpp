/*
 * Checks the text that describes component and asset types, using a component whose fields carry
 * rules, a list of records and an event. All gathers the registered types, Find picks one of them
 * by name, and Describe turns it into text. Find hands back a pointer, so the vector `all` must
 * outlive it.
 */
#include <gtest/gtest.h>

#include "engine/assets/FieldCatalog.h"
#include "engine/core/ContentEvent.h"
#include "engine/core/MethodList.h"
#include "engine/reflect/Registration.h"
#include "tests/engine/assets/ContentTestTypes.h"

namespace ContentTest {

// A component with a field of each shape the reference must describe.
class Catalogued : public Engine::Component {
public:
    // Its fields appear under "_waves[].". The list is empty by default, so the printed 3 has to
    // come from Wave's own initialiser.
    struct Wave {
        int count = 3;
        std::vector<float> delays;
        void Fields(Engine::FieldVisitor& v) {
            v("count", count, Engine::AtLeast(1));
            // On a list the rule holds for each element, not for the length.
            v("delays", delays, Engine::AtLeast(0));
        }
    };
    float _angle = 45.0f;
    std::vector<Wave> _waves;
    Engine::ContentEvent<int> onScore;
    void Fields(Engine::FieldVisitor& v) override {
        v("_angle", _angle, Engine::Between(0, 180));
        v("_waves", _waves);
        v("onScore", onScore);
    }
    // Does nothing when called; its int parameter is what gets described, as "a whole number".
    void Award(int) {}
    void Methods(Engine::MethodList& m) override { m("Award", &Catalogued::Award); }
};

HALVORN_COMPONENT(Catalogued);

namespace {

TEST(FieldCatalog, DescribesEveryFieldWithItsKindRuleAndDefaultAndTheMethods) {
    const std::vector<Engine::FieldCatalog::Type> all = Engine::FieldCatalog::All();
    std::string error;
    const Engine::FieldCatalog::Type* type = Engine::FieldCatalog::Find(all, "Catalogued", error);
    ASSERT_NE(type, nullptr) << error;
    EXPECT_EQ(Engine::FieldCatalog::Describe(*type),
              "Catalogued (component, ContentTest::Catalogued)\n"
              "  _angle           a number, from 0 to 180; default 45.0\n"
              "  _waves           a list, each a record; default []\n"
              "  _waves[].count   a whole number, at least 1; default 3\n"
              "  _waves[].delays  a list, each a number, at least 0; default []\n"
              "  onScore          an event passing a whole number: a list of bindings; default []\n"
              "  methods that events can call:\n"
              "    Award (a whole number)\n");
    // Data assets are listed too, after the components.
    EXPECT_NE(Engine::FieldCatalog::Find(all, "Settings", error), nullptr);
    EXPECT_FALSE(all.back().component);
    // One letter short of a known name: the result is null, and `error` offers the nearest match.
    EXPECT_EQ(Engine::FieldCatalog::Find(all, "Catalogue", error), nullptr);
    EXPECT_EQ(error, R"(there is no component or asset type "Catalogue"; did you mean Catalogued?)");
}

}  // namespace
}  // namespace ContentTest
