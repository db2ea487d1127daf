#pragma once

#include "engine/core/Component.h"
#include "engine/core/ContentEvent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace MotionInspector {

// What one step of a designer-built sequence animates and how.
struct TweenParams {
    enum class ComponentType {
        Transform = 0,  // the object's placement
        Image = 1,      // an interface picture, moved, turned or scaled through its placement
    };
    enum class FunctionType {
        Move = 0,         // world position to vector3Param1
        LocalMove = 1,    // local position to vector3Param1
        Rotate = 2,       // world rotation to the Euler angles vector3Param1, in degrees
        LocalRotate = 3,  // local rotation to the Euler angles vector3Param1, in degrees
        Scale = 4,        // local scale to vector3Param1
    };

    Engine::Ref<Engine::GameObject> target;
    ComponentType componentType = ComponentType::Transform;
    Engine::Ref<Engine::Component> targetComponent;
    FunctionType function = FunctionType::Move;
    float duration = 0.0f;
    // Kept for functions that need more than an end value; none of the five above does.
    float floatParam1 = 0.0f;
    float floatParam2 = 0.0f;
    Engine::Vector3 vector3Param1{0.0f};
    Engine::Vector3 vector3Param2{0.0f};
    Engine::ContentEvent<> onComplete;

    void Fields(Engine::FieldVisitor& v) {
        v("target", target);
        v("componentType", componentType);
        v("targetComponent", targetComponent);
        v("function", function);
        v("duration", duration);
        v("floatParam1", floatParam1);
        v("floatParam2", floatParam2);
        v("vector3Param1", vector3Param1);
        v("vector3Param2", vector3Param2);
        v("onComplete", onComplete);
    }
};

const char* const* EnumNames(TweenParams::ComponentType);
const char* const* EnumNames(TweenParams::FunctionType);

}  // namespace MotionInspector
