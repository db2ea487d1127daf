#pragma once

#include <string>
#include <string_view>

namespace Quillfen::GameSaver {

// Conversions between UTF-8 bytes and UTF-16 units, the form in which save text is scrambled.
// Bytes that are not UTF-8 decode as U+FFFD. On the way back a surrogate unit that is not part
// of a proper pair cannot be written in UTF-8 and becomes U+FFFD, unless it is kept.
//
// Scrambling turns ordinary characters into lone surrogates for some keys; a scrambled file keeps
// them as the three bytes UTF-8 would give any other unit of their value (ED A0 80 to ED BF BF),
// and reading such a file takes those bytes back as the unit, so that every key round-trips.
enum class LoneSurrogates { Replace, Keep };

std::u16string Utf8ToUtf16(std::string_view utf8, LoneSurrogates surrogates = LoneSurrogates::Replace);
std::string Utf16ToUtf8(std::u16string_view utf16, LoneSurrogates surrogates = LoneSurrogates::Replace);

// The same into storage the caller keeps, which allocates only when it has to grow: the first
// replaces `units`, the second appends to `utf8`.
void Utf8ToUtf16(std::string_view utf8, std::u16string& units, LoneSurrogates surrogates);
void AppendUtf16AsUtf8(std::u16string_view utf16, std::string& utf8, LoneSurrogates surrogates);

// Scrambling's usual case in one pass, for a `text` that is all ASCII: appends to `utf8` exactly
// what AppendUtf16AsUtf8 with LoneSurrogates::Keep gives for the text's units each exclusive-ored
// with `mask`, without the units in between, and returns true. Any other text leaves `utf8` as it
// was and returns false.
bool AppendMaskedAsciiAsUtf8(std::string_view text, char16_t mask, std::string& utf8);

}  // namespace Quillfen::GameSaver
