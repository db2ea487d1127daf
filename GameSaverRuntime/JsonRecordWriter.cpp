/*
 * Turns the fields a record lists into JSON text, appended piece by piece to the string WriteTo
 * points _text at. A value passes through Key, which places the separating comma and the quoted
 * name, and then through Number, AppendQuoted or an opening bracket. _needsComma is a stack with
 * one entry per open object or array, so each Begin must be matched by its End before the
 * enclosing value continues. _text has to be set throughout, which WriteTo does before it visits
 * the first field.
 */
#include "GameSaverRuntime/JsonRecordWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/math/FloatText.h"

namespace Quillfen::GameSaver {

namespace {
// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there, hence
// below 0x20, and would be escaped like a control character.
bool NeedsEscape(char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Keys and most strings need no escape at all: the text goes in by runs, not by characters.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!NeedsEscape(c)) continue;
        // Copies the clean run before the escaped character. For a"b this appends a, and the
        // append after the loop adds b.
        out.append(text.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            }
        }
    }
    out.append(text.data() + runStart, text.size() - runStart);
    out += '"';
}
}  // namespace

// Needed before list elements too: a null name writes the comma alone. For members a and b, the
// first call finds false and writes no comma, the second finds true and writes one.
void JsonRecordWriter::Key(const char* name) {
    if (!_needsComma.empty()) {
        if (_needsComma.back()) *_text += ',';
        _needsComma.back() = true;
    }
    if (name) {
        AppendQuoted(*_text, name);
        *_text += ':';
    }
}

void JsonRecordWriter::BeginObject() {
    *_text += '{';
    _needsComma.push_back(false);
}

void JsonRecordWriter::EndObject() {
    *_text += '}';
    // Uncovers the parent's entry, which Key set to true before this object opened, so a following
    // sibling gets its comma.
    _needsComma.pop_back();
}

void JsonRecordWriter::Number(float value) {
    if (std::isnan(value)) {
        *_text += "\"NaN\"";
    } else if (std::isinf(value)) {
        *_text += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else if (value == 0.0f && std::signbit(value)) {
        // "-0" would read back as the integer 0 and lose its sign.
        *_text += "-0.0";
    } else {
        Engine::AppendShortestFloatText(value, *_text);
    }
}

void JsonRecordWriter::Number(long long value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _text->append(buffer, result.ptr);
}

void JsonRecordWriter::Bool(const char* name, bool& value) {
    Key(name);
    *_text += value ? "true" : "false";
}

void JsonRecordWriter::Int(const char* name, int& value) {
    Key(name);
    Number(static_cast<long long>(value));
}

void JsonRecordWriter::Float(const char* name, float& value) {
    Key(name);
    Number(value);
}

void JsonRecordWriter::String(const char* name, std::string& value) {
    Key(name);
    AppendQuoted(*_text, value);
}

// The number is stored and the names are ignored, so renumbering an enumerator changes what the
// numbers in existing saves stand for.
void JsonRecordWriter::Enum(const char* name, long long& value, const char* const*) {
    Key(name);
    Number(value);
}

template <class N>
void JsonRecordWriter::Components(const char* name, const char* const* keys, const N* values) {
    Key(name);
    BeginObject();
    // The keys end with a null pointer, and values must hold at least as many entries as there are
    // keys.
    for (int i = 0; keys[i]; ++i) {
        Key(keys[i]);
        // A plain int would be ambiguous between the float and long long overloads of Number.
        if constexpr (std::is_same_v<N, int>) {
            Number(static_cast<long long>(values[i]));
        } else {
            Number(values[i]);
        }
    }
    EndObject();
}

void JsonRecordWriter::FloatComponents(const char* name, const char* const* keys, float* values) {
    Components(name, keys, values);
}
void JsonRecordWriter::IntComponents(const char* name, const char* const* keys, int* values) {
    Components(name, keys, values);
}

void JsonRecordWriter::RefField(const char* name, Engine::RefBase&, const RefTarget&) {
    // Thrown in the middle of a record, so the text stays incomplete; the next WriteTo clears its
    // text and the comma stack before it starts.
    throw Engine::ArgumentError(std::string("a save record cannot hold the reference field ") +
                                (name ? name : "(list element)"));
}

bool JsonRecordWriter::BeginList(const char* name, std::size_t&, bool) {
    Key(name);
    *_text += '[';
    _needsComma.push_back(false);
    return true;
}

void JsonRecordWriter::EndList() {
    *_text += ']';
    _needsComma.pop_back();
}

bool JsonRecordWriter::BeginRecord(const char* name) {
    Key(name);
    BeginObject();
    return true;
}

void JsonRecordWriter::EndRecord() {
    EndObject();
}

}  // namespace Quillfen::GameSaver
