#pragma once

#include "engine/core/Component.h"
#include "engine/core/ContentEvent.h"

namespace Demo {

// Walks along z at its speed on the fixed step until it reaches its goal.
class Walker : public Engine::Component {
public:
    // Raised once, with the walker, when it reaches its goal.
    Engine::ContentEvent<Walker&> onArrived{"onArrived"};
    void FixedUpdate() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    float _speed = 1.0f;
    float _goal = 5.0f;
};

}  // namespace Demo
