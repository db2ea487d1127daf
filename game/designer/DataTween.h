#pragma once

#include "engine/core/ContentEvent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

// One step of a designer-built chain: a uniform scale of one object from `From` to `To`.
struct DataTween {
    Engine::Ref<Engine::Transform> Transform;
    float From = 0.0f;
    float To = 1.0f;
    float Duration = 0.0f;
    Engine::Ease Ease = Engine::Ease::OutQuad;
    // Raised when the step ends, if the designer bound something to it.
    Engine::ContentEvent<> onComplete;

    void Fields(Engine::FieldVisitor& v) {
        v("Transform", Transform);
        v("From", From);
        v("To", To);
        v("Duration", Duration);
        v("Ease", Ease);
        v("onComplete", onComplete);
    }
};
