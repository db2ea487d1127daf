/*
 * Checks how a preview row's wording is filled in from the numbers of an upgrade. The text is
 * built by a static call from a row and a gain, so no menu or scene is needed, but the
 * process-wide number notation affects the result.
 */
#include <gtest/gtest.h>

#include "game/core/tools/TextFormatter.h"
#include "game/core/ui/UpgradePreview.h"

namespace {

using Halvorn::Core::Tools::TextFormatter;
using Halvorn::Core::UI::UpgradeGain;
using Halvorn::Core::UI::UpgradePreview;
using Halvorn::Core::UI::UpgradePreviewRow;

TEST(UpgradePreviewTest, ARowFillsTheDesignersWordingOrSaysThereIsNoNextLevel) {
    UpgradePreviewRow row;
    row.format = "Level {level} for {price}: {now} -> {next}, {next} again; {0} and { stay";
    row.topText = "Top level reached";
    // The first value says whether a next level exists. When it is false the format is ignored and
    // the top text is used alone, although the numbers are the same. 15.5 is shown as 15, without
    // its fraction.
    const struct {
        UpgradeGain gain;
        const char* text;
    } cases[] = {
        {{true, 7, 12.0f, 15.5f, 1500.0f}, "Level 7 for 1.50K: 12 -> 15, 15 again; {0} and { stay"},
        {{false, 7, 12.0f, 15.5f, 1500.0f}, "Top level reached"},
    };
    for (const auto& c : cases) EXPECT_EQ(UpgradePreview::RowText(row, c.gain), c.text);
    // The player's notation reaches the preview's numbers as every other number.
    TextFormatter::notation(TextFormatter::Notation::Scientific);
    EXPECT_EQ(UpgradePreview::RowText(row, cases[0].gain),
              "Level 7 for 1.50e3: 12 -> 15, 15 again; {0} and { stay");
    // The notation is shared by the process, so it goes back to letters for the tests that follow.
    TextFormatter::notation(TextFormatter::Notation::Letters);
}

}  // namespace
