/*
 * Reads a parsed JSON tree into a record's fields as the record visits them, keeping the old value
 * where nothing fitting is stored. Parse() refuses deep nesting before building the tree; then
 * each field call asks Next() for its node, converts it, and reports a misfit through Unread(),
 * while an absent field passes silently. BeginList() and BeginRecord() push the node that later
 * calls search, and the matching End calls pop it. The stack points into the tree, so the tree
 * must outlive the reading and stay unchanged.
 */
#include "GameSaverRuntime/JsonRecordReader.h"

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "engine/math/FloatRange.h"

namespace Quillfen::GameSaver {

namespace {
// Counts brackets outside strings, so that a hostile file is refused before the parser sees it.
bool NestsWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that an escaped quote does not end the string
                // and brackets after it are still taken as text.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// Follows the parser through the text and notes every key its object already holds: the parsed
// tree keeps only one of them, so afterwards nothing would tell.
class RepeatedKeyFinder {
public:
    explicit RepeatedKeyFinder(std::vector<std::string>& found) : _found(found) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start: _open.push_back({true, {}, {}, 0}); break;
            case Event::array_start: _open.push_back({false, {}, {}, 0}); break;
            case Event::key:
                _open.back().key = parsed.get<std::string>();
                // insert() reports false for a key this object already holds. In
                // {"a":[{"x":1},{"x":1,"x":2}]} the second x of the second element is noted as
                // a[1].x.
                if (!_open.back().keys.insert(_open.back().key).second) _found.push_back(Path());
                break;
            case Event::object_end:
            case Event::array_end:
                _open.pop_back();
                // Popped first, so that the finished object or array counts as an element of the
                // array around it, not of itself.
                CountElement();
                break;
            case Event::value: CountElement(); break;
        }
        return true;
    }

private:
    struct Open {
        bool object;
        std::set<std::string> keys;
        std::string key;
        std::size_t elements;
    };

    void CountElement() {
        if (!_open.empty() && !_open.back().object) ++_open.back().elements;
    }
    std::string Path() const {
        std::string path;
        for (const Open& open : _open) {
            if (open.object)
                path += (path.empty() ? "" : ".") + open.key;
            else
                path += "[" + std::to_string(open.elements) + "]";
        }
        return path;
    }

    std::vector<std::string>& _found;
    std::vector<Open> _open;
};
}  // namespace

bool JsonRecordReader::Parse(std::string_view text, nlohmann::json& root,
                             std::vector<std::string>* repeatedKeys) {
    if (!NestsWithin(text, maxDepth)) return false;
    if (repeatedKeys) {
        repeatedKeys->clear();
        root = nlohmann::json::parse(text, RepeatedKeyFinder(*repeatedKeys), false);
    } else {
        root = nlohmann::json::parse(text, nullptr, false);
    }
    return !root.is_discarded();
}

// Finds the node for the next field and sets _path, which Unread() uses, even when it returns
// nullptr. A name looks in the open object; a null name takes the next element of the open array
// and moves on, so elements must be visited in order.
const nlohmann::json* JsonRecordReader::Next(const char* name) {
    Open& open = _open.back();
    if (name) {
        _path = open.path.empty() ? std::string(name) : open.path + "." + name;
        if (!open.node->is_object()) return nullptr;
        auto it = open.node->find(name);
        return it == open.node->end() ? nullptr : &*it;
    }
    _path = open.path + "[" + std::to_string(open.nextElement) + "]";
    if (!open.node->is_array() || open.nextElement >= open.node->size()) {
        // A fixed-size array longer than its stored list keeps its remaining values.
        return nullptr;
    }
    return &(*open.node)[open.nextElement++];
}

// Must come before another Next(), which would replace the path. A key adds the component, as in
// pos.x.
void JsonRecordReader::Unread(const char* key) {
    _unread.push_back(key ? _path + "." + key : _path);
}

bool JsonRecordReader::ReadFloat(const nlohmann::json& node, float& value) {
    if (node.is_number()) {
        const std::optional<float> narrowed = Engine::NarrowToFloat(node.get<double>());
        if (narrowed) value = *narrowed;
        return narrowed.has_value();
    }
    // JSON has no literal for these three values, so they are accepted as strings; the spelling
    // must match exactly.
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        if (text == "Infinity")
            value = std::numeric_limits<float>::infinity();
        else if (text == "-Infinity")
            value = -std::numeric_limits<float>::infinity();
        else if (text == "NaN")
            value = std::numeric_limits<float>::quiet_NaN();
        else
            return false;
        return true;
    }
    return false;
}

