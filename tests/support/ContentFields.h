#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/JsonFieldReader.h"

namespace GameTest {

// Reads a component's designer fields from the JSON a content file would hold for them.
template <class C>
Engine::ContentErrors ReadFields(C& component, const Engine::Json& fields) {
    Engine::ContentErrors errors;
    const std::string file = "test";  // the reader keeps a reference to the name
    Engine::JsonFieldReader reader(file, errors, {});
    reader.Read(fields, "", [&](Engine::FieldVisitor& v) { component.Fields(v); });
    return errors;
}

// The same, for fields that must read without an error.
template <class C>
void SetFields(C& component, const Engine::Json& fields) {
    const Engine::ContentErrors errors = ReadFields(component, fields);
    EXPECT_TRUE(errors.empty()) << Engine::ToString(errors);
}

}  // namespace GameTest
