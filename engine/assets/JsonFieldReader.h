#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/JsonDocument.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"

namespace Engine {

// The objects a Ref in a file may name: plain paths resolve in the file's own tree (a scene or a
// template); {"template": path} resolves among the templates. A data asset has no tree of its own,
// so there plain paths name templates too.
struct RefScope {
    const ObjectPaths* own = nullptr;
    const ObjectPaths* templates = nullptr;
};

// Loads field values from a JSON object into whatever a Fields(Visitor&) list names. A missing key
// keeps the constructor's value; a key that names no field, or a value of the wrong kind, is an
// error located by its JSON pointer. Reading goes on after an error so that one pass finds them all.
class JsonFieldReader final : public FieldVisitor {
public:
    // The layer a value names (a name, or a number from 0 to 31); -1 after an error at `at`.
    int LayerNumber(const Json& value, const std::string& at);

    JsonFieldReader(const std::string& file, ContentErrors& errors, RefScope scope)
        : _file(file), _errors(errors), _scope(scope) {}

    // `object` lies at `pointer` in the file; `visit` is called with this reader, e.g.
    // [&](FieldVisitor& v) { component.Fields(v); }.
    template <class Visit>
    void Read(const Json& object, std::string_view pointer, Visit&& visit) {
        if (!Begin(object, pointer)) return;
        visit(static_cast<FieldVisitor&>(*this));
        EndRecord();
    }

protected:
    void Bool(const char* name, bool& value) override;
    void Int(const char* name, int& value) override;
    void Float(const char* name, float& value) override;
    void String(const char* name, std::string& value) override;
    void Enum(const char* name, long long& value, const char* const* names) override;
    void Vec2(const char* name, Vector2& value) override;
    void Vec3(const char* name, Vector3& value) override;
    void Vec2Int(const char* name, Vector2Int& value) override;
    void Vec3Int(const char* name, Vector3Int& value) override;
    void ColorField(const char* name, Color& value) override;
    void QuaternionField(const char* name, Quaternion& value) override;
    void LayerMaskField(const char* name, LayerMask& value) override;
    void RefField(const char* name, RefBase& ref, const RefTarget& target) override;
    void AssetField(const char* name, AssetRefBase& asset) override;
    void EventField(const char* name, ContentEventBase& event) override;
    bool BeginList(const char* name, std::size_t& size, bool resizable) override;
    void EndList() override { --_depth; }
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

private:
    // Where a value sits inside its parent: a key or an index.
    struct Token {
        std::string_view key;
        std::size_t index = 0;
        bool isIndex = false;
    };
    struct Frame {
        const Json* node = nullptr;
        Token place;                     // of this node inside its parent
        std::size_t next = 0;            // lists: the element the next visit reads
        std::vector<const char*> asked;  // records: the field names visited, for unknown-key errors
        std::size_t found = 0;           // records: how many of them were present
    };

    bool Begin(const Json& object, std::string_view pointer);
    // The object a path value names (a path or {"template": path}); null after an error at `at`.
    Object* FindObject(const Json& value, const RefTarget& target, const std::string& at);
    bool ReadBinding(const Json& entry, const std::string& at, const EventArgument& raised,
                     EventBinding& out);
    bool ReadArgument(const Json& value, const std::string& at, const InvocableMethod& method,
                      EventValue& out);
    void Push(const Json& node);
    // The value for the field `name` (the next element inside a list); null when the key is absent.
    const Json* Take(const char* name);
    bool Numbers(const Json& value, float* out, std::size_t count);
    // Errors for a value outside the field's rule.
    void CheckBounds(const Json& got, double value, std::string_view kind);
    void CheckAssetName(const std::string& value, const std::string& at, bool isDefault);
    bool WholeNumbers(const Json& value, int* out, std::size_t count);
    void Error(const Json& got, std::string_view expected);
    void ErrorAt(std::string location, std::string message);
    std::string Pointer(const Token* last) const;

    // A copy: callers pass literals ("test"), which would not outlive a reference.
    const std::string _file;
    ContentErrors& _errors;
    RefScope _scope;
    std::string _base;
    std::vector<Frame> _frames;  // reused between records; only [0, _depth) are live
    std::size_t _depth = 0;
    Token _current;
};

}  // namespace Engine