bool JsonRecordReader::ReadInt(const nlohmann::json& node, int& value) {
    // Must be tested first: is_number_integer() is also true for unsigned numbers, and reading
    // 18446744073709551615 as a signed 64-bit integer would give -1, which passes the range check.
    if (node.is_number_unsigned()) {
        const auto n = node.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT_MAX)) return false;
        value = static_cast<int>(n);
        return true;
    }
    if (node.is_number_integer()) {
        const auto n = node.get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) return false;
        value = static_cast<int>(n);
        return true;
    }
    if (node.is_number_float()) {
        const double n = node.get<double>();
        // A whole number written as a float is taken: 3.0 gives 3, while 3.5 and 3e9 leave value
        // unchanged and return false.
        if (n != std::floor(n) || n < INT_MIN || n > INT_MAX) return false;
        value = static_cast<int>(n);
        return true;
    }
    return false;
}

void JsonRecordReader::Bool(const char* name, bool& value) {
    if (const nlohmann::json* node = Next(name)) {
        // The numbers 0 and 1 are also read as false and true; 2 is reported and the field keeps
        // its value.
        int number = 0;
        if (node->is_boolean())
            value = node->get<bool>();
        else if (node->is_number() && ReadInt(*node, number) && (number == 0 || number == 1))
            value = number == 1;
        else
            Unread();
    }
}

void JsonRecordReader::Int(const char* name, int& value) {
    if (const nlohmann::json* node = Next(name))
        if (!ReadInt(*node, value)) Unread();
}

void JsonRecordReader::Float(const char* name, float& value) {
    if (const nlohmann::json* node = Next(name))
        if (!ReadFloat(*node, value)) Unread();
}

void JsonRecordReader::String(const char* name, std::string& value) {
    if (const nlohmann::json* node = Next(name)) {
        if (node->is_string())
            value = node->get<std::string>();
        else
            Unread();
    }
}

void JsonRecordReader::Enum(const char* name, long long& value, const char* const*) {
    if (const nlohmann::json* node = Next(name)) {
        int n = 0;
        if (ReadInt(*node, n))
            value = n;
        else
            Unread();
    }
}

template <class N>
void JsonRecordReader::Components(const char* name, const char* const* keys, N* values) {
    const nlohmann::json* node = Next(name);
    if (!node) return;
    if (!node->is_object()) {
        Unread();
        return;
    }
    for (int i = 0; keys[i]; ++i) {
        auto it = node->find(keys[i]);
        // A missing component keeps its value without a report; a misfit, such as true stored in
        // y, is reported alone and the others are still read.
        if (it == node->end()) continue;
        bool ok = false;
        if constexpr (std::is_same_v<N, int>) {
            ok = ReadInt(*it, values[i]);
        } else {
            ok = ReadFloat(*it, values[i]);
        }
        if (!ok) Unread(keys[i]);
    }
}

void JsonRecordReader::FloatComponents(const char* name, const char* const* keys, float* values) {
    Components(name, keys, values);
}
void JsonRecordReader::IntComponents(const char* name, const char* const* keys, int* values) {
    Components(name, keys, values);
}

// A reference is not restored from JSON: a stored node of whatever kind is reported and the
// reference stays as it was.
void JsonRecordReader::RefField(const char* name, Engine::RefBase&, const RefTarget&) {
    if (Next(name)) Unread();
}

bool JsonRecordReader::BeginList(const char* name, std::size_t& size, bool resizable) {
    const nlohmann::json* node = Next(name);
    if (!node) return false;
    // A fixed-length array keeps its length: a stored list of another length does not fit it.
    if (!node->is_array() || (!resizable && node->size() != size)) {
        Unread();
        return false;
    }
    // For a resizable list the caller gets the stored length here. EndList() may follow only a
    // true result, since the refusals above push nothing.
    size = node->size();
    _open.push_back({node, 0, _path});
    return true;
}

void JsonRecordReader::EndList() {
    _open.pop_back();
}

bool JsonRecordReader::BeginRecord(const char* name) {
    const nlohmann::json* node = Next(name);
    if (!node) return false;
    if (!node->is_object()) {
        Unread();
        return false;
    }
    // _path is copied because the fields inside the record will overwrite it.
    _open.push_back({node, 0, _path});
    return true;
}

void JsonRecordReader::EndRecord() {
    _open.pop_back();
}

}  // namespace Quillfen::GameSaver
