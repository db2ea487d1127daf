#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/FileSystem.h"
#include "engine/assets/FontFile.h"
#include "engine/core/Errors.h"
#include "engine/ui/Font.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Engine::FileSystem;

TEST(Font, ADamagedFileIsRefusedBeforeAnyGlyphIsDrawn) {
    const std::string font = FileSystem::ReadAllBytes("content/fonts/DejaVuSans.ttf");
    const TestSupport::ScratchDirectory scratch("halvorn-font");
    const std::string path = (scratch.path() / "damaged.ttf").string();
    for (const std::string& damaged : {font.substr(0, font.size() / 2), std::string(4096, '\x5A'),
                                       font.substr(0, 12) + std::string(font.size() - 12, '\xFF')}) {
        FileSystem::WriteAllBytes(path, damaged);
        try {
            Engine::UI::Font refused(path);
            ADD_FAILURE() << "a damaged font was taken";
        } catch (const Engine::ArgumentError& error) {
            EXPECT_NE(std::string(error.what()).find("is damaged: "), std::string::npos) << error.what();
        }
    }
    // Found by fuzzing: it passed the check, then drawing glyph 3 read past the end of its points.
    EXPECT_EQ(Engine::FontFileProblem(
                  FileSystem::ReadAllBytes("tests/fixtures/fonts/last-contour-one-off-curve-point.ttf")),
              "the last contour of glyph 3 is a single point off the curve");
    // The shipped font passes, and draws.
    Engine::UI::Font good("content/fonts/DejaVuSans.ttf");
    EXPECT_GT(good.GetGlyph(U'A').advance, 0.0f);
}

TEST(Font, KerningAskedAgainIsTheSameForEachPairInItsOrder) {
    // The font kerns "AV" and "To" tighter but not "oT": a pair and its mirror are told apart.
    const char32_t pairs[][2] = {{U'A', U'V'}, {U'V', U'A'}, {U'T', U'o'}, {U'o', U'T'}, {U'1', U'2'}, {U'A', U'A'}};
    // `warmed` has met each pair once before the comparison, while each `fresh` font answers its
    // first query; a result stored without regard to order would give (o, T) the value of (T, o).
    Engine::UI::Font warmed("content/fonts/DejaVuSans.ttf");
    for (const auto& p : pairs) warmed.Kerning(p[0], p[1]);
    for (const auto& p : pairs) {
        Engine::UI::Font fresh("content/fonts/DejaVuSans.ttf");
        EXPECT_EQ(warmed.Kerning(p[0], p[1]), fresh.Kerning(p[0], p[1])) << static_cast<char>(p[0]) << static_cast<char>(p[1]);
    }
    EXPECT_LT(warmed.Kerning(U'A', U'V'), 0.0f);
    EXPECT_LT(warmed.Kerning(U'T', U'o'), 0.0f);
    EXPECT_EQ(warmed.Kerning(U'o', U'T'), 0.0f);
}

}  // namespace
