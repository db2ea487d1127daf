/*
 * Joins file, location and message with ": ", leaving out an empty location, and ends each error
 * in a list with a line break.
 */
#include "engine/assets/ContentError.h"

namespace Engine {

std::string ContentError::ToString() const {
    std::string text = file;
    if (!location.empty()) text += ": " + location;
    return text + ": " + message;
}

std::string ToString(const ContentErrors& errors) {
    std::string text;
    for (const ContentError& e : errors) text += e.ToString() + "\n";
    return text;
}

}  // namespace Engine
