#pragma once

#include <gtest/gtest.h>

#include "engine/assets/JsonFieldReader.h"

namespace GameTest {

// Sets a component's designer fields from the JSON a content file would hold for them.
template <class C>
void SetFields(C& component, const Engine::Json& fields) {
    Engine::ContentErrors errors;
    Engine::JsonFieldReader reader("test", errors, {});
    reader.Read(fields, "", [&](Engine::FieldVisitor& v) { component.Fields(v); });
    EXPECT_TRUE(errors.empty()) << Engine::ToString(errors);
}

}  // namespace GameTest
