/*
 * The allocating entry points bump one shared counter before glibc handles the request, so failed
 * requests count too and frees never lower it; subtract two readings to measure a stretch of code.
 */
#include "CountingMalloc.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {
// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<uint64_t> g_allocations{0};

void count() {
    // Runs inside malloc, so anything here that allocated would recurse.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

namespace plinkzar_bench {
uint64_t allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
} // namespace plinkzar_bench

extern "C" {

void* malloc(size_t size) {
    count();
    return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) {
    count();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size) {
    // For a non-null p, glibc treats size zero as a free, hence no count.
    if (size != 0) {
        count();
    }
    return __libc_realloc(p, size);
}

void free(void* p) {
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    count();
    void* p = __libc_memalign(alignment, size);
    // Failure is reported through the return value, and *out stays untouched.
    if (!p) {
        return 12; // ENOMEM
    }
    *out = p;
    return 0;
}

void* valloc(size_t size) {
    count();
    return __libc_memalign(4096, size);
}

} // extern "C"
