/*
 * Checks that component and asset classes can be found by the plain names content uses, and that a
 * found entry creates an object of the right class. An asset class that was never declared must
 * instead throw on a typed lookup, and stay unknown to both registries afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "tests/engine/assets/ContentTestTypes.h"

namespace RegistrationTest {

// A data asset whose class no one declares.
struct Undeclared {
    int value = 0;
    void Fields(Engine::FieldVisitor& v) { v("value", value); }
};

}  // namespace RegistrationTest

namespace {

using Engine::AssetRegistry;
using Engine::ComponentRegistry;

TEST(Registration, AClassDeclaredBesideItIsFoundByTheNameContentGivesIt) {
    const ComponentRegistry::Entry* probe = ComponentRegistry::Find("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->type, &Engine::ComponentType::Of<ContentTest::Probe>());
    EXPECT_NE(dynamic_cast<ContentTest::Probe*>(probe->create().get()), nullptr);

    const AssetRegistry::Entry* tuning = AssetRegistry::Find("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->qualifiedName, Engine::QualifiedTypeName<ContentTest::Tuning>());
    // The pointer read on the next line belongs to this holder, so it has to stay in scope until
    // the speed is checked.
    const auto made = tuning->make();
    EXPECT_EQ(static_cast<ContentTest::Tuning*>(made.get())->speed, 1.0f);
}

TEST(Registration, LookingUpAClassNeverDeclaredIsAnErrorAndRegistersNothing) {
    try {
        (void)Engine::Resources::LoadAsset<RegistrationTest::Undeclared>("Anything");
        // FAIL returns from the test, so the registry lookups below run only once the exception
        // has been thrown and caught.
        FAIL() << "an undeclared asset class was looked up without an error";
    } catch (const std::logic_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("RegistrationTest::Undeclared"), std::string::npos) << message;
        EXPECT_NE(message.find("HALVORN_ASSET"), std::string::npos) << message;
    }
    // One string serves both lookups. The messages differ in "asset" and "component", so text left
    // from the first can't satisfy the second check.
    std::string error;
    EXPECT_EQ(AssetRegistry::Find("Undeclared", &error), nullptr);
    EXPECT_NE(error.find("unknown asset type \"Undeclared\""), std::string::npos) << error;
    EXPECT_EQ(ComponentRegistry::Find("Undeclared", &error), nullptr);
    EXPECT_NE(error.find("unknown component type \"Undeclared\""), std::string::npos) << error;
}

}  // namespace
