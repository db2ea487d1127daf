/*
 * Declares ProjectSettings as an asset class, which Resources requires before lookup.
 */
#include "engine/assets/detail/ProjectSettings.h"

#include "engine/reflect/Registration.h"

namespace Engine {

HALVORN_ASSET(ProjectSettings);

}  // namespace Engine
