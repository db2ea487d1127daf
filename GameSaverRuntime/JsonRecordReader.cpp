#include "GameSaverRuntime/JsonRecordReader.h"

#include <climits>
#include <cmath>
#include <limits>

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
}  // namespace

bool JsonRecordReader::Parse(std::string_view text, nlohmann::json& root) {
    if (!NestsWithin(text, maxDepth)) return false;
    root = nlohmann::json::parse(text, nullptr, false);
    return !root.is_discarded();
}

const nlohmann::json* JsonRecordReader::Next(const char* name) {
    Open& open = _open.back();
    if (name) {
        if (!open.node->is_object()) return nullptr;
        auto it = open.node->find(name);
        return it == open.node->end() ? nullptr : &*it;
    }
    if (!open.node->is_array() || open.nextElement >= open.node->size()) {
        // A fixed-size array longer than its stored list keeps its remaining values.
        return nullptr;
    }
    return &(*open.node)[open.nextElement++];
}

bool JsonRecordReader::ReadFloat(const nlohmann::json& node, float& value) {
    if (node.is_number()) {
        value = static_cast<float>(node.get<double>());
        return true;
    }
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        if (text == "Infinity") value = std::numeric_limits<float>::infinity();
        else if (text == "-Infinity") value = -std::numeric_limits<float>::infinity();
        else if (text == "NaN") value = std::numeric_limits<float>::quiet_NaN();
        else return false;
        return true;
    }
    return false;
}

bool JsonRecordReader::ReadInt(const nlohmann::json& node, int& value) {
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
    return false;
}

void JsonRecordReader::Bool(const char* name, bool& value) {
    if (const nlohmann::json* node = Next(name)) {
        if (node->is_boolean()) value = node->get<bool>();
        else _failed = true;
    }
}

void JsonRecordReader::Int(const char* name, int& value) {
    if (const nlohmann::json* node = Next(name))
        if (!ReadInt(*node, value)) _failed = true;
}

void JsonRecordReader::Float(const char* name, float& value) {
    if (const nlohmann::json* node = Next(name))
        if (!ReadFloat(*node, value)) _failed = true;
}

void JsonRecordReader::String(const char* name, std::string& value) {
    if (const nlohmann::json* node = Next(name)) {
        if (node->is_string()) value = node->get<std::string>();
        else _failed = true;
    }
}

void JsonRecordReader::Enum(const char* name, long long& value, const char* const*) {
    if (const nlohmann::json* node = Next(name)) {
        int n = 0;
        if (ReadInt(*node, n)) value = n;
        else _failed = true;
    }
}

template <class V>
void JsonRecordReader::Components(const char* name, const char* const* keys, V& values) {
    const nlohmann::json* node = Next(name);
    if (!node) return;
    if (!node->is_object()) {
        _failed = true;
        return;
    }
    for (int i = 0; keys[i]; ++i) {
        auto it = node->find(keys[i]);
        if (it == node->end()) continue;
        bool ok = false;
        if constexpr (std::is_same_v<typename V::value_type, int>) {
            ok = ReadInt(*it, values[i]);
        } else {
            ok = ReadFloat(*it, values[i]);
        }
        if (!ok) _failed = true;
    }
}

namespace {
constexpr const char* kXY[] = {"x", "y", nullptr};
constexpr const char* kXYZ[] = {"x", "y", "z", nullptr};
constexpr const char* kXYZW[] = {"x", "y", "z", "w", nullptr};
constexpr const char* kRGBA[] = {"r", "g", "b", "a", nullptr};
}  // namespace

void JsonRecordReader::Vec2(const char* name, Engine::Vector2& value) { Components(name, kXY, value); }
void JsonRecordReader::Vec3(const char* name, Engine::Vector3& value) { Components(name, kXYZ, value); }
void JsonRecordReader::Vec2Int(const char* name, Engine::Vector2Int& value) { Components(name, kXY, value); }
void JsonRecordReader::Vec3Int(const char* name, Engine::Vector3Int& value) { Components(name, kXYZ, value); }
void JsonRecordReader::ColorField(const char* name, Engine::Color& value) {
    glm::vec4 rgba = value.ToVec4();
    Components(name, kRGBA, rgba);
    value = {rgba.r, rgba.g, rgba.b, rgba.a};
}
void JsonRecordReader::QuaternionField(const char* name, Engine::Quaternion& value) {
    glm::vec4 xyzw(value.x, value.y, value.z, value.w);
    Components(name, kXYZW, xyzw);
    value = Engine::Quaternion(xyzw.w, xyzw.x, xyzw.y, xyzw.z);
}

void JsonRecordReader::RefField(const char*, Engine::RefBase&, RefTypeCheckFn) { _failed = true; }

bool JsonRecordReader::BeginList(const char* name, std::size_t& size) {
    const nlohmann::json* node = Next(name);
    if (!node) return false;
    if (!node->is_array()) {
        _failed = true;
        return false;
    }
    size = node->size();
    _open.push_back({node, 0});
    return true;
}

void JsonRecordReader::EndList() { _open.pop_back(); }

bool JsonRecordReader::BeginRecord(const char* name) {
    const nlohmann::json* node = Next(name);
    if (!node) return false;
    if (!node->is_object()) {
        _failed = true;
        return false;
    }
    _open.push_back({node, 0});
    return true;
}

void JsonRecordReader::EndRecord() { _open.pop_back(); }

}  // namespace Quillfen::GameSaver
