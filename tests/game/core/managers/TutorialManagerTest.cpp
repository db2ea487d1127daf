/*
 * Walks TutorialManager through its steps and checks what the player would see after the calls.
 * The fixture builds a HUD whose children stand for the upgrade buttons and overlays, wires them
 * into a GameUIManager by path, and hands that to the manager under test. Now() folds the
 * children's active flags, the time scale and the manager's two counters into one Screen, so a
 * test reads as calls followed by the whole expected state. ShowStep opens a step; CompleteStep,
 * or enough AddClick calls in step 0, ends it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/managers/TutorialManager.h"
#include "game/core/ui/UpgradeButton.h"
#include "tests/support/ManagerFixture.h"

using Halvorn::Core::Managers::GameUIManager;
using Halvorn::Core::Managers::TutorialManager;
using Halvorn::Core::UI::UpgradeButton;

namespace {

// What the player sees: which upgrade buttons and overlays are up, and whether the game runs.
struct Screen {
    std::string buttons;   // one letter per visible button: W(eapon), M(inion), I(ncome), S(lot)
    std::string overlays;  // B(ackground), 1, 2, 3
    float timeScale;
    int currentStep;
    int stepsCompleted;

    // Memberwise equality compares timeScale exactly, which works because the expected values are
    // 0 and 1.
    bool operator==(const Screen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Screen& s) {
    return out << "buttons \"" << s.buttons << "\" overlays \"" << s.overlays << "\" time " << s.timeScale
               << " step " << s.currentStep << " done " << s.stepsCompleted;
}

class TutorialManagerTest : public ManagerTest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        hud = &Engine::GameObject::Create("HUD");
        for (const char* button : {"Weapon", "Minion", "Income", "Slot"})
            Engine::GameObject::Create(button, &hud->transform()).AddComponent<UpgradeButton>();
        for (const char* overlay : {"Background", "Step1", "Step2", "Step3"})
            Engine::GameObject::Create(overlay, &hud->transform()).SetActive(false);
        GameUIManager& ui = hud->AddComponent<GameUIManager>();
        SetFields(ui, R"({"_weaponUpgrade": "HUD/Weapon", "_minionUpgrade": "HUD/Minion",
                          "_incomeUpgrade": "HUD/Income", "_weaponSlotUp": "HUD/Slot",
                          "_tutorialBackground": "HUD/Background", "_tutorialStep1": "HUD/Step1",
                          "_tutorialStep2": "HUD/Step2", "_tutorialStep3": "HUD/Step3"})",
                  hud);
        tutorial = &Engine::GameObject::Create("Tutorial").AddComponent<TutorialManager>();
        // With three presses needed, step 0 stays open after two AddClick calls and closes on the
        // third.
        SetFields(*tutorial, R"({"_uiManager": "HUD", "_clicksForStep1": 3})", hud);
    }
    // Searches the HUD's direct children and reads their own active flag. A misspelt name fails
    // the test instead of passing as a hidden object.
    bool Shown(const char* name) const {
        for (Engine::Transform* child : hud->transform().children())
            if (child->gameObject().name() == name) return child->gameObject().activeSelf();
        ADD_FAILURE() << "no " << name;
        return false;
    }
    Screen Now() const {
        Screen s{"", "", Engine::Time::timeScale(), tutorial->currentStep(), tutorial->stepsCompleted()};
        // Letters are added in this fixed order, so a set of visible buttons has one spelling. The
        // first element names std::pair so that the list's element type can be deduced.
        for (auto [name, letter] :
             {std::pair{"Weapon", 'W'}, {"Minion", 'M'}, {"Income", 'I'}, {"Slot", 'S'}})
            if (Shown(name)) s.buttons += letter;
        for (auto [name, letter] :
             {std::pair{"Background", 'B'}, {"Step1", '1'}, {"Step2", '2'}, {"Step3", '3'}})
            if (Shown(name)) s.overlays += letter;
        return s;
    }

    Engine::GameObject* hud = nullptr;
    TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialManagerTest, AFirstRunGoesThroughTheThreeStepsWithTheirOverlaysButtonsAndTimeScale) {
    EXPECT_EQ(Now(), (Screen{"WMIS", "", 1, -1, 0}));
    tutorial->ShowStep(0);
    EXPECT_EQ(Now(), (Screen{"", "1", 1, 0, 0}));
    tutorial->AddClick();
    tutorial->AddClick();
    EXPECT_EQ(Now(), (Screen{"", "1", 1, 0, 0}));
    tutorial->AddClick();  // the third press ends step 0
    EXPECT_EQ(Now(), (Screen{"", "", 1, -1, 1}));
    // Step 0 is over and the current step is -1, so a fourth press must not raise the count to 2.
    tutorial->AddClick();
    EXPECT_EQ(Now(), (Screen{"", "", 1, -1, 1}));

    tutorial->ShowStep(1);
    EXPECT_EQ(Now(), (Screen{"M", "B2", 0, 1, 1}));
    // Ending step 1 sets time running again and adds the weapon and income buttons to the minion
    // one.
    tutorial->CompleteStep(1);
    EXPECT_EQ(Now(), (Screen{"WMI", "", 1, -1, 2}));

    tutorial->ShowStep(2);
    EXPECT_EQ(Now(), (Screen{"WMI", "3", 0, 2, 2}));
    tutorial->CompleteStep(2);
    // The weapon-slot button stays hidden until the scene loads again.
    EXPECT_EQ(Now(), (Screen{"WMI", "", 1, -1, 3}));
}

TEST_F(TutorialManagerTest, StepZeroCanEndOnCoinsBeforeAnyPressAndPressesOutsideItChangeNothing) {
    tutorial->AddClick();
    tutorial->AddClick();
    tutorial->AddClick();
    EXPECT_EQ(Now(), (Screen{"WMIS", "", 1, -1, 0}));
    tutorial->ShowStep(0);
    tutorial->CompleteStep(0);  // the coins already cover a spawner
    tutorial->ShowStep(1);
    EXPECT_EQ(Now(), (Screen{"M", "B2", 0, 1, 1}));
    tutorial->AddClick();
    EXPECT_EQ(Now(), (Screen{"M", "B2", 0, 1, 1}));
}

TEST_F(TutorialManagerTest, OtherStepNumbersShowNothingButStillCountWhenCompleted) {
    tutorial->ShowStep(0);
    // Neither 3 nor -1 opens anything, so step 0 stays current with its overlay up.
    tutorial->ShowStep(3);
    tutorial->ShowStep(-1);
    EXPECT_EQ(Now(), (Screen{"", "1", 1, 0, 0}));
    // Completing 7 closes whichever step is current and adds one to the count, 0 to 1, but leaves
    // overlay 1 showing.
    tutorial->CompleteStep(7);
    EXPECT_EQ(Now(), (Screen{"", "1", 1, -1, 1}));
    tutorial->stepsCompleted(5);
    EXPECT_EQ(tutorial->stepsCompleted(), 5);
}

TEST_F(TutorialManagerTest, AfterTheTutorialIsStoredAsCompletedStepZeroLeavesTheButtonsUp) {
    // The saved flag changes the buttons alone: overlay 1 still appears and step 0 still becomes
    // current.
    save().isTutorialCompleted = true;
    tutorial->ShowStep(0);
    EXPECT_EQ(Now(), (Screen{"WMIS", "1", 1, 0, 0}));
}

}  // namespace
