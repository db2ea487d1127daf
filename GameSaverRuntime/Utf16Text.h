#pragma once

#include <string>
#include <string_view>

namespace Quillfen::GameSaver {

// Conversions between UTF-8 bytes and UTF-16 units, the form in which save text is scrambled.
// Bytes that are not UTF-8 decode as U+FFFD. On the way back a surrogate unit that is not part
// of a proper pair cannot be written in UTF-8 and becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace Quillfen::GameSaver
