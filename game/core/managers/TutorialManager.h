#pragma once

#include "engine/core/Component.h"
#include "engine/core/ContentEvent.h"
#include "engine/core/Ref.h"

namespace Halvorn::Core::Managers {

class GameUIManager;

// Walks a first-time player through three actions: pressing the boost area (step 0), buying a
// minion spawner (step 1) and merging two spawners (step 2). It only shows and hides each step's
// overlay, hides and reveals the upgrade buttons and freezes the game while the player must act;
// the game controller notices the actions and calls ShowStep, CompleteStep and AddClick.
class TutorialManager : public Engine::Component {
public:
    // Raised with the step's number each time a step is shown: for sounds in content.
    Engine::ContentEvent<int> onStepShown{"onStepShown"};

    // Steps 0, 1 and 2; any other number does nothing.
    void ShowStep(int step);
    // Ends a step; whatever the number, no step is shown afterwards and one more step counts as done.
    void CompleteStep(int step);
    // One press of the boost area.
    void AddClick();

    // The step being shown, or -1.
    int currentStep() const { return _currentStep; }
    int stepsCompleted() const { return _stepsCompleted; }
    void stepsCompleted(int value) { _stepsCompleted = value; }

    void Fields(Engine::FieldVisitor& v) override;

private:
    // Shows each upgrade button only once the tutorial is over.
    void ShowButtonsOnlyAfterTheTutorial();

    Engine::Ref<GameUIManager> _uiManager;
    int _clicksForStep1 = 0;
    int _clicksDone = 0;
    int _currentStep = -1;
    int _stepsCompleted = 0;
};

}  // namespace Halvorn::Core::Managers
