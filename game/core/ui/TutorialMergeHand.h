#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace Halvorn::Core::UI {

// A hand on the HUD that shows the merge gesture: it fades in over one spawner, glides to the
// other and fades away, again and again. It runs on real time, because the tutorial stops the
// game's clock while it waits for the merge.
class TutorialMergeHand : public Engine::Component {
public:
    void AddTransforms(Engine::Transform& from, Engine::Transform& to);
    void StartAnim();

    bool playing() const { return _playing; }

    // A merge destroys both spawners; the hand then has nothing to point at and hides.
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Routine Loop();
    void StopAndHide();
    // Where a spawner shows on the screen, in the hand's canvas (screen pixels).
    Engine::Vector3 ScreenPointOf(const Engine::Transform& target) const;

    Engine::Ref<Engine::UI::Image> _icon;
    // The camera that sees the spawners; the main camera when unset (the HUD is a template and
    // cannot name the scene's camera).
    Engine::Ref<Engine::Camera> _camera;
    float _scaleHidden = 0.6f;
    float _appearTime = 0.3f;
    float _moveTime = 0.9f;
    float _hideTime = 0.3f;
    float _hiddenPauseTime = 0.4f;
    Engine::Ref<Engine::Transform> _moveFrom;
    Engine::Ref<Engine::Transform> _moveTo;
    bool _playing = false;
};

}  // namespace Halvorn::Core::UI
