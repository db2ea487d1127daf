/*
 * Lets events bound by name reach Haptics: the listed method passes its milliseconds on unchanged
 * and keeps no state.
 */
#include "engine/input/Vibration.h"

#include "engine/core/MethodList.h"
#include "engine/input/Haptics.h"
#include "engine/reflect/Registration.h"

namespace Engine {

HALVORN_COMPONENT(Vibration);

void Vibration::Methods(MethodList& m) {
    m("Pulse", &Vibration::Pulse);
}

void Vibration::Pulse(int milliseconds) {
    Haptics::Pulse(milliseconds);
}

}  // namespace Engine
