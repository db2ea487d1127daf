#include "tests/engine/assets/ContentTestTypes.h"

#include "engine/assets/ComponentRegistry.h"

namespace ContentTest {

HALVORN_COMPONENT(Probe);
HALVORN_COMPONENT(Marker);

namespace A {
HALVORN_COMPONENT(Twin);
}  // namespace A
namespace B {
HALVORN_COMPONENT(Twin);
}  // namespace B

}  // namespace ContentTest
