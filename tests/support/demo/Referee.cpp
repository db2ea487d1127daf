/*
 * Reports walker arrivals and a recurring bell; Start launches the bell routine, which shares no
 * state with the arrival count.
 */
#include "tests/support/demo/Referee.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"
#include "tests/support/demo/DemoReport.h"

namespace Demo {

void Referee::Start() {
    Report(fmt::format("t={:.2f}s  the referee starts watching", Engine::Time::time()));
    StartRoutine(Bell());
}

void Referee::OnArrived(Walker& walker) {
    ++_arrivals;
    Report(fmt::format("t={:.2f}s  {} arrived at z={:.2f} (arrival {})", Engine::Time::time(), walker.name(),
                       walker.transform().position().z, _arrivals));
}

void Referee::Methods(Engine::MethodList& m) {
    // Content binds by this string, so renaming it breaks those bindings.
    m("OnArrived", &Referee::OnArrived);
}

Engine::Routine Referee::Bell() {
    for (int ring = 1;; ++ring) {
        // Waiting comes first, so bell 1 rings about a second after Start, not at once.
        co_await Engine::WaitForSeconds(1.0f);
        Report(fmt::format("t={:.2f}s  bell {} (routine on game time)", Engine::Time::time(), ring));
    }
}

HALVORN_COMPONENT(Referee);

}  // namespace Demo
