#pragma once

#include "engine/core/Component.h"

namespace Engine {

// What content binds events to for a vibration: `Pulse` with the milliseconds as the argument.
//
//     "onMerge": [{"object": "Game", "component": "Vibration", "method": "Pulse", "argument": 40}]
class Vibration : public Component {
public:
    void Methods(MethodList& m) override;
    void Pulse(int milliseconds);
};

}  // namespace Engine
