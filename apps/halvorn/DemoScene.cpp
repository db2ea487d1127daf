/*
 * Walkers move along z until they reach their goal, and the referee turns each arrival and each
 * bell into a line of text sent through onReport. BuildDemoScene connects the report first and
 * then has the referee watch each walker it creates.
 */
#include "apps/halvorn/DemoScene.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Demo {

void Walker::FixedUpdate() {
    transform().Translate({0.0f, 0.0f, _speed * Engine::Time::deltaTime()});
    if (transform().position().z >= _goal) {
        // Listeners run while the walker is still active. Its position stays past the goal, so it
        // is the deactivation that keeps the next step from reporting the arrival again.
        onArrived(*this);
        gameObject().SetActive(false);
    }
}

void Referee::Watch(Walker& walker) {
    walker.onArrived += Engine::Bind(*this, &Referee::OnArrived);
}

void Referee::Start() {
    onReport(fmt::format("t={:.2f}s  the referee starts watching", Engine::Time::time()));
    StartRoutine(Bell());
}

void Referee::OnArrived(Walker& walker) {
    ++_arrivals;
    onReport(fmt::format("t={:.2f}s  {} arrived at z={:.2f} (arrival {})", Engine::Time::time(),
                         walker.name(), walker.transform().position().z, _arrivals));
}

Engine::Routine Referee::Bell() {
    for (int ring = 1;; ++ring) {
        // This wait is the endless loop's only pause; the first bell comes after one second, not
        // at the start.
        co_await Engine::WaitForSeconds(1.0f);
        onReport(fmt::format("t={:.2f}s  bell {} (routine on game time)", Engine::Time::time(), ring));
    }
}

void BuildDemoScene(Engine::Scene& scene, std::function<void(const std::string&)> report) {
    Referee& referee = scene.CreateObject("Referee").AddComponent<Referee>();
    referee.onReport += std::move(report);
    const struct {
        const char* name;
        float speed;
        float lane;
    } walkers[] = {{"Sprinter", 4.0f, -1.0f}, {"Jogger", 2.5f, 0.0f}, {"Stroller", 1.5f, 1.0f}};
    for (const auto& w : walkers) {
        Engine::GameObject& o = scene.CreateObject(w.name);
        o.transform().position({w.lane, 0.0f, 0.0f});
        // With the goal at 5, the walkers need about 1.25, 2 and 3.33 seconds, rounded up to a
        // whole step.
        referee.Watch(o.AddComponent<Walker>(w.speed, 5.0f));
    }
}

}  // namespace Demo
