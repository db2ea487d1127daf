/*
 * Numbers delegates from 1 with one counter for the whole process.
 */
#include "engine/core/Callback.h"

namespace Engine::Detail {

std::uint64_t NextDelegateId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace Engine::Detail
