/*
 * Loops a hand gesture between two targets, with tweens for the motion and a routine that waits in
 * step with them. AddTransforms has to come before StartAnim, since Loop dereferences both targets
 * without a test. Update watches the targets, and once either is gone StopAndHide ends the routine
 * and the tweens.
 */
#include "game/core/ui/TutorialMergeHand.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(TutorialMergeHand);

using Engine::Tween;

void TutorialMergeHand::AddTransforms(Engine::Transform& from, Engine::Transform& to) {
    _moveFrom = from;
    _moveTo = to;
}

void TutorialMergeHand::StartAnim() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    _playing = true;
    StartRoutine(Loop());
}

Engine::Vector3 TutorialMergeHand::ScreenPointOf(const Engine::Transform& target) const {
    Engine::Camera* camera = _camera ? _camera.get() : Engine::Camera::main();
    const Engine::Vector3 p = camera ? camera->WorldToScreenPoint(target.position()) : target.position();
    // Keeps the hand's own z, so only its place across the screen follows the target.
    return {p.x, p.y, transform().position().z};
}

Engine::Routine TutorialMergeHand::Loop() {
    Engine::UI::Image& icon = _icon.Value();
    const Engine::Vector3 hidden{_scaleHidden};
    const Engine::Vector3 shown{1.0f};
    for (;;) {
        // Read again every cycle, so the gesture follows the spawners if they move.
        transform().position(ScreenPointOf(*_moveFrom));
        Tween::Fade(icon, 1.0f, _appearTime).From(0.0f).SetUpdate(true);
        Tween::Scale(transform(), shown, _appearTime).From(hidden).SetUpdate(true);
        co_await Engine::WaitForSecondsRealtime(_appearTime);

        Tween::Move(transform(), ScreenPointOf(*_moveTo), _moveTime).SetUpdate(true);
        co_await Engine::WaitForSecondsRealtime(_moveTime);

        Tween::Fade(icon, 0.0f, _hideTime).From(1.0f).SetUpdate(true);
        Tween::Scale(transform(), hidden, _hideTime).From(shown).SetUpdate(true);
        // The tweens run beside the routine, so each wait has to match the length of its tweens.
        // With the default times a cycle takes 0.3 + 0.9 + (0.3 + 0.4) = 1.9 seconds.
        co_await Engine::WaitForSecondsRealtime(_hideTime + _hiddenPauseTime);
    }
}

void TutorialMergeHand::Update() {
    if (_playing && (!_moveFrom || !_moveTo)) StopAndHide();
}

// The routine stops before the tweens are killed, so it cannot start new ones after them. Alpha
// and scale are then set by hand, because a killed tween can leave the hand half shown.
void TutorialMergeHand::StopAndHide() {
    _playing = false;
    StopAllRoutines();
    Tween::Kill(transform());
    if (Engine::UI::Image* icon = _icon.get()) {
        Tween::Kill(*icon);
        icon->color(icon->color().WithAlpha(0.0f));
    }
    transform().localScale(Engine::Vector3{_scaleHidden});
}

void TutorialMergeHand::Fields(Engine::FieldVisitor& v) {
    v("_icon", _icon);
    v("_camera", _camera);
    v("_scaleHidden", _scaleHidden, Engine::AtLeast(0));
    v("_appearTime", _appearTime, Engine::AtLeast(0));
    v("_moveTime", _moveTime, Engine::AtLeast(0));
    v("_hideTime", _hideTime, Engine::AtLeast(0));
    v("_hiddenPauseTime", _hiddenPauseTime, Engine::AtLeast(0));
}

}  // namespace Halvorn::Core::UI
