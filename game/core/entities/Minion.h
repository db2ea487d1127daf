#pragma once

#include <string>

#include "game/core/entities/PoolableObject.h"

namespace Halvorn::Core::Enitities {

class Minion : public PoolableObject {
public:
    // The identity of the minion kind: every copy carries its template's value.
    const std::string& GUID() const { return _guid; }

    void Fields(Engine::FieldVisitor& v) override;

private:
    std::string _guid;
};

}  // namespace Halvorn::Core::Enitities
