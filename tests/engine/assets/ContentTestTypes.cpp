/*
 * Registers the test assets and components, including both Twin classes, so that content files can
 * name them.
 */
#include "tests/engine/assets/ContentTestTypes.h"

#include "engine/reflect/Registration.h"

namespace ContentTest {

HALVORN_ASSET(Settings);
HALVORN_ASSET(Tuning);
HALVORN_COMPONENT(Probe);
HALVORN_COMPONENT(Marker);

namespace A {
HALVORN_COMPONENT(Twin);
}  // namespace A
namespace B {
HALVORN_COMPONENT(Twin);
}  // namespace B

}  // namespace ContentTest
