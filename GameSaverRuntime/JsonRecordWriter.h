#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GameSaverRuntime/CompositeFieldVisitor.h"

namespace Quillfen::GameSaver {

// Writes a record's listed fields as compact JSON: keys in declaration order, no whitespace, floats
// as the shortest text that reads back as the same float. JSON has no infinities or NaN, so those
// floats are written as the strings "Infinity", "-Infinity" and "NaN", which the reader accepts back.
//
// The game writes its record on every kill and coin: a writer kept between writes and writing into
// a text kept by its caller allocates nothing once both have grown to the record's size.
class JsonRecordWriter : public CompositeFieldVisitor {
public:
    JsonRecordWriter() = default;

    template <class T>
    static std::string Write(const T& record) {
        std::string text;
        text.reserve(256);
        JsonRecordWriter().WriteTo(record, text);
        return text;
    }

    // Replaces `text` with the record's JSON.
    template <class T>
    void WriteTo(const T& record, std::string& text) {
        text.clear();
        _needsComma.clear();
        _text = &text;
        BeginObject();
        // Fields() is the one list of a record's fields; writing only reads through it.
        const_cast<T&>(record).Fields(*this);
        EndObject();
        _text = nullptr;
    }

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
    void Key(const char* name);
    void BeginObject();
    void EndObject();
    void Number(float value);
    void Number(long long value);
    template <class N>
    void Components(const char* name, const char* const* keys, const N* values);

    std::string* _text = nullptr;
    // Per open object or array: whether the next member needs a comma before it.
    std::vector<bool> _needsComma;
};

}  // namespace Quillfen::GameSaver
