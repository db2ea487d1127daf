#pragma once

// g++ has <coroutine>; the browser toolchain's library still keeps it under experimental/.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
