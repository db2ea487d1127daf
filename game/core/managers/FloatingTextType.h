#pragma once

#include "engine/core/FieldVisitor.h"

namespace Halvorn::Core::Managers {

// Which floating-text template a spawned text is copied from.
enum class FloatingTextType : int { Coins = 0, CoinsPassive = 1, Damage = 2 };

inline const char* const* EnumNames(FloatingTextType) {
    static const char* const names[] = {"Coins", "CoinsPassive", "Damage", nullptr};
    return names;
}

}  // namespace Halvorn::Core::Managers
