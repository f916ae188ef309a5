#include "NQFoundation/threading/NQObjectLocks.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t lockCount = 64;
constexpr std::size_t cacheLineBytes = 64;

// Each on a cache line of its own, so that locks taken at once on different
// threads do not slow each other.
struct alignas(cacheLineBytes) PaddedMutex {
    std::mutex mutex;
};

std::array<PaddedMutex, lockCount>& locks() {
    static std::array<PaddedMutex, lockCount> all;
    return all;
}

} // namespace

std::mutex& NQObjectLocks::forObject(const void* object) noexcept {
    // Objects lie at least 16 bytes apart: the low bits say nothing, and the
    // multiply spreads neighbours over every lock.
    auto address = reinterpret_cast<std::uintptr_t>(object) >> 4;
    std::size_t slot = static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 58) % lockCount;
    return locks()[slot].mutex;
}
