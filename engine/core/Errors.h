#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Using a reference whose target was destroyed or never set.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An argument the engine cannot act on: a bad layer, a parent that is a descendant, ...
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Engine
