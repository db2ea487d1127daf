#pragma once

#include <cstdint>

// Counts every heap allocation made through the global operator new in a benchmark program, so a
// benchmark can publish allocations per operation.
namespace BenchSupport {
std::uint64_t AllocationCount();
}
