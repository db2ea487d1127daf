/*
 * Stores the methods content binds to an event and calls them when it is raised, each under its
 * own guard.
 */
#include "engine/core/ContentEventBase.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace Engine {

const std::vector<EventBinding>& ContentEventBase::bindings() const {
    static const std::vector<EventBinding> none;
    return _bindings ? *_bindings : none;
}

// An empty list is stored as null, so an event without bindings leaves CallBindings after one
// pointer test.
void ContentEventBase::bindings(std::vector<EventBinding> list) {
    _bindings = list.empty() ? nullptr : std::make_shared<const std::vector<EventBinding>>(std::move(list));
}

void ContentEventBase::CallBindings(const EventValue& raised) const {
    // Holding a second owner keeps the list alive if a bound method replaces the bindings during
    // the loop.
    const std::shared_ptr<const std::vector<EventBinding>> list = _bindings;
    if (!list) return;
    for (const EventBinding& b : *list) {
        Object* target = b.target.get();
        if (!target) {
            Log::Warning(fmt::format("{}: the bound {}.{} of \"{}\" is gone; skipped", displayName(),
                                     b.component, b.method, b.objectName));
            continue;
        }
        auto call = [&] { b.call(*target, b.passRaised ? raised : b.argument); };
        // A target that is a GameObject is no Component, so its errors carry a text label such as
        // "HUD (GameObject.SetActive)".
        if (auto* component = dynamic_cast<Component*>(target))
            RunGuarded(*component, b.method, call);
        else
            RunGuarded(fmt::format("{} (GameObject.{})", b.objectName, b.method), call);
    }
}

}  // namespace Engine
