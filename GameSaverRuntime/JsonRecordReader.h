#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameSaverRuntime/CompositeFieldVisitor.h"

namespace Quillfen::GameSaver {

// Reads JSON text into a record through its Fields() list. A key the text lacks keeps the record's
// constructor value and a key that names no field is ignored, so records can gain fields without
// losing old saves. Text that is not a JSON object, or nests deeper than maxDepth, is no record:
// Read then returns false.
//
// One odd value must not cost a player the whole save, so a value that does not fit its field
// (text for a number, a fraction for an integer, a number beyond the field's range, a list of the
// wrong length for a fixed one) leaves that field as it was, the field's path ("spawnGrid.values[2]")
// goes to `unreadFields`, and the rest is read. Whole numbers written as 2.0 or 1e3 are integers,
// and 0 and 1 are false and true. A key stored twice in one object keeps its last value, as JSON
// readers commonly do; its path goes to `repeatedFields`, since a save never writes one twice.
class JsonRecordReader : public CompositeFieldVisitor {
public:
    // Records nest a few levels; anything deeper is not a save and must not exhaust the stack.
    static constexpr int maxDepth = 64;

    template <class T>
    static bool Read(std::string_view text, T& record, std::vector<std::string>* unreadFields = nullptr,
                     std::vector<std::string>* repeatedFields = nullptr) {
        nlohmann::json root;
        if (!Parse(text, root, repeatedFields) || !root.is_object()) return false;
        JsonRecordReader reader(root);
        record.Fields(reader);
        if (unreadFields) *unreadFields = std::move(reader._unread);
        return true;
    }

    // Parses `text` into `root` unless it is not JSON or nests deeper than maxDepth; with
    // `repeatedKeys`, the paths of keys stored more than once in their object go there.
    static bool Parse(std::string_view text, nlohmann::json& root,
                      std::vector<std::string>* repeatedKeys = nullptr);

protected:
    void Bool(const char* name, bool& value) override;
    void Int(const char* name, int& value) override;
    void Float(const char* name, float& value) override;
    void String(const char* name, std::string& value) override;
    void Enum(const char* name, long long& value, const char* const* names) override;
    void FloatComponents(const char* name, const char* const* keys, float* values) override;
    void IntComponents(const char* name, const char* const* keys, int* values) override;
    void RefField(const char* name, Engine::RefBase& value, const RefTarget& target) override;
    bool BeginList(const char* name, std::size_t& size, bool resizable) override;
    void EndList() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

private:
    explicit JsonRecordReader(const nlohmann::json& root) { _open.push_back({&root, 0, ""}); }

    // The value for a named field of the open object, or the next element of the open list;
    // nullptr when the key is absent or the list has no more elements.
    // Sets _path to the field's path.
    const nlohmann::json* Next(const char* name);
    // Records the field at _path (or at _path + "." + key) as unread.
    void Unread(const char* key = nullptr);
    static bool ReadFloat(const nlohmann::json& node, float& value);
    static bool ReadInt(const nlohmann::json& node, int& value);
    template <class N>
    void Components(const char* name, const char* const* keys, N* values);

    struct Open {
        const nlohmann::json* node;
        std::size_t nextElement;
        std::string path;
    };
    std::vector<Open> _open;
    std::string _path;
    std::vector<std::string> _unread;
};

}  // namespace Quillfen::GameSaver
