#pragma once

#include <string>
#include <vector>

namespace Engine {

// One mistake in a content file, located for the designer who has to fix it: the file, a JSON
// pointer into it (or "line L, column C" when the text does not parse) and what was expected.
struct ContentError {
    std::string file;
    std::string location;
    std::string message;

    // "content/templates/Zombie.json: /components/2/fields/_hp: expected a number, got \"ten\""
    std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

// Every error on its own line, in the order found.
std::string ToString(const ContentErrors& errors);

}  // namespace Engine
