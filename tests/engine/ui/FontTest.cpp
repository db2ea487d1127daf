#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/FileSystem.h"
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
    // The shipped font passes, and draws.
    Engine::UI::Font good("content/fonts/DejaVuSans.ttf");
    EXPECT_GT(good.GetGlyph(U'A').advance, 0.0f);
}

}  // namespace
