// The UTF-8 / UTF-16 conversions under the save files' scrambling.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameSaverRuntime/JsonSaver.h"
#include "GameSaverRuntime/Utf16Text.h"

namespace {

using namespace Quillfen::GameSaver;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Anything decodes; what it decodes to is valid UTF-8 that converts back unchanged.
    const std::string text = Utf16ToUtf8(Utf8ToUtf16(bytes));
    Check(Utf16ToUtf8(Utf8ToUtf16(text)) == text);
    // Any units at all survive the form a scrambled file keeps them in.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] << 8 | data[2 * i + 1]);
    Check(Utf8ToUtf16(Utf16ToUtf8(units, LoneSurrogates::Keep), LoneSurrogates::Keep) == units);
    // Every text written as a file with any key reads back as that text.
    if (size >= 2) {
        const int key = data[0] << 8 | data[1];
        Check(JsonSaver::DecodeFileText(JsonSaver::EncodeFileText(text, key), key) == text);
    }
    return 0;
}
