// Counts every heap allocation of the program at the C library's level:
// malloc, calloc, realloc, the aligned forms, and through them operator new
// (libstdc++'s calls malloc) and what SDL, FreeType and Box2D allocate.
//
// Linking CountingMalloc.cpp into an executable replaces the C library's
// entry points with ones that count and then call glibc's own (__libc_*).
// Only a benchmark links it; the count is a relaxed atomic, shared by all
// threads.
#pragma once

#include <cstdint>

namespace plinkzar_bench {

/// Allocations made so far (a realloc that moves or grows counts as one).
uint64_t allocationCount();

} // namespace plinkzar_bench
