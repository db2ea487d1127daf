#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace EngineTest {

// Writes every contact its object hears into a shared log as "<receiver> <event> <other>", and
// runs an optional reaction after logging, for tests that change the world from a handler.
class ContactRecorder : public Engine::Component {
public:
    explicit ContactRecorder(std::vector<std::string>& log) : _log(log) {}

    std::function<void(const std::string& event, Engine::Collider& other)> react;
    Engine::Collision lastCollision;

    void OnTriggerEnter(Engine::Collider& other) override { Note("trigger-enter", other); }
    void OnTriggerExit(Engine::Collider& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter(const Engine::Collision& c) override {
        lastCollision = c;
        Note("collision-enter", *c.collider);
    }
    void OnCollisionExit(const Engine::Collision& c) override {
        lastCollision = c;
        Note("collision-exit", *c.collider);
    }

private:
    void Note(const std::string& event, Engine::Collider& other) {
        _log.push_back(name() + " " + event + " " + other.name());
        if (react) react(event, other);
    }
    std::vector<std::string>& _log;
};

}  // namespace EngineTest
