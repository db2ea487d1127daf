/*
 * Keeps the enabled lights in the order they were enabled; main() returns the front one, so
 * disabling it promotes the next.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/reflect/Registration.h"

namespace Engine {

namespace {
std::vector<Light*>& lights() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light* Light::main() {
    return lights().empty() ? nullptr : lights().front();
}

Light::~Light() {
    OnDisable();
}

void Light::OnEnable() {
    // The search keeps a repeated call from listing the light twice.
    if (std::find(lights().begin(), lights().end(), this) == lights().end()) lights().push_back(this);
}

void Light::OnDisable() {
    // Finding nothing is harmless, so the destructor can call this after a normal disable.
    lights().erase(std::remove(lights().begin(), lights().end(), this), lights().end());
}

void Light::Fields(FieldVisitor& v) {
    v("_color", _color);
    v("_intensity", _intensity, AtLeast(0));
}

HALVORN_COMPONENT(Light);

}  // namespace Engine
