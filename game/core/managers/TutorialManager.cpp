/*
 * Switches the tutorial's overlays, the upgrade buttons and the global time scale as steps begin
 * and end. ShowStep records the step in _currentStep, AddClick reads it to know whether presses
 * may end step 0, and CompleteStep resets it. Steps 1 and 2 stop the clock, and here only
 * CompleteStep with 1 or 2 starts it again.
 */
#include "game/core/managers/TutorialManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"
#include "game/core/data/UpgradeType.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/managers/GameUIManager.h"

namespace Halvorn::Core::Managers {

using Data::UpgradeType;

void TutorialManager::Fields(Engine::FieldVisitor& v) {
    v("_uiManager", _uiManager);
    v("_clicksForStep1", _clicksForStep1);
    v("onStepShown", onStepShown);
}

void TutorialManager::ShowButtonsOnlyAfterTheTutorial() {
    const bool completed = Data::Saves::GameSaver::Save().isTutorialCompleted;
    for (UpgradeType type :
         {UpgradeType::Weapon, UpgradeType::Minion, UpgradeType::Income, UpgradeType::WeaponSlot})
        _uiManager->SetButtonActive(type, completed);
}

void TutorialManager::ShowStep(int step) {
    switch (step) {
        case 0:
            // The game keeps running: the boost area has to be seen working.
            ShowButtonsOnlyAfterTheTutorial();
            _uiManager->SetTutorialStep1(true);
            _currentStep = 0;
            break;
        case 1:
            // Must come before the spawner button is shown: on an unfinished tutorial it hides all
            // four buttons, that one included.
            ShowButtonsOnlyAfterTheTutorial();
            _uiManager->SetButtonActive(UpgradeType::Minion, true);
            _uiManager->SetTutorialBackground(true);
            _uiManager->SetTutorialStep2(true);
            _currentStep = 1;
            Engine::Time::timeScale(0.0f);
            break;
        case 2:
            _uiManager->SetTutorialStep3(true);
            _currentStep = 2;
            Engine::Time::timeScale(0.0f);
            break;
        default: return;
    }
    // Raised after the state is set, so a listener that reads currentStep() gets the new step; an
    // unknown number has already returned.
    onStepShown.Raise(*this, step);
}

void TutorialManager::CompleteStep(int step) {
    switch (step) {
        case 0: _uiManager->SetTutorialStep1(false); break;
        case 1:
            // The weapon-slot button stays hidden until the scene loads again.
            for (UpgradeType type : {UpgradeType::Weapon, UpgradeType::Minion, UpgradeType::Income})
                _uiManager->SetButtonActive(type, true);
            _uiManager->SetTutorialBackground(false);
            _uiManager->SetTutorialStep2(false);
            Engine::Time::timeScale(1.0f);
            break;
        case 2:
            _uiManager->SetTutorialStep3(false);
            Engine::Time::timeScale(1.0f);
            break;
        default: break;
    }
    // With no step current, further presses in AddClick cannot complete step 0 a second time.
    _currentStep = -1;
    ++_stepsCompleted;
}

// Presses count even while step 0 is not shown. With _clicksForStep1 at 3 and three earlier
// presses, the first press during step 0 ends it.
void TutorialManager::AddClick() {
    ++_clicksDone;
    if (_clicksDone >= _clicksForStep1 && _currentStep == 0) CompleteStep(0);
}

HALVORN_COMPONENT(TutorialManager);

}  // namespace Halvorn::Core::Managers
