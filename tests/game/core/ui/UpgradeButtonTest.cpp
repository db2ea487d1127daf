/*
 * Checks the upgrade button's texts, its enabled and disabled looks, and its two animations. The
 * fixture builds a button with two labels and wires them into the component by field name, and the
 * tests then call the component and read the result off the widgets. Animations are advanced by
 * running short stretches of time, so the checks depend on how much has been run before them.
 */
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/ui/UpgradeButton.h"
#include "tests/support/HudFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::UI::UpgradeButton;
using HudTest::Set;
using HudTest::SetRef;

class UpgradeButtonTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since Child and NewLabel build on it.
        HudFixture::SetUp();
        GameObject& o = Child("Upgrade");
        o.AddComponent<UI::Image>();
        button = &o.AddComponent<UI::Button>();
        level = &NewLabel("Level", &o);
        cost = &NewLabel("Cost", &o);
        upgrade = &o.AddComponent<UpgradeButton>();
        // The names given here must match the component's field names, because the wiring goes by
        // text and not by member access.
        SetRef(*upgrade, "_button", *button);
        SetRef(*upgrade, "_levelField", *level);
        SetRef(*upgrade, "_costField", *cost);
        Set(*upgrade, "_activeCostColor", active);
        Set(*upgrade, "_inactiveCostColor", inactive);
    }
    // The two colours differ in red, green and blue, so a price left in the wrong state cannot
    // pass for the right one.
    const Color active{1, 1, 1, 1}, inactive{0.5f, 0.2f, 0.2f, 1};
    // These point at components that belong to the object made in SetUp, and the fixture does not
    // delete them.
    UI::Button* button = nullptr;
    UI::Label* level = nullptr;
    UI::Label* cost = nullptr;
    UpgradeButton* upgrade = nullptr;
};

TEST_F(UpgradeButtonTest, ShowsTheNextLevelAndItsPriceOrMax) {
    // An infinite price stands for no further level and gives MAX without the coin. 1500 is
    // shortened to 1.50K, while 250 is shown whole.
    const struct {
        float cost;
        const char* text;
    } cases[] = {{std::numeric_limits<float>::infinity(), "MAX"},
                 {1500.0f, "<sprite name=\"Coin\">1.50K"},
                 {250.0f, "<sprite name=\"Coin\">250"}};
    for (const auto& c : cases) {
        upgrade->SetInfo(4, c.cost);
        EXPECT_EQ(level->text(), "4");
        EXPECT_EQ(cost->text(), c.text);
    }
    // A label someone else wrote over is put right, though the level and price are the same.
    level->text("?");
    cost->text("?");
    // The values equal those of the last case in the loop, so a shortcut that skips unchanged
    // input would leave the question marks in place.
    upgrade->SetInfo(4, 250.0f);
    EXPECT_EQ(level->text(), "4");
    EXPECT_EQ(cost->text(), "<sprite name=\"Coin\">250");
}

TEST_F(UpgradeButtonTest, ADisabledButtonGreysItsPriceAndIgnoresTaps) {
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    upgrade->SetButtonEnabled(false);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(cost->color(), inactive);
    // The same press and release is sent again once the button is enabled, so the count of 0 here
    // comes from the disabled state and not from a gesture that never clicks.
    button->OnWidgetPress({});
    button->OnWidgetRelease({}, true);
    EXPECT_EQ(clicks, 0);

    upgrade->SetButtonEnabled(true);
    EXPECT_EQ(cost->color(), active);
    button->OnWidgetPress({});
    button->OnWidgetRelease({}, true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UpgradeButtonTest, QuickBouncesEndOnTheStartingScale) {
    upgrade->ClickBounce();
    Run(0.1f);
    // Confirms that the bounce is under way, otherwise the second call would not interrupt
    // anything.
    EXPECT_NE(upgrade->transform().localScale().x, 1.0f);
    // Starts while the scale is off 1. If the second bounce took the current scale as its resting
    // size, the button would end at the wrong size.
    upgrade->ClickBounce();
    Run(0.7f);
    EXPECT_FLOAT_EQ(upgrade->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(upgrade->transform().localScale().y, 1.0f);
}

TEST_F(UpgradeButtonTest, ARefusalShakesTheButtonAndFlashesThePriceEvenWhileTheGameIsFrozen) {
    Set(*upgrade, "_refusedCostColor", Color{0, 0, 1, 1});
    upgrade->gameObject().GetComponent<UI::RectTransform>()->sizeDelta({300, 120});
    upgrade->SetButtonEnabled(false);
    // Taken before the refusal, since the shake moves the button away from this position and must
    // bring it back to it.
    const Vector3 rest = upgrade->transform().localPosition();
    Time::timeScale(0.0f);  // a tutorial step
    // With the time scale at 0 an animation on game time would not move, so both the shake and the
    // flash have to run on unscaled time.
    upgrade->Refuse();
    float widest = 0.0f;
    bool flashed = false;
    // Twelve steps of 0.02 cover 0.24 seconds. The widest offset is collected over the steps
    // because a single sample could fall where the shake crosses its rest position.
    for (int i = 0; i < 12; ++i) {
        Run(0.02f);
        widest = std::max(widest, std::abs(upgrade->transform().localPosition().x - rest.x));
        flashed = flashed || cost->color().b > 0.9f;
        // Runs after the seventh step, 0.14 seconds in. A flash that remembered the colour it
        // started from would end on the inactive one.
        if (i == 6) upgrade->SetButtonEnabled(true);  // coins arrived mid-flash
    }
    EXPECT_GT(widest, 5.0f) << "a shake the eye catches";
    EXPECT_TRUE(flashed);
    Run(0.5f);
    // Restored before the last checks, so the frozen scale does not outlast the test.
    Time::timeScale(1.0f);
    EXPECT_EQ(upgrade->transform().localPosition(), rest);
    EXPECT_EQ(cost->color(), active) << "the flash ends on the state the button is in now";
}

}  // namespace
