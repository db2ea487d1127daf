#include "GameSaverRuntime/Utf16Text.h"

#include <cstdint>

namespace Quillfen::GameSaver {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// One code point from `utf8` at `i`, advancing `i`; malformed input yields U+FFFD for one byte.
// With Keep, the three-byte form of a surrogate yields the surrogate itself.
char32_t DecodeOne(std::string_view utf8, std::size_t& i, LoneSurrogates surrogates) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > utf8.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(utf8[i + k]);
        if (!IsContinuation(byte)) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (cp < minimum || cp > 0x10FFFF || (surrogate && surrogates == LoneSurrogates::Replace)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// Writes the UTF-8 form of `cp` at `out` and returns the position after it.
char* EncodeOne(char32_t cp, char* out) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
}  // namespace

// Both directions size the result for the worst case first and trim it at the end: save texts are
// written on every coin earned, so the conversion stays a plain loop over the characters.
std::u16string Utf8ToUtf16(std::string_view utf8, LoneSurrogates surrogates) {
    std::u16string units;
    Utf8ToUtf16(utf8, units, surrogates);
    return units;
}

std::string Utf16ToUtf8(std::u16string_view utf16, LoneSurrogates surrogates) {
    std::string utf8;
    AppendUtf16AsUtf8(utf16, utf8, surrogates);
    return utf8;
}

void Utf8ToUtf16(std::string_view utf8, std::u16string& units, LoneSurrogates surrogates) {
    units.resize(utf8.size());  // never more units than bytes
    char16_t* out = units.data();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            *out++ = byte;
            ++i;
            continue;
        }
        const char32_t cp = DecodeOne(utf8, i, surrogates);
        if (cp < 0x10000) {
            *out++ = static_cast<char16_t>(cp);
        } else {
            *out++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    units.resize(static_cast<std::size_t>(out - units.data()));
}

void AppendUtf16AsUtf8(std::u16string_view utf16, std::string& utf8, LoneSurrogates surrogates) {
    const std::size_t start = utf8.size();
    utf8.resize(start + utf16.size() * 3);  // a pair of units takes 4 bytes, any other unit at most 3
    char* out = utf8.data() + start;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            out = EncodeOne(
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00), out);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out = EncodeOne(surrogates == LoneSurrogates::Keep ? unit : kReplacement, out);
        } else {
            out = EncodeOne(unit, out);
        }
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
}

bool AppendMaskedAsciiAsUtf8(std::string_view text, char16_t mask, std::string& utf8) {
    // ASCII units differ only in their low 7 bits, and so do they after the mask: they are all high
    // surrogates, all low ones or none, never a pair, and all take the same number of bytes. So
    // each is encoded on its own, by one of three loops without a test per character; whether the
    // text was ASCII at all is told at the end.
    const unsigned sharedBits = mask & 0xFF80u;
    const int bytesPerUnit = sharedBits == 0 ? 1 : sharedBits < 0x800 ? 2 : 3;
    const std::size_t start = utf8.size();
    utf8.resize(start + text.size() * static_cast<std::size_t>(bytesPerUnit));
    char* out = utf8.data() + start;
    unsigned seen = 0;
    auto unitOf = [mask, &seen](char c) {
        const auto byte = static_cast<unsigned char>(c);
        seen |= byte;
        return static_cast<unsigned>(byte ^ mask);
    };
    if (bytesPerUnit == 1) {
        for (const char c : text) *out++ = static_cast<char>(unitOf(c));
    } else if (bytesPerUnit == 2) {
        for (const char c : text) {
            const unsigned unit = unitOf(c);
            *out++ = static_cast<char>(0xC0 | (unit >> 6));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    } else {
        for (const char c : text) {
            const unsigned unit = unitOf(c);
            *out++ = static_cast<char>(0xE0 | (unit >> 12));
            *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    if (seen < 0x80) return true;
    utf8.resize(start);
    return false;
}

}  // namespace Quillfen::GameSaver
