#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What is wrong with a TrueType font file, or nothing when the game can draw with it. The font
// rasteriser trusts every offset and count in the file, so a file that is cut short or damaged
// would make it read and write outside the file; this walks every table and glyph the rasteriser
// will touch, as it will touch them, before it ever sees the file.
std::optional<std::string> FontFileProblem(std::string_view bytes);

}  // namespace Engine
