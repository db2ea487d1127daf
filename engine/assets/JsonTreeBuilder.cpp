/*
 * Assembles a JSON tree from parser events: a key is remembered in the innermost open object, and
 * the next value lands under it, or at the end of an open array. A repeated key is recorded by its
 * pointer without stopping the parse, and its later value wins; a syntax error stops it.
 */
#include "engine/assets/detail/JsonTreeBuilder.h"

namespace Engine {

Json& JsonTreeBuilder::Place(Json value) {
    if (_stack.empty()) {
        _root = std::move(value);
        return _root;
    }
    Frame& top = _stack.back();
    if (top.node->is_array()) {
        top.node->push_back(std::move(value));
        return top.node->back();
    }
    Json& slot = (*top.node)[top.key];
    slot = std::move(value);
    return slot;
}

bool JsonTreeBuilder::key(string_t& key) {
    Frame& top = _stack.back();
    if (top.node->contains(key)) {
        std::string pointer;
        for (std::size_t i = 0; i + 1 < _stack.size(); ++i) {
            const Frame& f = _stack[i];
            pointer += '/';
            // The open element is already in its array, so its index is size - 1.
            pointer +=
                f.node->is_array() ? std::to_string(f.node->size() - 1) : JsonDocument::PointerToken(f.key);
        }
        _duplicates.push_back(pointer + "/" + JsonDocument::PointerToken(key));
    }
    top.key = std::move(key);
    return true;
}

bool JsonTreeBuilder::parse_error(std::size_t position, const std::string&,
                                  const nlohmann::detail::exception& error) {
    _failed = true;
    _errorOffset = position;
    _errorMessage = error.what();
    return false;
}

}  // namespace Engine
