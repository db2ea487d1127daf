#include "game/core/ui/NewWeaponHint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(NewWeaponHint);

using Engine::Tween;

void NewWeaponHint::Awake() {
    if (_arrowText) _arrowRestY = _arrowText->localPosition().y;
}

void NewWeaponHint::OnEnable() {
    StopAllRoutines();
    if (Engine::Camera* camera = Engine::Camera::main()) {
        _canvas->worldCamera(camera);
        _canvas->transform().rotation(camera->transform().rotation());
    }
    // Each showing bobs once: an earlier bob is stopped and the arrow put back where it rests,
    // instead of a second endless tween fighting the first.
    Engine::Transform& arrow = _arrowText.Value();
    Tween::Kill(arrow);
    Engine::Vector3 rest = arrow.localPosition();
    rest.y = _arrowRestY;
    arrow.localPosition(rest);
    Tween::LocalMoveY(arrow, -0.5f, 0.5f).SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
    StartRoutine(HideLater());
}

Engine::Routine NewWeaponHint::HideLater() {
    co_await Engine::WaitForSeconds(_hideTime);
    gameObject().SetActive(false);
}

void NewWeaponHint::Fields(Engine::FieldVisitor& v) {
    v("_canvas", _canvas);
    v("_arrowText", _arrowText);
    v("_hideTime", _hideTime, Engine::AtLeast(0));
}

}  // namespace Halvorn::Core::UI
