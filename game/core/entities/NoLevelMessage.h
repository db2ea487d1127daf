#pragma once

namespace Halvorn::Core::Enitities {

// The one error the game raises itself: a spawner whose data has no record for its level.
inline constexpr const char* kNoLevelMessage = "\n- Я уровня не чувствую\n- У тебя его нет";

}  // namespace Halvorn::Core::Enitities
