/*
 * Builds the one-entry list of methods content may call on a game object, pushed directly because
 * Add casts its target through Component.
 */
#include "engine/core/MethodList.h"

#include "engine/core/GameObject.h"

namespace Engine {

MethodList MethodList::OfGameObject() {
    MethodList list;
    list._methods.push_back({"SetActive", EventArgument::Of<bool>(), [](Object& o, const EventValue& value) {
                                 static_cast<GameObject&>(o).SetActive(std::get<bool>(value));
                             }});
    return list;
}

}  // namespace Engine
