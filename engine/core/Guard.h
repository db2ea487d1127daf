#pragma once

#include <exception>
#include <stdexcept>
#include <string_view>

namespace Engine {

class Component;

// One failed operation never stops the game: what escapes a moment, an engine-raised callback or
// a routine step is logged with the object's name and the engine goes on with the next call.
void ReportComponentError(const Component& c, std::string_view what, const std::exception& e);
void ReportError(std::string_view context, const std::exception& e);

template <class F>
bool RunGuarded(const Component& c, std::string_view what, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportComponentError(c, what, e);
    } catch (...) {
        ReportComponentError(c, what, std::runtime_error("unknown exception"));
    }
    return false;
}

template <class F>
bool RunGuarded(std::string_view context, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportError(context, e);
    } catch (...) {
        ReportError(context, std::runtime_error("unknown exception"));
    }
    return false;
}

}  // namespace Engine
