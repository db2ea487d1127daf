#pragma once

namespace Engine {
class Scene;
}

namespace Simulate {

// A run nobody watches: the damage and coin texts that rise over the field are never made. They
// are only drawn (no purchase, kill or mission waits for one, and they draw no random numbers),
// and keeping a crowd's hundreds of them apart on the screen was a tenth of a crowded run. The
// coins they would show are paid all the same.
class UnseenTexts {
public:
    // Takes the texts' source away from the HUD of the scene now running, once it has started:
    // every scene the game loads wires its own. Called after every frame.
    void Follow();

private:
    const Engine::Scene* _followed = nullptr;
};

}  // namespace Simulate
