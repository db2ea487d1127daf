/*
 * Provides a component that turns the moments it receives into text, so that tests can compare
 * their order across objects as one list of strings.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace EngineTest {

// Writes "object:Moment" into a shared journal for every lifecycle moment it receives.
class Recorder : public Engine::Component {
public:
    explicit Recorder(std::vector<std::string>* journal) : _journal(journal) {}

    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // Entries look like "a:Awake"; the object's name is read at the time of the call.
    void Note(const char* moment) { _journal->push_back(name() + ":" + moment); }
    // Not owned; several recorders usually share one journal.
    std::vector<std::string>* _journal;
};

}  // namespace EngineTest
