#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonDocument.h"

namespace Engine {

// Builds the JSON tree from the parser's events, as nlohmann's own parser does, and also notices
// what that parser lets pass silently: a key given twice in one object, where only one value
// would survive. Each such key is kept as a JSON pointer.
class JsonTreeBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit JsonTreeBuilder(Json& root) : _root(root) {}

    const std::vector<std::string>& duplicateKeys() const { return _duplicates; }
    // Set when the text does not parse: the byte offset and the parser's message.
    bool failed() const { return _failed; }
    std::size_t errorOffset() const { return _errorOffset; }
    const std::string& errorMessage() const { return _errorMessage; }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& key) override;
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override;

private:
    struct Frame {
        Json* node;
        std::string key;  // objects: the key whose value comes next
    };

    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }
    Json& Place(Json value);
    bool Open(Json container) {
        _stack.push_back({&Place(std::move(container)), {}});
        return true;
    }
    bool Close() {
        _stack.pop_back();
        return true;
    }

    Json& _root;
    std::vector<Frame> _stack;
    std::vector<std::string> _duplicates;
    bool _failed = false;
    std::size_t _errorOffset = 0;
    std::string _errorMessage;
};

}  // namespace Engine
